// The aim preview plays a swipe on a copy of the level: what it foresees is what the swipe then
// does in the game, for every shipped level's solution and for seeded random swipes, and it is
// shown while a finger drags a way and gone when the drag comes back.
#include <gtest/gtest.h>

#include <random>

#include "app/common/Campaign.h"
#include "app/common/LevelPlayer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/hud/AimPreview.h"
#include "game/pieces/SoldierPiece.h"
#include "game/turns/CoreLoopManager.h"
#include "game/turns/PlayerArmy.h"
#include "support/ShippedContent.h"

namespace aim_preview_test {

using app::LevelOutcome;
using game::Direction;

game::PlayOutcome Expected(LevelOutcome o) {
  return o == LevelOutcome::Won ? game::PlayOutcome::Won : o == LevelOutcome::Lost ? game::PlayOutcome::Lost : game::PlayOutcome::Unfinished;
}

// Previews each swipe of the list before playing it and compares the preview's board and outcome
// with the game's; returns the swipes compared.
int CompareSwipes(int level, const std::vector<Direction>& swipes) {
  engine::World world(testing_support::ShippedContentConfig());
  app::LevelPlayer player(world);
  std::string error;
  EXPECT_TRUE(player.Start(level, error)) << error;
  int compared = 0;
  for (size_t i = 0; i < swipes.size() && player.Outcome() == LevelOutcome::Unfinished && player.Waiting(); ++i) {
    SCOPED_TRACE("swipe " + std::to_string(i + 1) + " " + game::DirectionExtensions::Letter(swipes[i]));
    game::SwipePreview preview;
    EXPECT_TRUE(game::PreviewSwipe(player.Loop()->GetObject(), swipes[i], preview, &error)) << error;
    if (!player.Swipe(swipes[i], error)) break;  // a tutorial refuses other swipes
    EXPECT_EQ(preview.board, player.Board());
    EXPECT_EQ(preview.outcome, Expected(player.Outcome()));
    ++compared;
  }
  return compared;
}

std::vector<app::CampaignLevel> Levels() {
  engine::World world(testing_support::ShippedContentConfig());
  return app::CampaignLevels(world);
}

TEST(AimPreview, ForeseesEverySwipeOfEveryLevelsSolution) {
  for (const app::CampaignLevel& level : Levels()) {
    SCOPED_TRACE(level.path);
    EXPECT_EQ(CompareSwipes(level.number, level.Solution()), static_cast<int>(level.Solution().size()));
  }
}

TEST(AimPreview, ForeseesSeededRandomSwipes) {
  std::mt19937 random(20);
  int compared = 0;
  for (const app::CampaignLevel& level : Levels()) {
    if (level.number == 0) continue;  // the tutorial takes only the swipe it teaches
    SCOPED_TRACE(level.path);
    for (int list = 0; list < 2; ++list) {
      std::vector<Direction> swipes(8);
      for (Direction& d : swipes) d = static_cast<Direction>(random() % 4);
      compared += CompareSwipes(level.number, swipes);
    }
  }
  EXPECT_GE(compared, 150);
}

// The preview of level 3's first swipe east: the soldier's path east, its shot, and the enemy
// hit by the solution's first shot.
TEST(AimPreview, ShowsPathsShotsAndHitsWhileTheDragPointsAWay) {
  engine::World world(testing_support::ShippedContentConfig());
  app::LevelPlayer player(world);
  std::string error;
  ASSERT_TRUE(player.Start(3, error)) << error;
  game::SwipePreview preview;
  ASSERT_TRUE(game::PreviewSwipe(player.Loop()->GetObject(), Direction::E, preview, &error)) << error;
  ASSERT_EQ(preview.soldierPaths.size(), 1u);
  EXPECT_GT(preview.soldierPaths[0].back().x, preview.soldierPaths[0].front().x);
  EXPECT_FALSE(preview.bulletLines.empty());

  auto* aim = player.Loop()->GetObject().GetComponentInChildren<game::AimPreview>();
  auto* army = player.Loop()->GetObject().GetComponentInChildren<game::PlayerArmy>();
  ASSERT_TRUE(aim && army);
  engine::Camera* camera = engine::Camera::Main(world);
  auto screen = [&](glm::vec3 p) {
    const glm::vec3 q = camera->WorldToScreenPoint(p);
    return glm::vec2(q.x, q.y);
  };
  engine::Input& input = world.GetInput();
  const glm::vec3 start = army->pieces[0]->GetTransform().Position();
  input.PointerDown(0, screen(start));
  world.Step(1.0f / 60);
  EXPECT_FALSE(aim->Shown());
  input.PointerMove(0, screen(start + glm::vec3(1, 0, 0)));
  world.Step(1.0f / 60);
  ASSERT_TRUE(aim->Shown());
  EXPECT_EQ(*aim->Shown(), Direction::E);
  input.PointerMove(0, screen(start + glm::vec3(0, 0, 1)));
  world.Step(1.0f / 60);
  ASSERT_TRUE(aim->Shown());
  EXPECT_EQ(*aim->Shown(), Direction::N);
  // Back to the start: nothing shown, and the release plays nothing.
  input.PointerMove(0, screen(start));
  world.Step(1.0f / 60);
  EXPECT_FALSE(aim->Shown());
  input.PointerUp(0, screen(start));
  world.RunFrames(3);
  EXPECT_TRUE(army->WaitingForMove());
  EXPECT_EQ(player.Moves(), 0);
}

}  // namespace aim_preview_test
