/*
 * Gives cameras one point to follow for several objects. While enabled, the group is in
 * CameraRigSystem's list, and each rig step moves its object to Center(). Members without a target
 * or with no positive weight are passed over in all the calculations.
 */
#include "engine/rig/TargetGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/rig/CameraRigSystem.h"

namespace engine {

void TargetGroup::OnEnable() { GetWorld().Get<CameraRigSystem>().Add(this); }
void TargetGroup::OnDisable() { GetWorld().Get<CameraRigSystem>().Remove(this); }

// Adding a target again updates its weight and radius instead of counting it twice.
void TargetGroup::AddMember(Object* target, float weight, float radius) {
  if (!target) return;
  if (int i = FindMember(target); i >= 0) {
    members[static_cast<size_t>(i)].weight = weight;
    members[static_cast<size_t>(i)].radius = radius;
    return;
  }
  members.push_back({target, weight, radius});
}

void TargetGroup::RemoveMember(Object* target) {
  if (int i = FindMember(target); i >= 0) members.erase(members.begin() + i);
}

// A null target finds nothing, even though members whose target is gone also read as null.
int TargetGroup::FindMember(const Object* target) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (target && members[i].target.Get() == target) return static_cast<int>(i);
  return -1;
}

bool TargetGroup::IsEmpty() const {
  return std::none_of(members.begin(), members.end(), [](const TargetGroupMember& m) { return m.target && m.weight > 0; });
}

Bounds TargetGroup::BoundingBox() const {
  Bounds b;
  for (const TargetGroupMember& m : members) {
    if (!m.target || m.weight <= 0) continue;
    Bounds sphere = Bounds::At(m.target->GetTransform().Position());
    sphere.Expand(std::max(m.radius, 0.0f));
    b.Encapsulate(sphere);
  }
  // An empty group falls back to its own position, so the rig step leaves it where it is.
  return b.IsEmpty() ? Bounds::At(GetTransform().Position()) : b;
}

glm::vec3 TargetGroup::Center() const {
  if (IsEmpty()) return GetTransform().Position();
  // In this mode weight only decides who is included, not how strongly they pull.
  if (positionMode == GroupPositionMode::GroupCenter) return BoundingBox().Center();
  glm::vec3 sum(0);
  float weights = 0;
  for (const TargetGroupMember& m : members) {
    if (!m.target || m.weight <= 0) continue;
    sum += m.target->GetTransform().Position() * m.weight;
    weights += m.weight;
  }
  // IsEmpty has ruled out a zero sum. Members at x 0 with weight 1 and x 4 with weight 3 give 12 /
  // 4 = 3.
  return sum / weights;
}

}  // namespace engine
