#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Transform moves and rotations for authored callbacks: to a point (world or local) or back to
// where the object was when it was created. Rotations are Euler degrees.
class TransfomInspectorAdapter : public engine::Component {
 public:
  static void Reflect(engine::ClassBuilder<TransfomInspectorAdapter>& c);

  void MoveTo(glm::vec3 position);
  void MoveToLocal(glm::vec3 localPosition);
  void MoveToStart();
  void MoveToStartLocal();
  void RotateTo(glm::vec3 eulerDegrees);
  void RotateToLocal(glm::vec3 localEulerDegrees);
  void RotateToStart();
  void RotateToStartLocal();
  // Moves and turns by an amount, in the world's axes or the object's own.
  void Translate(glm::vec3 offset, bool local);
  void Rotate(glm::vec3 eulerDegrees, bool local);

 protected:
  void Awake() override;

 private:
  glm::vec3 startPosition_{0};
  glm::vec3 startLocalPosition_{0};
  glm::quat startRotation_{1, 0, 0, 0};
  glm::quat startLocalRotation_{1, 0, 0, 0};
};

}  // namespace Vorlund
