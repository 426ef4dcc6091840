#pragma once
#include <cstdint>

namespace engine {

// The world's one source of randomness. Own arithmetic (no <random> distributions) so that the
// same seed gives the same numbers with every standard library, native and web.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Seed() const { return seed_; }

  uint64_t NextU64();
  // Uniform in [0, 1).
  float Value();
  // Uniform in [min, max).
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);

 private:
  uint64_t seed_ = 1;
  uint64_t state_[4] = {};
};

}  // namespace engine
