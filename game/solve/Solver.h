#pragma once
#include <vector>
#include <string>

#include "game/board/Direction.h"

namespace game {

class LevelCopy;

struct SolveOptions {
  int maxMoves = 10;         // the longest list of swipes tried
  unsigned threads = 1;      // searching threads, this one among them (one in the browser build)
  double timeLimitSeconds = 0;  // 0: no limit
};

enum class SolveStatus {
  Won,       // solution is a shortest win
  NoWin,     // proven: no list of up to maxMoves swipes wins from the position
  TimedOut,  // the time limit came first
  Failed,    // a swipe could not be played (error)
};

struct SolveAnswer {
  SolveStatus status = SolveStatus::NoWin;
  std::vector<Direction> solution;
  int plays = 0;  // swipes played on copies to reach the answer
  std::string error;
};

// A shortest list of swipes that wins from the position of start (a level copy waiting for a
// swipe), breadth first: every position is a copy of the one before it with one more swipe
// played, so no list is played from the level's start again. Lists that lose are not extended,
// and of positions with the same board (told by its hash) after the same number of swipes only
// the first is. Threads take positions as they come, without waiting for a length to be done;
// results are taken in list order, so the answer (and plays) is the same whatever the timing.
// start itself is only copied.
SolveAnswer Solve(const LevelCopy& start, const SolveOptions& options);

}  // namespace game
