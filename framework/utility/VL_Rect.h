#pragma once
#include <glm/glm.hpp>

namespace Vorlund {

// An axis-aligned rectangle: the corner with the smallest coordinates and the size.
struct VL_Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }

  static VL_Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  bool operator==(const VL_Rect&) const = default;
};

}  // namespace Vorlund
