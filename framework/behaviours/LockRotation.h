#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vorlund {

// Keeps the world rotation its object had when it was created, whatever its parents do.
class LockRotation : public engine::Component {
 protected:
  void Awake() override { rotation_ = GetTransform().Rotation(); }
  void Update() override { GetTransform().SetRotation(rotation_); }

 private:
  glm::quat rotation_{1, 0, 0, 0};
};

}  // namespace Vorlund
