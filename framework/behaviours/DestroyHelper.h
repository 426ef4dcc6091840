#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Destroys target (or its own object when none is set), for binding to authored callbacks.
class DestroyHelper : public engine::Component {
 public:
  engine::Handle<engine::Object> target;

  static void Reflect(engine::ClassBuilder<DestroyHelper>& c);

  void Destroy();
  // After delay seconds of game time.
  void DestroyDelayed(float delay);

 private:
  engine::Object* Victim() const;
};

}  // namespace Vorlund
