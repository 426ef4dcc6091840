#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

// Position, rotation and scale of an object relative to its parent. World values are derived on
// demand and kept until the transform or an ancestor changes: an edit marks the transform and
// its descendants dirty (a dirty transform's descendants are always dirty, so marking stops at
// one already marked).
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    localValid_ = false;
    if (!dirty_) MarkDirty();
    if (watched_) Moved();
  }
  void SetLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    localValid_ = false;
    if (!dirty_) MarkDirty();
    if (watched_) Moved();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    localValid_ = false;
    if (!dirty_) MarkDirty();
    if (watched_) Moved();
  }
  // Degrees about X, Y and Z.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  // World axes of the object. The engine is Y-up with +Z forward.
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  // Changes each time the world values are derived afresh (after this transform or an ancestor
  // changed), so a value derived from them can be kept while it stays.
  uint32_t WorldVersion() const {
    Derived();
    return worldVersion_;
  }

  const glm::mat4& LocalMatrix() const {
    if (!localValid_) RecomputeLocal();
    return local_;
  }
  glm::mat4 WorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  Object& Owner() const { return owner_; }
  // The object moved to another parent: world values are derived afresh.
  void ParentChanged() { MarkDirty(); }
  // An interface's layout placed this object: its moves, and switching it or its components on
  // or off, change the world's interface version from now on.
  void Watch() { watched_ = true; }
  bool Watched() const { return watched_; }

 private:
  struct WorldCache {
    bool inverseValid = false;
    glm::mat4 matrix{1};
    glm::mat4 inverse{1};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
  };
  // The world values, recomputed when this transform or an ancestor changed since.
  const WorldCache& Derived() const {
    if (dirty_) Recompute();
    return cache_;
  }
  void Recompute() const;
  void RecomputeLocal() const;
  void MarkDirty();
  void Moved();

  Object& owner_;
  mutable bool dirty_ = true;
  bool watched_ = false;
  mutable uint32_t worldVersion_ = 0;
  mutable bool localValid_ = false;
  mutable glm::mat4 local_{1};
  mutable WorldCache cache_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
};

// Unity-style helpers: rotations from Euler degrees applied Z, then X, then Y.
glm::quat EulerDegrees(const glm::vec3& degrees);
glm::vec3 ToEulerDegrees(const glm::quat& q);
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace engine
