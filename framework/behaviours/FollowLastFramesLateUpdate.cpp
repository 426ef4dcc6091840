/*
 * Start detaches the object and records a first pose, then Update applies the stored pose and
 * LateUpdate stores the next one.
 */
#include "framework/behaviours/FollowLastFramesLateUpdate.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void FollowLastFramesLateUpdate::Reflect(engine::ClassBuilder<FollowLastFramesLateUpdate>& c) {
  c.Field("target", &FollowLastFramesLateUpdate::target);
}

void FollowLastFramesLateUpdate::Start() {
  // The offset is the rotation relative to the parent (usually the target) at start.
  rotationOffset_ = GetTransform().LocalRotation();
  // The local rotation has to be read before this, since without a parent it would no longer be
  // relative to one.
  GetObject().SetParent(nullptr, true);
  // Without this first record, the first Update would apply the zero position and identity
  // rotation.
  Record();
}

void FollowLastFramesLateUpdate::Record() {
  if (!target) return;
  lastPosition_ = target->GetTransform().Position();
  lastRotation_ = target->GetTransform().Rotation();
}

void FollowLastFramesLateUpdate::Update() {
  if (!target) {
    GetWorld().Destroy(&GetObject());
    return;
  }
  GetTransform().SetPositionAndRotation(lastPosition_, lastRotation_ * rotationOffset_);
}

void FollowLastFramesLateUpdate::LateUpdate() { Record(); }

}  // namespace Vorlund
