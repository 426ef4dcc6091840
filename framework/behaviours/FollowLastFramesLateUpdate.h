#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Follows a target one frame behind: it leaves its parent at start (keeping its rotation at
// start as an offset), and each frame takes the target's position and rotation as they were
// after the previous frame's updates. When the target is gone its object is destroyed.
class FollowLastFramesLateUpdate : public engine::Component {
 public:
  engine::Handle<engine::Object> target;

  static void Reflect(engine::ClassBuilder<FollowLastFramesLateUpdate>& c);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Record();

  glm::quat rotationOffset_{1, 0, 0, 0};
  glm::vec3 lastPosition_{0};
  glm::quat lastRotation_{1, 0, 0, 0};
};

}  // namespace Vorlund
