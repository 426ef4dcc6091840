#pragma once
#include "engine/core/Component.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Bobs its object up and down around the height it started at:
// local height = start + amplitude * sin(2 pi * frequency * game time).
// It is meant to bob only while a camera sees it; nothing here tells visibility yet, so it
// always bobs.
class FloatingObject : public engine::Component {
 public:
  float amplitude = 1;
  float frequency = 1;  // per second

  static void Reflect(engine::ClassBuilder<FloatingObject>& c);

 protected:
  void Start() override;
  void Update() override;

 private:
  float startHeight_ = 0;
};

}  // namespace Vorlund
