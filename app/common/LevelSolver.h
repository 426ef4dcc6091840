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
  int plays = 0;                          // swipes played on copies to find it
  std::string error;
};

// Finds a shortest list of swipes that wins a level, for level authors checking a target: starts
// the level in a world from makeWorld and searches from there on copies of it (game::Solve, on
// several threads; the copies share the world's content, so give it a shared one). The answer is
// the first winning list of the shortest length whatever the timing; plays counts the swipes
// played.
SolveResult SolveLevel(const std::function<std::unique_ptr<engine::World>()>& makeWorld, int level, int maxMoves,
                       unsigned threads);

}  // namespace app
