/*
 * Registers a body with the physics world while it is enabled, and turns pushes into motion. Force
 * and Acceleration modes add to accumulators, while Impulse and VelocityChange alter the
 * velocities at once. Accepted pushes and the velocity setters also wake the body. Lever arms and
 * explosion distances are measured from a centre of mass taken from the object's own first
 * non-trigger collider.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnEnable() {
  wasKinematic_ = isKinematic;
  WakeUp();
  GetWorld().Get<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() { GetWorld().Get<PhysicsWorld>().RemoveBody(this); }

void Rigidbody::SetVelocity(const glm::vec3& v) {
  velocity_ = v;
  WakeUp();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  angularVelocity_ = w;
  WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  isKinematic = kinematic;
  WakeUp();
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  stillTime_ = 0;
}

// Zeroes both velocities but leaves accumulated force and torque alone. The pose is recorded so
// that a later move can be noticed.
void Rigidbody::Sleep() {
  sleeping_ = true;
  velocity_ = angularVelocity_ = glm::vec3(0);
  const Transform& t = GetTransform();
  restPosition_ = t.Position();
  const glm::quat q = t.Rotation();
  restRotation_ = glm::vec4(q.x, q.y, q.z, q.w);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  // The floor keeps the impulse division finite when mass is zero or negative.
  const float m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Acceleration: force_ += force * m; break;
    case ForceMode::Impulse: velocity_ += force / m; break;
    case ForceMode::VelocityChange: velocity_ += force; break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    // Inverting the inverse inertia gives the inertia, which turns an angular acceleration into a
    // torque.
    case ForceMode::Acceleration: torque_ += glm::inverse(PhysicsWorld::InverseInertia(*this)) * torque; break;
    case ForceMode::Impulse: angularVelocity_ += PhysicsWorld::InverseInertia(*this) * torque; break;
    case ForceMode::VelocityChange: angularVelocity_ += torque; break;
  }
  WakeUp();
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
  if (isKinematic) return;
  // Handles the linear part and wakes the body, so only the turning part remains below.
  AddForce(force, mode);
  const glm::vec3 arm = position - WorldCenterOfMass();
  const glm::vec3 torque = glm::cross(arm, force);
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Impulse: angularVelocity_ += PhysicsWorld::InverseInertia(*this) * torque; break;
    // Mass-free modes turn the body as a unit-mass body would.
    case ForceMode::Acceleration: torque_ += torque * std::max(mass, 1e-4f); break;
    case ForceMode::VelocityChange: angularVelocity_ += PhysicsWorld::InverseInertia(*this) * torque * std::max(mass, 1e-4f); break;
  }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (isKinematic) return;
  const glm::vec3 com = WorldCenterOfMass();
  const float distance = glm::length(com - position);
  if (radius > 0 && distance >= radius) return;
  // With force 100, radius 4 and distance 1, the strength is 75.
  const float strength = radius > 0 ? force * (1 - distance / radius) : force;
  // Only the direction uses the lowered point; the fade above uses the true distance.
  glm::vec3 dir = com - (position - glm::vec3(0, upwardsModifier, 0));
  // Normalising a near-zero vector would give NaN, so a coincident centre is pushed straight up.
  dir = glm::dot(dir, dir) > 1e-12f ? glm::normalize(dir) : glm::vec3(0, 1, 0);
  AddForce(dir * strength, mode);
}

const Collider* Rigidbody::OwnSolidCollider() const {
  if (const uint64_t version = GetWorld().StructureVersion(); version != ownCollidersVersion_) {
    ownColliders_.clear();
    for (const Collider* c : GetObject().GetComponents<Collider>()) ownColliders_.push_back(c);
    ownCollidersVersion_ = version;
  }
  // The trigger flag is read on every call, not cached, so toggling it takes effect without a
  // structure change.
  for (const Collider* c : ownColliders_)
    if (!c->isTrigger) return c;
  return nullptr;
}

glm::vec3 Rigidbody::LocalCenterOfMass() const {
  const Collider* own = OwnSolidCollider();
  // Without a solid collider, the object's origin serves as the centre of mass.
  return own ? own->center : glm::vec3(0);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const { return GetTransform().TransformPoint(LocalCenterOfMass()); }

}  // namespace engine
