// Copies of a running level: made after any turn of a shipped level, a copy plays the rest of
// the level exactly as the original does, and so does a copy of a copy, also one made in the world
// of a copy done with.
#include <gtest/gtest.h>

#include "app/common/Campaign.h"
#include "app/common/GameBoot.h"
#include "app/common/LevelPlayer.h"
#include "engine/core/World.h"
#include "game/solve/LevelCopy.h"

namespace level_copy_test {

using game::Direction;

app::BootOptions SharedOffline() {
  app::BootOptions options;
  options.consoleLog = false;
  options.memoryOnlySave = true;
  options.offline = true;
  options.content = app::ReadContent(options);
  return options;
}

// Plays swipes [from, end) on a copy; the boards after each turn, the outcome at the end.
struct CopyRun {
  std::vector<std::string> boards;
  game::PlayOutcome outcome = game::PlayOutcome::Unfinished;
  int moves = 0;
};
CopyRun PlayOn(game::LevelCopy& copy, const std::vector<Direction>& swipes, size_t from) {
  CopyRun run;
  for (size_t i = from; i < swipes.size(); ++i) {
    std::string error;
    EXPECT_TRUE(copy.Swipe(swipes[i], &error)) << "swipe " << i + 1 << ": " << error;
    run.boards.push_back(copy.Board());
  }
  run.outcome = copy.Outcome();
  run.moves = copy.Moves();
  return run;
}

TEST(LevelCopy, PlaysOnAsTheOriginalFromEveryTurnOfEveryLevel) {
  const app::BootOptions options = SharedOffline();
  auto listing = app::MakeWorld(options);
  const std::vector<app::CampaignLevel> levels = app::CampaignLevels(*listing);
  ASSERT_GE(levels.size(), 16u);
  for (const app::CampaignLevel& level : levels) {
    SCOPED_TRACE(level.path);
    const std::vector<Direction> swipes = level.Solution();
    auto world = app::MakeWorld(options);
    app::LevelPlayer player(*world);
    std::string error;
    ASSERT_TRUE(player.Start(level.number, error)) << error;
    // A copy before each turn; the original plays on after each.
    std::vector<std::unique_ptr<game::LevelCopy>> copies;
    std::vector<std::string> boards;
    for (Direction d : swipes) {
      copies.push_back(game::LevelCopy::OfCurrentLevel(*world, &error));
      ASSERT_TRUE(copies.back()) << error;
      EXPECT_EQ(copies.back()->Board(), player.Board());
      ASSERT_TRUE(player.Swipe(d, error)) << error;
      boards.push_back(player.Board());
    }
    ASSERT_EQ(player.Outcome(), app::LevelOutcome::Won);

    for (size_t k = 0; k < copies.size(); ++k) {
      SCOPED_TRACE("copied before turn " + std::to_string(k + 1));
      game::LevelCopy& copy = *copies[k];
      std::unique_ptr<game::LevelCopy> again = copy.Copy(&error);
      ASSERT_TRUE(again) << error;
      // A copy made in the world of a copy done with: one that played on a turn further.
      std::unique_ptr<game::LevelCopy> used = copy.Copy(&error);
      ASSERT_TRUE(used && used->Swipe(swipes[k], &error)) << error;
      std::unique_ptr<game::LevelCopy> inSpare = copy.Copy(&error, std::move(used));
      ASSERT_TRUE(inSpare) << error;
      for (const CopyRun& run : {PlayOn(copy, swipes, k), PlayOn(*again, swipes, k), PlayOn(*inSpare, swipes, k)}) {
        ASSERT_EQ(run.boards.size(), swipes.size() - k);
        for (size_t i = 0; i < run.boards.size(); ++i) EXPECT_EQ(run.boards[i], boards[k + i]) << "after turn " << k + i + 1;
        EXPECT_EQ(run.outcome, game::PlayOutcome::Won);
        EXPECT_EQ(run.moves, player.Moves());
      }
    }
  }
}

// A copy is made only while a swipe is waited for, and takes none once decided; the original
// is left as it was.
TEST(LevelCopy, RefusesWhatItCannotPlay) {
  const app::BootOptions options = SharedOffline();
  auto world = app::MakeWorld(options);
  std::string error;
  EXPECT_FALSE(game::LevelCopy::OfCurrentLevel(*world, &error));
  EXPECT_EQ(error, "no level stands");

  app::LevelPlayer player(*world);
  ASSERT_TRUE(player.Start(1, error)) << error;
  const std::string before = player.Board();
  auto copy = game::LevelCopy::OfCurrentLevel(*world, &error);
  ASSERT_TRUE(copy) << error;
  ASSERT_TRUE(copy->Swipe(Direction::W, &error)) << error;
  ASSERT_TRUE(copy->Swipe(Direction::N, &error)) << error;
  EXPECT_EQ(copy->Outcome(), game::PlayOutcome::Won);
  EXPECT_FALSE(copy->Swipe(Direction::N, &error));
  EXPECT_EQ(error, "the level is already won");
  EXPECT_FALSE(copy->Copy(&error));
  EXPECT_EQ(player.Board(), before);
  EXPECT_EQ(player.Moves(), 0);
}

}  // namespace level_copy_test
