#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// After each frame's updates, faces the target (with worldUp as up, the world's up when zero),
// then turns by postRotation.
class LookAtTargetObject : public engine::Component {
 public:
  VL_SceneObjectReference target;
  glm::vec3 worldUp{0, 1, 0};
  glm::quat postRotation{1, 0, 0, 0};

  static void Reflect(engine::ClassBuilder<LookAtTargetObject>& c);

 protected:
  void LateUpdate() override;
};

}  // namespace Vorlund
