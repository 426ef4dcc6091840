/*
 * Exposes moves and rotations of the object's transform as methods that callbacks can call by
 * name. Awake records the starting pose, and the four ToStart methods return to it; the others
 * work from their arguments and the current pose.
 */
#include "framework/behaviours/TransformAdapter.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void TransfomInspectorAdapter::Reflect(engine::ClassBuilder<TransfomInspectorAdapter>& c) {
  using A = TransfomInspectorAdapter;
  c.Method("MoveTo", &A::MoveTo)
      .Method("MoveToLocal", &A::MoveToLocal)
      .Method("MoveToStart", &A::MoveToStart)
      .Method("MoveToStartLocal", &A::MoveToStartLocal)
      .Method("RotateTo", &A::RotateTo)
      .Method("RotateToLocal", &A::RotateToLocal)
      .Method("RotateToStart", &A::RotateToStart)
      .Method("RotateToStartLocal", &A::RotateToStartLocal)
      .Method("Translate", &A::Translate)
      .Method("Rotate", &A::Rotate);
}

// World and local poses are both kept because they part once a parent moves. With an unrotated,
// unscaled parent at x = 5 and the child at local x = 1, the start is world x = 6; after the
// parent moves to x = 10, MoveToStart gives world 6 and MoveToStartLocal gives 11.
void TransfomInspectorAdapter::Awake() {
  const engine::Transform& t = GetTransform();
  startPosition_ = t.Position();
  startLocalPosition_ = t.LocalPosition();
  startRotation_ = t.Rotation();
  startLocalRotation_ = t.LocalRotation();
}

void TransfomInspectorAdapter::MoveTo(glm::vec3 position) { GetTransform().SetPosition(position); }
void TransfomInspectorAdapter::MoveToLocal(glm::vec3 localPosition) { GetTransform().SetLocalPosition(localPosition); }
void TransfomInspectorAdapter::MoveToStart() { GetTransform().SetPosition(startPosition_); }
void TransfomInspectorAdapter::MoveToStartLocal() { GetTransform().SetLocalPosition(startLocalPosition_); }
void TransfomInspectorAdapter::RotateTo(glm::vec3 eulerDegrees) { GetTransform().SetEulerAngles(eulerDegrees); }
void TransfomInspectorAdapter::RotateToLocal(glm::vec3 localEulerDegrees) {
  GetTransform().SetLocalEulerAngles(localEulerDegrees);
}
void TransfomInspectorAdapter::RotateToStart() { GetTransform().SetRotation(startRotation_); }
void TransfomInspectorAdapter::RotateToStartLocal() { GetTransform().SetLocalRotation(startLocalRotation_); }

void TransfomInspectorAdapter::Translate(glm::vec3 offset, bool local) {
  engine::Transform& t = GetTransform();
  // A local offset is rotated but not scaled: for an object turned 90 degrees about Y, (0, 0, 1)
  // moves it along world X.
  t.SetPosition(t.Position() + (local ? t.Rotation() * offset : offset));
}

void TransfomInspectorAdapter::Rotate(glm::vec3 eulerDegrees, bool local) {
  engine::Transform& t = GetTransform();
  const glm::quat turn = engine::EulerDegrees(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's;
  // swapping the order swaps the meaning.
  if (local)
    t.SetLocalRotation(t.LocalRotation() * turn);
  else
    t.SetRotation(turn * t.Rotation());
}

}  // namespace Vorlund
