/*
 * Grows a set of points outward from a list of live spawn points, using a grid of point indices so
 * that a candidate is compared with its near neighbours alone. An accepted candidate enters the
 * grid, the result and the live list together, which keeps the indices in step.
 */
#include "framework/behaviours/PoissonDiscSampling.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"

namespace Vorlund {

std::vector<glm::vec2> PoissonDiscSampling::GeneratePoints(engine::Random& random, float radius,
                                                           glm::vec2 sampleRegionSize,
                                                           int numSamplesBeforeRejection) {
  std::vector<glm::vec2> points;
  // Written as negated comparisons so that NaN is turned away too.
  if (!(radius > 0) || !(sampleRegionSize.x > 0) || !(sampleRegionSize.y > 0)) return points;
  // A cell of radius / sqrt(2) holds at most one point.
  const float cellSize = radius / std::sqrt(2.0f);
  const double columnsD = std::ceil(sampleRegionSize.x / cellSize);
  const double rowsD = std::ceil(sampleRegionSize.y / cellSize);
  constexpr double kMaxCells = 1 << 22;
  // The count is tested as a double before the casts to int, so a tiny radius cannot overflow
  // them. Radius 1 in a 10 by 10 region gives 15 * 15 = 225 cells.
  if (columnsD * rowsD > kMaxCells) return points;
  const int columns = static_cast<int>(columnsD);
  const int rows = static_cast<int>(rowsD);
  std::vector<int> grid(static_cast<size_t>(columns) * static_cast<size_t>(rows), -1);  // point index per cell
  auto cellOf = [&](const glm::vec2& p) {
    // Rounding in the division can put a point just inside the far edge one cell too far, hence
    // the clamp.
    return glm::ivec2(std::min(static_cast<int>(p.x / cellSize), columns - 1),
                      std::min(static_cast<int>(p.y / cellSize), rows - 1));
  };
  auto valid = [&](const glm::vec2& c) {
    if (c.x < 0 || c.x >= sampleRegionSize.x || c.y < 0 || c.y >= sampleRegionSize.y) return false;
    const glm::ivec2 cell = cellOf(c);
    // A point closer than radius is less than 1.42 cells away on each axis, so two cells each way
    // are enough.
    for (int x = std::max(0, cell.x - 2); x <= std::min(cell.x + 2, columns - 1); ++x)
      for (int y = std::max(0, cell.y - 2); y <= std::min(cell.y + 2, rows - 1); ++y) {
        const int index = grid[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(columns)];
        if (index < 0) continue;
        const glm::vec2 d = c - points[static_cast<size_t>(index)];
        if (glm::dot(d, d) < radius * radius) return false;
      }
    return true;
  };

  // The centre only seeds the growth: it is in neither the grid nor the result.
  std::vector<glm::vec2> spawnPoints{sampleRegionSize * 0.5f};
  while (!spawnPoints.empty()) {
    const int spawnIndex = random.Range(0, static_cast<int>(spawnPoints.size()));
    const glm::vec2 centre = spawnPoints[static_cast<size_t>(spawnIndex)];
    bool accepted = false;
    for (int i = 0; i < numSamplesBeforeRejection; ++i) {
      const float angle = random.Value() * glm::two_pi<float>();
      const glm::vec2 candidate = centre + glm::vec2(std::sin(angle), std::cos(angle)) * random.Range(radius, 2 * radius);
      if (!valid(candidate)) continue;
      const glm::ivec2 cell = cellOf(candidate);
      grid[static_cast<size_t>(cell.x) + static_cast<size_t>(cell.y) * static_cast<size_t>(columns)] =
          static_cast<int>(points.size());
      points.push_back(candidate);
      spawnPoints.push_back(candidate);
      accepted = true;
      break;
    }
    // Each pass adds a point or retires one, and the grid bounds the points, so the loop ends.
    if (!accepted) spawnPoints.erase(spawnPoints.begin() + spawnIndex);
  }
  return points;
}

}  // namespace Vorlund
