/*
 * Ties a collider to the physics world and turns its transform and measures into a shape in world
 * space. Enabling registers it with PhysicsWorld and disabling takes it out again. Shape and
 * AttachedRigidbody answer from caches checked against version numbers, while ClosestPoint and
 * Raycast build the shape afresh on each call.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

glm::vec3 AbsScale(const Transform& t) { return glm::abs(t.LossyScale()); }

}  // namespace

void Collider::OnEnable() { GetWorld().Get<PhysicsWorld>().AddCollider(this); }
void Collider::OnDisable() { GetWorld().Get<PhysicsWorld>().RemoveCollider(this); }

Rigidbody* Collider::AttachedRigidbody() const {
  const uint64_t version = GetWorld().StructureVersion();
  if (bodyVersion_ != version) {
    Rigidbody* found = nullptr;
    for (const Object* o = &GetObject(); o && !found; o = o->Parent()) found = o->GetComponent<Rigidbody>();
    body_ = found;
    bodyVersion_ = version;
  }
  Rigidbody* body = body_.Get();
  // The enabled state is tested on each call, not cached. A disabled nearest body gives null; the
  // search does not go on to a body further up.
  return body && body->IsActiveAndEnabled() ? body : nullptr;
}

const WorldShape& Collider::Shape(bool* changed) const {
  const uint32_t version = GetTransform().WorldVersion();
  const Measures measures = ShapeMeasures();
  // Measures compare by value, so a radius or size written straight into its public field is
  // noticed at the next call.
  const bool fresh = version != shapeVersion_ || measures != shapeMeasures_;
  if (fresh) {
    shape_ = GetWorldShape();
    shapeVersion_ = version;
    shapeMeasures_ = measures;
  }
  if (changed) *changed = fresh;
  return shape_;
}

const std::string& Collider::Tag() const { return GetObject().Tag(); }
int Collider::Layer() const { return GetObject().Layer(); }

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const { return engine::ClosestPoint(GetWorldShape(), point); }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  Ray unit = ray;
  // A zero direction cannot be normalized, so it hits nothing.
  if (glm::dot(unit.direction, unit.direction) <= 0) return false;
  unit.direction = glm::normalize(unit.direction);
  float distance = 0;
  glm::vec3 normal(0);
  if (!RaycastShape(GetWorldShape(), unit, maxDistance, distance, normal)) return false;
  hit = {this, AttachedRigidbody(), unit.GetPoint(distance), normal, distance};
  return true;
}

WorldShape BoxCollider::GetWorldShape() const {
  const Transform& t = GetTransform();
  return WorldShape::Box(t.TransformPoint(center), glm::mat3_cast(t.Rotation()), size * 0.5f * AbsScale(t));
}

WorldShape SphereCollider::GetWorldShape() const {
  const Transform& t = GetTransform();
  const glm::vec3 s = AbsScale(t);
  return WorldShape::Sphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
}

WorldShape CapsuleCollider::GetWorldShape() const {
  const Transform& t = GetTransform();
  const glm::vec3 s = AbsScale(t);
  const int axis = std::clamp(direction, 0, 2);
  // The larger scale across the axis widens the radius. With direction 1, scale (2, 3, 1), radius
  // 0.5 and height 2, r is 1 and halfSegment is 3 - 1 = 2.
  const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = radius * radial;
  // A height shorter than the two round ends gives 0 here, which leaves a sphere.
  const float halfSegment = std::max(height * s[axis] * 0.5f - r, 0.0f);
  glm::vec3 unit(0);
  unit[axis] = 1;
  const glm::vec3 c = t.TransformPoint(center);
  const glm::vec3 along = t.Rotation() * unit * halfSegment;
  return WorldShape::Capsule(c - along, c + along, r);
}

}  // namespace engine
