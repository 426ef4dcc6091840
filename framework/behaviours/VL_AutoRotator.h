#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "framework/behaviours/Space.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Turns its object steadily around an axis, optionally with a speed and axis picked at random
// when it starts.
class VL_AutoRotator : public engine::Component {
 public:
  float angularSpeed = 90;  // degrees per second of game time
  glm::vec3 axis{0, 1, 0};
  Space space = Space::Self;
  bool randomSpeed = false;
  float angularSpeedMin = 0;
  float angularSpeedMax = 180;
  bool randomAxis = false;

  static void Reflect(engine::ClassBuilder<VL_AutoRotator>& c);

 protected:
  // The maximum is kept at least the minimum, as editing does.
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace Vorlund
