/*
 * Brings a level to its first swipe in a real world, copies it as it stands there and hands the
 * copy to the solver with the move and thread limits.
 */
#include "app/common/LevelSolver.h"

#include "app/common/LevelPlayer.h"
#include "engine/core/World.h"
#include "game/solve/LevelCopy.h"
#include "game/solve/Solver.h"

namespace app {

SolveResult SolveLevel(const std::function<std::unique_ptr<engine::World>()>& makeWorld, int level, int maxMoves,
                       unsigned threads) {
  SolveResult result;
  // With no move allowed there is nothing to search: the result is empty, without an error, and no
  // world is made.
  if (maxMoves < 1) return result;
  std::unique_ptr<engine::World> world = makeWorld();
  LevelPlayer player(*world);
  if (!player.Start(level, result.error)) return result;
  const std::unique_ptr<game::LevelCopy> start = game::LevelCopy::OfCurrentLevel(*world, &result.error);
  if (!start) return result;
  game::SolveOptions options;
  options.maxMoves = maxMoves;
  options.threads = threads;
  game::SolveAnswer answer = game::Solve(*start, options);
  result.solution = std::move(answer.solution);
  result.plays = answer.plays;
  result.error = std::move(answer.error);
  return result;
}

}  // namespace app
