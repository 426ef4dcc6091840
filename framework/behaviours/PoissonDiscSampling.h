#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Random;
}

namespace Vorlund {

// Points spread evenly at random in a rectangle: no two closer than radius (Bridson's method).
class PoissonDiscSampling {
 public:
  // Points in [0, sampleRegionSize), grown from the region's centre; each live point tries
  // numSamplesBeforeRejection candidates between radius and 2 * radius away before it retires.
  // Nothing for a radius or size that is not positive, or a grid too fine to hold.
  static std::vector<glm::vec2> GeneratePoints(engine::Random& random, float radius, glm::vec2 sampleRegionSize,
                                               int numSamplesBeforeRejection = 30);
};

}  // namespace Vorlund
