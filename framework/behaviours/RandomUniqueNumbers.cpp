#include "framework/behaviours/RandomUniqueNumbers.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "engine/core/Random.h"

namespace Vorlund {

std::vector<int> RandomUniqueNumbers::Get(engine::Random& random, int range, int count,
                                          const std::vector<int>& toAvoid) {
  std::vector<int> out;
  if (count < 1 || range < 1) return out;
  const std::unordered_set<int> avoid(toAvoid.begin(), toAvoid.end());
  // A few picks from a wide range: draw and reject, without listing the whole range.
  if (range > 4096 && static_cast<int64_t>(count) + static_cast<int64_t>(avoid.size()) < range / 4) {
    std::unordered_set<int> taken;
    while (out.size() < static_cast<size_t>(count)) {
      const int n = random.Range(0, range);
      if (avoid.count(n) || !taken.insert(n).second) continue;
      out.push_back(n);
    }
    return out;
  }
  for (int n = 0; n < range; ++n)
    if (!avoid.count(n)) out.push_back(n);
  // A partial Fisher-Yates shuffle: the first `take` places end up a uniform random pick.
  const size_t take = std::min(static_cast<size_t>(count), out.size());
  for (size_t i = 0; i < take; ++i) {
    const int j = random.Range(static_cast<int>(i), static_cast<int>(out.size()));
    std::swap(out[i], out[static_cast<size_t>(j)]);
  }
  out.resize(take);
  return out;
}

}  // namespace Vorlund
