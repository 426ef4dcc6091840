/*
 * The target reference is resolved on each late update, so a changed value takes effect by the
 * next one; an empty result leaves the rotation alone.
 */
#include "framework/behaviours/LookAtTargetObject.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/behaviours/LookAt.h"

namespace Vorlund {

void LookAtTargetObject::Reflect(engine::ClassBuilder<LookAtTargetObject>& c) {
  c.Field("target", &LookAtTargetObject::target)
      .Field("worldUp", &LookAtTargetObject::worldUp)
      .Field("postRotation", &LookAtTargetObject::postRotation);
}

void LookAtTargetObject::LateUpdate() {
  const engine::Handle<engine::Object> goal = target.Value();
  if (!goal) return;
  engine::Transform& t = GetTransform();
  FacePoint(t, goal->GetTransform().Position(), worldUp);
  // Applied on the right, postRotation turns about the axes FacePoint has just set.
  t.SetRotation(t.Rotation() * postRotation);
}

}  // namespace Vorlund
