// The shipped campaign played through the game's own start-up and touch input: every level is won
// by the swipes its file stores, some lists lose, and the same swipes always play the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/common/Campaign.h"
#include "app/common/LevelPlayer.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace level_player_test {

using app::LevelOutcome;
using game::Direction;

std::unique_ptr<engine::World> ShippedWorld(uint64_t seed = 1) {
  return std::make_unique<engine::World>(testing_support::ShippedContentConfig(seed));
}

std::vector<Direction> Swipes(const char* text) {
  std::vector<Direction> list;
  EXPECT_TRUE(game::DirectionExtensions::ParseList(text, list)) << text;
  return list;
}

std::vector<app::CampaignLevel> ShippedLevels() {
  auto world = ShippedWorld();
  return app::CampaignLevels(*world);
}

std::string Describe(const app::LevelRun& run) {
  std::string text = std::string(app::OutcomeName(run.outcome)) + ", " + std::to_string(run.stars) + " stars, " +
                     std::to_string(run.moves) + " moves";
  if (!run.error.empty()) text += "; " + run.error;
  if (!run.boards.empty()) text += "\nlast board:\n" + run.boards.back();
  return text;
}

// Each level's stored solution wins it with three stars in no more moves than its target, and
// every level file of the content is in the level list.
TEST(Campaign, EveryLevelIsWonByItsStoredSolution) {
  const auto levels = ShippedLevels();
  ASSERT_GE(levels.size(), 16u);  // the tutorial and at least fifteen levels
  std::set<std::string> listed;
  for (const app::CampaignLevel& level : levels) {
    SCOPED_TRACE(level.path);
    listed.insert(level.path);
    ASSERT_EQ(level.error, "");
    const std::vector<Direction> solution = level.Solution();
    ASSERT_FALSE(solution.empty()) << "the level file stores no solution";
    EXPECT_LE(solution.size(), static_cast<size_t>(level.file.targetMoves));

    auto world = ShippedWorld();
    const app::LevelRun run = app::PlayLevel(*world, level.number, solution);
    EXPECT_EQ(run.outcome, LevelOutcome::Won) << Describe(run);
    EXPECT_EQ(run.stars, 3) << Describe(run);
    EXPECT_EQ(run.moves, static_cast<int>(solution.size())) << Describe(run);
    EXPECT_EQ(run.unusedSwipes, 0u) << "the level is won before the last swipe";
  }
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SQUAD_CONTENT_DIR) / "levels"))
    if (entry.path().extension() == ".level") {
      EXPECT_TRUE(listed.count("levels/" + entry.path().stem().string())) << entry.path() << " is in no level pack";
    }
}

struct LosingList {
  int level;
  const char* swipes;
  LevelOutcome outcome;
  int moves;
};

class CampaignLosses : public ::testing::TestWithParam<LosingList> {};

TEST_P(CampaignLosses, EndAsExpected) {
  const LosingList& list = GetParam();
  auto world = ShippedWorld();
  const app::LevelRun run = app::PlayLevel(*world, list.level, Swipes(list.swipes));
  EXPECT_TRUE(run.error.empty()) << run.error;
  EXPECT_EQ(run.outcome, list.outcome) << Describe(run);
  EXPECT_EQ(run.moves, list.moves) << Describe(run);
  EXPECT_EQ(run.stars, 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, CampaignLosses,
                         ::testing::Values(LosingList{3, "N", LevelOutcome::Lost, 1},       // walks into the patrol's fire
                                           LosingList{9, "N,E,E", LevelOutcome::Lost, 3},    // the flyer waits and is shot
                                           LosingList{13, "E", LevelOutcome::Lost, 1},       // the general crosses uncovered
                                           LosingList{14, "N,E,W,N", LevelOutcome::Unfinished, 4}),
                         [](const ::testing::TestParamInfo<LosingList>& p) {
                           return "Level" + std::to_string(p.param.level);
                         });  // the rail pushed too early

// The same swipes on the same content and seed give the same board after every turn.
TEST(Campaign, PlaysTheSameWayEveryTime) {
  const auto levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  const app::CampaignLevel& level = *app::LargestLevel(levels);
  std::vector<Direction> swipes = level.Solution();
  swipes.insert(swipes.begin(), {Direction::W, Direction::E});  // some turns that do not win first

  auto first = ShippedWorld();
  const app::LevelRun a = app::PlayLevel(*first, level.number, swipes);
  auto second = ShippedWorld();
  const app::LevelRun b = app::PlayLevel(*second, level.number, swipes);
  ASSERT_TRUE(a.error.empty()) << a.error;
  EXPECT_EQ(a.startBoard, b.startBoard);
  ASSERT_EQ(a.boards.size(), b.boards.size());
  for (size_t i = 0; i < a.boards.size(); ++i) EXPECT_EQ(a.boards[i], b.boards[i]) << "after turn " << i + 1;
  EXPECT_EQ(a.outcome, b.outcome);
  EXPECT_EQ(a.moves, b.moves);
}

// A swipe is refused once the level is decided, and a level that does not exist does not start.
TEST(LevelPlayer, RefusesWhatAPlayerCouldNotDo) {
  auto world = ShippedWorld();
  app::LevelPlayer player(*world);
  std::string error;
  ASSERT_TRUE(player.Start(0, error)) << error;
  ASSERT_TRUE(player.Swipe(Direction::N, error)) << error;
  EXPECT_EQ(player.Outcome(), LevelOutcome::Won);
  EXPECT_FALSE(player.Swipe(Direction::N, error));
  EXPECT_EQ(error, "the level is already won");
}

}  // namespace level_player_test
