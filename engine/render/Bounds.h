/*
 * Keeps a box as two corners and grows it from points, other boxes or a margin. Emptiness is
 * stored as inverted corners, min above max, so the first Encapsulate yields a box of exactly that
 * point with no special case. Center and Size read zero for an empty box.
 */
#pragma once
#include <algorithm>
#include <cfloat>
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box. A default box is empty: it holds no point until one is added.
struct Bounds {
  glm::vec3 min{FLT_MAX};
  glm::vec3 max{-FLT_MAX};

  static Bounds At(const glm::vec3& point) { return {point, point}; }
  static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }

  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 Center() const { return IsEmpty() ? glm::vec3(0) : (min + max) * 0.5f; }
  glm::vec3 Size() const { return IsEmpty() ? glm::vec3(0) : max - min; }
  glm::vec3 Extents() const { return Size() * 0.5f; }

  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    // The inverted corners of an empty box would otherwise stretch this one over the whole float
    // range.
    if (b.IsEmpty()) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
  }
  void Expand(float amount) {
    if (IsEmpty()) return;
    min -= glm::vec3(amount);
    max += glm::vec3(amount);
  }
  bool Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  bool Intersects(const Bounds& b) const {
    // Boxes that only touch count as intersecting: 0..1 and 1..2 on an axis meet at 1.
    return !IsEmpty() && !b.IsEmpty() && min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y &&
           max.y >= b.min.y && min.z <= b.max.z && max.z >= b.min.z;
  }
  // The box around this box's eight corners carried through m.
  Bounds Transformed(const glm::mat4& m) const {
    if (IsEmpty()) return {};
    Bounds out;
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of i choose x, y and z: i = 5 gives max.x, min.y, max.z.
      const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
      out.Encapsulate(glm::vec3(m * glm::vec4(corner, 1)));
    }
    return out;
  }
};

}  // namespace engine
