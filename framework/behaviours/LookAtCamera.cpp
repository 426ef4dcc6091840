/*
 * The main camera is looked up on each late update, so a change of main camera is followed;
 * without one the rotation is left as it is.
 */
#include "framework/behaviours/LookAtCamera.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "framework/behaviours/LookAt.h"

namespace Vorlund {

void LookAtCamera::Reflect(engine::ClassBuilder<LookAtCamera>& c) {
  c.Field("worldUp", &LookAtCamera::worldUp)
      .Field("additionalRotation", &LookAtCamera::additionalRotation)
      .Property("KeepOriginalRotation", &LookAtCamera::KeepOriginalRotation, &LookAtCamera::SetKeepOriginalRotation);
}

void LookAtCamera::Start() { originalRotation_ = GetTransform().Rotation(); }

void LookAtCamera::LateUpdate() {
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) return;
  engine::Transform& t = GetTransform();
  FacePoint(t, camera->GetTransform().Position(), worldUp);
  // Multiplying on the right makes the extra turn act about the object's own axes after it has
  // faced the camera.
  t.SetRotation(t.Rotation() * (keepOriginalRotation_ ? originalRotation_ : additionalRotation));
}

}  // namespace Vorlund
