/*
 * Edits a line's points by checked index and derives its world points, box, width and colour.
 * WorldBounds builds on WorldPositions, so both agree on the space the points are in.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

// A negative count empties the line. Points gained by growing start at the origin; those already
// there are kept.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0)), glm::vec3(0)); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= PositionCount()) {
    GetWorld().GetLog().Warning("LineRenderer on '" + Name() + "': position index " + std::to_string(index) +
                                " is out of range (" + std::to_string(PositionCount()) + " points)");
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return glm::vec3(0);
  return positions[static_cast<size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<glm::vec3> out;
  out.reserve(positions.size());
  const glm::mat4 m = GetTransform().WorldMatrix();
  for (auto& p : positions) out.push_back(glm::vec3(m * glm::vec4(p, 1)));
  return out;
}

float LineRenderer::WidthAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  // A width running from 0.2 to 0.6 is 0.3 at t = 0.25.
  return startWidth + (endWidth - startWidth) * t;
}

glm::vec4 LineRenderer::ColorAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  return startColor + (endColor - startColor) * t;
}

Bounds LineRenderer::WorldBounds() const {
  Bounds b;
  for (auto& p : WorldPositions()) b.Encapsulate(p);
  // A line without points gets a zero-size box at its object instead of an empty one.
  if (b.IsEmpty()) return Bounds::At(GetTransform().Position());
  // The strip reaches half its width to either side of the points, so the wider end sets the
  // margin.
  b.Expand(std::max(startWidth, endWidth) * 0.5f);
  return b;
}

}  // namespace engine
