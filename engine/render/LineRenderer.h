#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A polyline drawn as a flat strip facing the camera, its width and colour running from start
// to end. Points are in world space, or in the object's space when useWorldSpace is off.
class LineRenderer : public Renderer {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColor{1};
  glm::vec4 endColor{1};

  static void Reflect(ClassBuilder<LineRenderer>& c);

  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  // Out-of-range indices are ignored with a warning.
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(const glm::vec4& start, const glm::vec4& end) {
    startColor = start;
    endColor = end;
  }
  // The points in world space, as drawn.
  std::vector<glm::vec3> WorldPositions() const;
  // Width and colour at a fraction 0..1 along the line.
  float WidthAt(float t) const;
  glm::vec4 ColorAt(float t) const;
  Bounds WorldBounds() const override;
};

}  // namespace engine
