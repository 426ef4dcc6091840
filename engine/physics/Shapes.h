#pragma once
// The collision geometry of light physics: collider shapes placed in the world, closest points,
// ray tests, overlap tests and contact points. Plain functions of plain data.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

struct Ray;

enum class ShapeKind { Box, Sphere, Capsule, Plane };

struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  glm::vec3 center{0};  // box and sphere centre, capsule midpoint
  glm::mat3 axes{1};    // box axes (unit columns)
  glm::vec3 half{0};    // box half extents along its axes
  float radius = 0;     // sphere and capsule
  glm::vec3 a{0}, b{0};  // capsule segment ends
  float height = 0;      // plane: the horizontal plane y = height, facing up
  Bounds bounds;

  static WorldShape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half);
  static WorldShape Sphere(const glm::vec3& center, float radius);
  static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
  static WorldShape Plane(float height);
};

// A touching point between two shapes: normal pushes the first shape out of the second.
struct ShapeContact {
  glm::vec3 point{0};
  glm::vec3 normal{0, 1, 0};
  float depth = 0;  // overlap along the normal, > 0
};

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);
// The point of the shape nearest to p; p itself when p lies inside.
glm::vec3 ClosestPoint(const WorldShape& shape, const glm::vec3& p);
// A ray entering the shape within maxDistance (the ray's direction is unit length). A ray that
// starts inside the shape does not hit it.
bool RaycastShape(const WorldShape& shape, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal);
bool Overlaps(const WorldShape& x, const WorldShape& y);
// Contacts of shape self against shape other (a plane is only ever the other).
void FindContacts(const WorldShape& self, const WorldShape& other, std::vector<ShapeContact>& out);

}  // namespace engine
