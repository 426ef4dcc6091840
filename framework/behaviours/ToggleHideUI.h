#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Graphic;
class Object;
}  // namespace engine

namespace Vorlund {

// Hides and shows the listed objects (with their children). Its own object stays in place so
// that it can be toggled back: only its image and label turn transparent.
class ToggleHideUI : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> targets;

  static void Reflect(engine::ClassBuilder<ToggleHideUI>& c);

  void Toggle() { SetState(!hidden_); }
  void SetState(bool hidden);
  bool IsHidden() const { return hidden_; }

 private:
  struct Faded {
    engine::Handle<engine::Graphic> graphic;
    float alpha;
  };
  bool hidden_ = false;
  std::vector<Faded> faded_;
};

}  // namespace Vorlund
