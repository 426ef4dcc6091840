/*
 * Turns an object's local position, rotation and scale into world values and back, and converts
 * between quaternions, Euler angles and look directions. Edits reach the local setters, which drop
 * the local matrix and mark the subtree dirty. The next world read pulls fresh values down from
 * the parent chain and caches them, so many edits between reads cost one derivation. World setters
 * convert through the parent first.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

glm::quat EulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 ToEulerDegrees(const glm::quat& qIn) {
  const glm::quat q = glm::normalize(qIn);
  // Inverse of Y * X * Z.
  const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float x, y, z;
  // Within about 0.8 degrees of straight up or down, Y and Z turn about the same axis, so Z is set
  // to 0 and Y carries the whole turn. This also keeps asin from getting a value rounded past 1.
  if (std::fabs(sinX) >= 0.9999f) {
    x = std::copysign(glm::half_pi<float>(), sinX);
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    z = 0;
  } else {
    x = std::asin(sinX);
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  // Negative angles move up a turn: -30 reads back as 330.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forwardIn, const glm::vec3& up) {
  if (glm::dot(forwardIn, forwardIn) < 1e-12f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(forwardIn);
  glm::vec3 r = glm::cross(up, f);
  // Forward is parallel to up, so their cross product vanishes; Z stands in as up. Looking along
  // +Y with the default up gives right = (-1, 0, 0).
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

void Transform::RecomputeLocal() const {
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  local_ = glm::scale(m, localScale_);
  localValid_ = true;
}

void Transform::MarkDirty() {
  dirty_ = true;
  const size_t count = owner_.ChildCount();
  for (size_t i = 0; i < count; ++i) {
    Transform& child = owner_.Child(i)->GetTransform();
    if (!child.dirty_) child.MarkDirty();
  }
}

void Transform::Moved() { owner_.GetWorld().InterfaceMoved(owner_); }

// Deriving the parent first cleans every ancestor, which keeps the rule that a clean transform has
// no dirty ancestor; MarkDirty relies on it to stop early.
void Transform::Recompute() const {
  const Object* parentObject = owner_.Parent();
  const WorldCache* up = parentObject ? &parentObject->GetTransform().Derived() : nullptr;
  // The same products, in the same order, as a walk up the hierarchy would make.
  const glm::mat4& local = LocalMatrix();
  cache_.matrix = up ? up->matrix * local : local;
  cache_.rotation = up ? up->rotation * localRotation_ : localRotation_;
  // A per-axis product that ignores rotation, so under a rotated child of an unevenly scaled
  // parent it can differ from the stretch in the matrix.
  cache_.scale = up ? up->scale * localScale_ : localScale_;
  cache_.inverseValid = false;
  dirty_ = false;
  ++worldVersion_;
}

glm::mat4 Transform::WorldMatrix() const { return Derived().matrix; }

// Needs only the parent's matrix, so a dirty transform stays dirty here.
glm::vec3 Transform::Position() const {
  const Object* parent = owner_.Parent();
  return parent ? parent->GetTransform().TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::Rotation() const { return Derived().rotation; }

glm::vec3 Transform::LossyScale() const { return Derived().scale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(Derived().matrix * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const WorldCache& cache = Derived();
  // The inverse is worked out on first use and kept until Recompute clears the flag.
  if (!cache.inverseValid) {
    cache_.inverse = glm::inverse(cache.matrix);
    cache_.inverseValid = true;
  }
  return glm::vec3(cache_.inverse * glm::vec4(world, 1));
}

void Transform::SetPosition(const glm::vec3& world) {
  const Object* parent = owner_.Parent();
  SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  const Object* parent = owner_.Parent();
  SetLocalRotation(parent ? glm::inverse(parent->GetTransform().Rotation()) * world : world);
}

// Both steps read only the parent's world values, so neither disturbs the other.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

}  // namespace engine
