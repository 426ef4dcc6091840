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
// every list, one move longer after another, playing each on a fresh world from makeWorld
// (several at once; give them one shared content so none reads a file). Lists that lose are not
// extended, and of lists that leave the same board (told by a hash of its text) after the same
// number of moves only the first is. Threads never wait for a whole length to finish; results
// are taken in list order, so the answer is the first winning list of the shortest length
// whatever the timing.
SolveResult SolveLevel(const std::function<std::unique_ptr<engine::World>()>& makeWorld, int level, int maxMoves,
                       unsigned threads);

}  // namespace app
