// The shortest-win search over the shipped levels, and worlds that share one read of the content.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/common/GameBoot.h"
#include "app/common/LevelPlayer.h"
#include "app/common/LevelSolver.h"
#include "engine/content/ContentCache.h"
#include "engine/core/World.h"
#include "game/solve/LevelCopy.h"
#include "game/solve/Solver.h"
#include "support/TestWorld.h"

namespace level_solver_test {

using game::Direction;

app::BootOptions Offline(std::shared_ptr<const engine::ContentCache> content) {
  app::BootOptions options;
  options.contentDir = SQUAD_CONTENT_DIR;
  options.consoleLog = false;
  options.memoryOnlySave = true;
  options.offline = true;
  options.content = std::move(content);
  return options;
}

// Level 1 is won in two moves (its stored W,N) and in no fewer; the search finds a two-move win
// that really wins, the same one on one thread as on three, and none when held to one move.
TEST(LevelSolver, FindsTheShortestWinAndNoneWithinATooShortLimit) {
  const app::BootOptions options = Offline(app::ReadContent(Offline(nullptr)));
  auto make = [&] { return app::MakeWorld(options); };

  const app::SolveResult one = app::SolveLevel(make, 1, 4, 1);
  ASSERT_EQ(one.error, "");
  ASSERT_EQ(one.solution.size(), 2u);
  const app::SolveResult three = app::SolveLevel(make, 1, 4, 3);
  EXPECT_EQ(three.solution, one.solution);
  EXPECT_EQ(three.plays, one.plays);
  auto world = make();
  EXPECT_EQ(app::PlayLevel(*world, 1, one.solution).outcome, app::LevelOutcome::Won);

  const app::SolveResult none = app::SolveLevel(make, 1, 1, 2);
  EXPECT_EQ(none.error, "");
  EXPECT_TRUE(none.solution.empty());
  EXPECT_EQ(none.plays, 4);  // each first swipe, and nothing longer
}

// From a position in the running game: after level 6's first stored swipe the rest of its
// solution is a win four swipes long, and none is shorter; a limit of three proves there is no
// win within it, and a time limit already passed stops the search.
TEST(LevelSolver, AnswersFromAPositionOfTheRunningGame) {
  const app::BootOptions options = Offline(app::ReadContent(Offline(nullptr)));
  auto world = app::MakeWorld(options);
  app::LevelPlayer player(*world);
  std::string error;
  ASSERT_TRUE(player.Start(6, error)) << error;
  ASSERT_TRUE(player.Swipe(Direction::S, error)) << error;
  auto position = game::LevelCopy::OfCurrentLevel(*world, &error);
  ASSERT_TRUE(position) << error;

  game::SolveOptions solve;
  solve.maxMoves = 4;
  solve.threads = 2;
  const game::SolveAnswer win = game::Solve(*position, solve);
  ASSERT_EQ(win.status, game::SolveStatus::Won) << win.error;
  ASSERT_EQ(win.solution.size(), 4u);
  for (Direction d : win.solution) ASSERT_TRUE(player.Swipe(d, error)) << error;
  EXPECT_EQ(player.Outcome(), app::LevelOutcome::Won);

  solve.maxMoves = 3;
  const game::SolveAnswer none = game::Solve(*position, solve);
  EXPECT_EQ(none.status, game::SolveStatus::NoWin);
  EXPECT_TRUE(none.solution.empty());

  solve.maxMoves = 8;
  solve.timeLimitSeconds = 1e-9;
  EXPECT_EQ(game::Solve(*position, solve).status, game::SolveStatus::TimedOut);
}

// Worlds over one read of the content play a level with the folder gone, and play it alike.
TEST(SharedContent, WorldsPlayFromOneReadWithoutTheFolder) {
  testing_support::TempDir dir;
  std::filesystem::copy(SQUAD_CONTENT_DIR, dir.Path() / "content", std::filesystem::copy_options::recursive);
  app::BootOptions options = Offline(nullptr);
  options.contentDir = dir.Path() / "content";
  options.content = app::ReadContent(options);
  std::filesystem::remove_all(dir.Path() / "content");

  const std::vector<Direction> solution{Direction::W, Direction::N};
  auto first = app::MakeWorld(options);
  auto second = app::MakeWorld(options);
  const app::LevelRun a = app::PlayLevel(*first, 1, solution);
  const app::LevelRun b = app::PlayLevel(*second, 1, solution);
  ASSERT_EQ(a.error, "");
  EXPECT_EQ(a.outcome, app::LevelOutcome::Won);
  EXPECT_EQ(a.boards, b.boards);
  EXPECT_EQ(app::ValidateContent(*first), std::vector<std::string>{});
}

}  // namespace level_solver_test
