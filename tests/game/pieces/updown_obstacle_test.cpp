#include <string>
#include <vector>

#include "ObstacleFixture.h"
#include "engine/core/Scene.h"

namespace updown_obstacle_test {

using board_test::Near;
using game::ActiveObstaclePiece;
using game::UpDownWall;
using obstacle_test::AllSides;
using obstacle_test::Direction;
using obstacle_test::kFrame;
using obstacle_test::ObstacleTest;
using obstacle_test::Soldier;
using soldier_test::Phase;

class UpDownWallTest : public ObstacleTest {
 protected:
  engine::Object* block = nullptr;
  int moves = 0;

  UpDownWall* MakeWall(glm::ivec2 coords, bool startUp) {
    auto* wall = Obstacle<UpDownWall>(coords, "updown", Direction::N, &block);
    AllSides(wall, game::BulletHandleMode::Block);
    wall->startUp = startUp;
    wall->wall = block;
    wall->moveDuration = 0.5f;
    wall->onMove.AddListener([this] { ++moves; });
    SwitchOn(wall);
    world.Step(kFrame);  // Start
    return wall;
  }
};

TEST_F(UpDownWallTest, SinksAndRisesOnAlternateTurnsAndBulletsPassWhileItIsDown) {
  Floor({0, 0}, {2, 0});
  Soldier shooter = Shooter({0, 0}, "shooter", Direction::E);
  Soldier target = MakeSoldier({2, 0}, "target", Direction::W, {enemy, 2});
  UpDownWall* wall = MakeWall({1, 0}, true);
  EXPECT_TRUE(wall->IsUp());
  EXPECT_FALSE(wall->IgnoreAllBullets());
  EXPECT_TRUE(Near(block->GetTransform().LocalPosition(), {0, 0, 0}));

  // Up: the wall blocks the shot.
  Play(Phase::Shooting, shooter.piece, Direction::E);
  EXPECT_EQ(target->CurrentHealth(), 2);

  // First obstacle turn: it sinks over moveDuration, blocking until it is down.
  int completed = 0;
  wall->PlayBehaviour([&] { ++completed; });
  EXPECT_TRUE(wall->Executing());
  EXPECT_EQ(moves, 1);
  world.RunFrames(15);
  EXPECT_FALSE(wall->IgnoreAllBullets());
  EXPECT_LT(block->GetTransform().LocalPosition().y, 0.0f);
  EXPECT_GT(block->GetTransform().LocalPosition().y, -1.5f);
  ASSERT_TRUE(world.RunUntil([&] { return completed > 0; }, 60));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(wall->Executing());
  EXPECT_FALSE(wall->IsUp());
  EXPECT_TRUE(wall->IgnoreAllBullets());
  EXPECT_TRUE(Near(block->GetTransform().LocalPosition(), {0, -1.5f, 0}));

  // Down: the shot flies over it into the target.
  Play(Phase::Shooting, shooter.piece, Direction::E);
  EXPECT_EQ(target->CurrentHealth(), 1);

  // Second obstacle turn: it rises, still letting bullets pass until it is up.
  const int frames = ObstacleTurn(wall);
  EXPECT_NEAR(frames, 31, 2);
  EXPECT_EQ(moves, 2);
  EXPECT_TRUE(wall->IsUp());
  EXPECT_FALSE(wall->IgnoreAllBullets());
  EXPECT_TRUE(Near(block->GetTransform().LocalPosition(), {0, 0, 0}));
  Play(Phase::Shooting, shooter.piece, Direction::E);
  EXPECT_EQ(target->CurrentHealth(), 1);
}

TEST_F(UpDownWallTest, AWallThatStartsDownLetsBulletsPassFromTheStart) {
  Floor({0, 0}, {0, 0});
  UpDownWall* wall = MakeWall({0, 0}, false);
  EXPECT_FALSE(wall->IsUp());
  EXPECT_TRUE(wall->IgnoreAllBullets());
  EXPECT_TRUE(Near(block->GetTransform().LocalPosition(), {0, -1.5f, 0}));
}

// A turn completes exactly once whatever the obstacle's state.
class ActiveObstacleTest : public ObstacleTest {};

TEST_F(ActiveObstacleTest, ATurnCompletesOnceAlsoWhenItCannotPlay) {
  Floor({0, 0}, {1, 0});
  // The base has no routine of its own: its turn costs one frame.
  auto* plain = Obstacle<ActiveObstaclePiece>({0, 0}, "plain", Direction::N);
  SwitchOn(plain);
  EXPECT_EQ(ObstacleTurn(plain), 1);

  // Disabled, or switched off, it completes at once.
  int completed = 0;
  plain->SetEnabled(false);
  plain->PlayBehaviour([&] { ++completed; });
  EXPECT_EQ(completed, 1);
  plain->SetEnabled(true);
  plain->GetObject().SetActive(false);
  plain->PlayBehaviour([&] { ++completed; });
  EXPECT_EQ(completed, 2);
  plain->GetObject().SetActive(true);

  // Already executing: the second call completes at once, the first when its move ends.
  auto* wall = Obstacle<UpDownWall>({1, 0}, "updown", Direction::N);
  SwitchOn(wall);
  world.Step(kFrame);
  int first = 0, second = 0;
  wall->PlayBehaviour([&] { ++first; });
  wall->PlayBehaviour([&] { ++second; });
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  world.RunFrames(40);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(ActiveObstacleTest, AnObstacleSwitchedOffMidTurnStillCompletesItsTurn) {
  Floor({0, 0}, {0, 0});
  auto* wall = Obstacle<UpDownWall>({0, 0}, "updown", Direction::N);
  SwitchOn(wall);
  world.Step(kFrame);
  int completed = 0;
  wall->PlayBehaviour([&] { ++completed; });
  world.RunFrames(5);
  wall->GetObject().SetActive(false);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(wall->Executing());
  world.RunFrames(40);
  EXPECT_EQ(completed, 1);

  // Switched on again it plays its next turn normally.
  wall->GetObject().SetActive(true);
  ObstacleTurn(wall);
}

TEST_F(ActiveObstacleTest, ATurnCutShortByItsLevelGoingIsNotReported) {
  // The waiting turn goes with the level, so nothing may call back into it.
  Floor({0, 0}, {0, 0});
  engine::Object* level = world.CreateObject("Level");
  auto* wall = Obstacle<UpDownWall>({0, 0}, "updown", Direction::N);
  wall->GetObject().SetParent(level);
  SwitchOn(wall);
  world.Step(kFrame);
  int completed = 0;
  wall->PlayBehaviour([&] { ++completed; });
  world.RunFrames(5);
  level->SetActive(false);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(wall->Executing());
}

}  // namespace updown_obstacle_test
