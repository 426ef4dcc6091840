/*
 * Works out where a camera placement stands in each rig step and keeps the result for the brain to
 * read. While enabled, the component is registered with the world's CameraRigSystem. UpdateState
 * starts from the object's own transform, then either backs off to frame a group or follows and
 * looks at single targets. It moves the object to that pose first and adds noise only to the
 * stored state.
 */
#include "engine/rig/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraNoise.h"
#include "engine/rig/CameraRigSystem.h"
#include "engine/rig/TargetGroup.h"

namespace engine {

CameraState Blend(const CameraState& a, const CameraState& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
          a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t,
          a.orthographicSize + (b.orthographicSize - a.orthographicSize) * t};
}

void VirtualCamera::OnEnable() {
  GetWorld().Get<CameraRigSystem>().Add(this);
  // The first step after enabling then goes straight to the follow target instead of easing from
  // an old smooth_.
  placed_ = false;
}

void VirtualCamera::OnDisable() { GetWorld().Get<CameraRigSystem>().Remove(this); }

CameraNoise* VirtualCamera::Noise() const { return GetComponent<CameraNoise>(); }

bool VirtualCamera::IsLive() const {
  const CameraBrain* brain = GetWorld().Get<CameraRigSystem>().Brain();
  return brain && brain->ActiveVirtualCamera() == this;
}

TargetGroup* VirtualCamera::FramedGroup() const {
  for (const Object* o : {lookAt.Get(), follow.Get()})
    if (o)
      if (TargetGroup* g = o->GetComponent<TargetGroup>(); g && g->IsActiveAndEnabled()) return g;
  return nullptr;
}

void VirtualCamera::UpdateState(float dt, float aspect, bool orthographic) {
  Transform& t = GetTransform();
  CameraState s;
  s.position = t.Position();
  s.rotation = t.Rotation();
  s.fieldOfView = fieldOfView;
  s.orthographicSize = orthographicSize;
  const Object* followed = follow.Get();
  const Object* watched = lookAt.Get();
  // A group without live weighted members falls through to the else branch, where its object is
  // followed or watched like any other.
  if (TargetGroup* group = FramedGroup(); group && !group->IsEmpty()) {
    const Bounds box = group->BoundingBox();
    const glm::vec3 center = box.Center();
    const glm::vec3 right = s.rotation * glm::vec3(1, 0, 0), up = s.rotation * glm::vec3(0, 1, 0),
                    forward = s.rotation * glm::vec3(0, 0, 1);
    const float fill = std::clamp(1 - framingPadding, 0.05f, 1.0f);
    const float tanV = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f) * fill;
    const float tanH = tanV * std::max(aspect, 1e-3f);
    float distance = 0.1f, halfHeight = 0;
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                             (i & 4) ? box.max.z : box.min.z);
      const glm::vec3 v = corner - center;
      const float x = std::fabs(glm::dot(v, right)), y = std::fabs(glm::dot(v, up)), z = glm::dot(v, forward);
      // The corner lies at depth distance + z, so it fits once x <= (distance + z) * tanH. With x
      // = 3, tanH = 0.5 and z = -1 that needs 6 + 1 = 7: nearer corners push the camera further
      // back.
      distance = std::max({distance, x / tanH - z, y / tanV - z});
      halfHeight = std::max({halfHeight, y, x / std::max(aspect, 1e-3f)});
    }
    if (orthographic) {
      s.orthographicSize = std::max(halfHeight / fill, 0.01f);
      distance = std::max(distance, glm::length(box.Extents()) + 1.0f);
    }
    s.position = center - forward * distance;
  } else {
    if (followed) {
      const glm::vec3 target = followed->GetTransform().Position() + followOffset;
      if (damping > 0 && placed_) {
        const float k = 4.6f / damping;  // about 99% of the way after `damping` seconds
        s.position = smooth_ + (target - smooth_) * (1 - std::exp(-k * dt));
      } else {
        s.position = target;
      }
    }
    if (watched) {
      const glm::vec3 dir = watched->GetTransform().Position() - s.position;
      // Uses the position after following, so the order matters; a target at the camera itself
      // gives no direction and the rotation stays.
      if (glm::dot(dir, dir) > 1e-10f) s.rotation = LookRotation(dir);
    }
  }
  // The next step reads its rotation back from this transform, so noise written here would add up
  // frame after frame.
  t.SetPositionAndRotation(s.position, s.rotation);
  placed_ = true;
  state_ = s;
  if (CameraNoise* noise = Noise(); noise && noise->IsActiveAndEnabled()) {
    noise->Advance(dt);
    state_.position += s.rotation * noise->PositionOffset();
    state_.rotation = s.rotation * EulerDegrees(noise->RotationOffset());
  }
  smooth_ = s.position;  // damping follows the path without noise
}

}  // namespace engine
