#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Shapes.h"

namespace engine {

template <class T>
class ClassBuilder;
class Rigidbody;
struct Ray;
struct RaycastHit;

// A simple solid (or trigger) shape on an object, placed by the object's transform. Without a
// rigid body it is static: bodies rest on it and bounce off it. Surface values combine with the
// other collider's by averaging.
class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0};  // in the object's space
  float friction = 0.6f;
  float bounciness = 0;

  static void Reflect(ClassBuilder<Collider>& c);

  // The running rigid body on this object or the nearest ancestor, or null.
  Rigidbody* AttachedRigidbody() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const { return Tag() == tag; }
  int Layer() const;
  // The shape where it stands now.
  virtual WorldShape GetWorldShape() const = 0;
  // The same, kept while the transform and the measures stay; changed (when given) tells whether
  // it was made afresh.
  const WorldShape& Shape(bool* changed = nullptr) const;
  Bounds WorldBounds() const { return GetWorldShape().bounds; }
  glm::vec3 ClosestPoint(const glm::vec3& point) const;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
  // The world's number for this collider (events and queries follow it); 0 before its first enable.
  int Id() const { return id_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // What the shape is made of besides the transform.
  using Measures = std::array<float, 8>;
  virtual Measures ShapeMeasures() const = 0;

 private:
  friend class PhysicsWorld;
  int id_ = 0;
  // The nearest body up the hierarchy, enabled or not, found for the world's structure version
  // bodyVersion_.
  mutable Handle<Rigidbody> body_;
  mutable uint64_t bodyVersion_ = 0;
  mutable WorldShape shape_;
  mutable Measures shapeMeasures_{};
  mutable uint32_t shapeVersion_ = 0;  // the transform's world version it was made for; 0: none
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1};
  static void Reflect(ClassBuilder<BoxCollider>& c);
  WorldShape GetWorldShape() const override;

 protected:
  Measures ShapeMeasures() const override { return {center.x, center.y, center.z, size.x, size.y, size.z}; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  static void Reflect(ClassBuilder<SphereCollider>& c);
  WorldShape GetWorldShape() const override;

 protected:
  Measures ShapeMeasures() const override { return {center.x, center.y, center.z, radius}; }
};

// A cylinder with round ends along one of the object's axes.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;   // end to end, ends included
  int direction = 1;  // 0 x, 1 y, 2 z
  static void Reflect(ClassBuilder<CapsuleCollider>& c);
  WorldShape GetWorldShape() const override;

 protected:
  Measures ShapeMeasures() const override {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
  }
};

}  // namespace engine
