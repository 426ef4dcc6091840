#pragma once
#include <vector>

namespace engine {
class Random;
}

namespace Vorlund {

// Distinct random picks from a range.
class RandomUniqueNumbers {
 public:
  // count distinct numbers from 0 to range - 1, none of them in toAvoid, in random order.
  // When fewer are left to pick, all of them (shuffled); nothing for a count below 1.
  static std::vector<int> Get(engine::Random& random, int range, int count, const std::vector<int>& toAvoid = {});
};

}  // namespace Vorlund
