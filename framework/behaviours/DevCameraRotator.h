#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Vorlund {

// Turns its object around the world's up axis, for looking around a scene while developing.
class DevCameraRotator : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 120;

 protected:
  void Update() override {
    engine::Transform& t = GetTransform();
    const float angle = glm::radians(kDegreesPerSecond * GetWorld().GetTime().deltaTime);
    t.SetRotation(glm::angleAxis(angle, glm::vec3(0, 1, 0)) * t.Rotation());
  }
};

}  // namespace Vorlund
