#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/Direction.h"

namespace engine {
class World;
}

namespace app {

struct SolveResult {
  std::vector<game::Direction> solution;  // empty: no win found within the moves searched
  int plays = 0;                          // levels played to find it
  std::string error;
};

// Finds a shortest list of swipes that wins a level, for level authors checking a target: tries
// every list, one move longer each round, playing each on a fresh world (several at once). Lists
// that lose are not extended, and of lists that leave the same board after the same number of
// moves only one is, which is what keeps the search small.
SolveResult SolveLevel(const std::function<std::unique_ptr<engine::World>()>& makeWorld, int level, int maxMoves,
                       unsigned threads);

}  // namespace app
