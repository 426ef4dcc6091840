#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// After each frame's updates, faces the main camera (with worldUp as up, the world's up when
// zero), then turns by the rotation it had at start, or by additionalRotation.
class LookAtCamera : public engine::Component {
 public:
  glm::vec3 worldUp{0, 0, 0};
  glm::quat additionalRotation{1, 0, 0, 0};

  static void Reflect(engine::ClassBuilder<LookAtCamera>& c);

  bool KeepOriginalRotation() const { return keepOriginalRotation_; }
  void SetKeepOriginalRotation(bool keep) { keepOriginalRotation_ = keep; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool keepOriginalRotation_ = false;
  glm::quat originalRotation_{1, 0, 0, 0};
};

}  // namespace Vorlund
