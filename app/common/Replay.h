#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/LevelPlayer.h"

namespace app {

// A played level written down so that it plays again the same way: the content it was played
// on, the world's seed, the level number and the swipes, and the outcome they led to.
//
//   # Swipe Squad replay
//   content: 3f09a1c2d4e5b6a7
//   seed: 1
//   level: 3
//   swipes: E,N,N,W
//   outcome: won
//   stars: 3
//   moves: 4
struct Replay {
  std::string content;
  uint64_t seed = 1;
  int level = 1;
  std::vector<game::Direction> swipes;
  std::optional<LevelOutcome> outcome;  // missing: not played yet
  int stars = 0;
  int moves = 0;
};

std::string WriteReplay(const Replay& replay);
// Reads a replay; on a malformed one returns nothing and error names the line.
std::optional<Replay> ParseReplay(std::string_view text, std::string& error);

}  // namespace app
