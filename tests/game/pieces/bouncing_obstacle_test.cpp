#include <string>
#include <vector>

#include "ObstacleFixture.h"

namespace bouncing_obstacle_test {

using board_test::Near;
using board_test::SameRotation;
using game::BulletHandleMode;
using obstacle_test::Direction;
using obstacle_test::kFrame;
using obstacle_test::ObstacleTest;
using obstacle_test::Soldier;
using soldier_test::Phase;
using namespace game::DirectionExtensions;

class BouncingWallTest : public ObstacleTest {
 protected:
  void SetUp() override {
    ObstacleTest::SetUp();
    Floor({0, 0}, {4, 4});
  }
};

TEST_F(BouncingWallTest, ABulletTravellingTheWayTheWallFacesOrClockwiseNextToItHitsItsBack) {
  struct Case {
    Direction travel;
    const char* trigger;
  };
  // The wall faces N; the shooter stands on the side the bullet comes from.
  for (const Case& c : {Case{Direction::N, "HitBack"}, Case{Direction::E, "HitBack"}, Case{Direction::S, "Hit"},
                        Case{Direction::W, "Hit"}}) {
    SCOPED_TRACE(c.trigger + std::string(" travelling ") + std::to_string(static_cast<int>(c.travel)));
    Bouncer wall = MakeBouncingWall({2, 2}, Direction::N);
    Soldier shooter = Shooter(glm::ivec2(2, 2) - 2 * CoordVector(c.travel), "shooter", c.travel);
    Play(Phase::Shooting, shooter.piece, c.travel);
    EXPECT_EQ(wall.Played(), std::vector<std::string>{c.trigger});
    EXPECT_EQ(wall->Facing(), Direction::N);  // it does not rotate
    world.DestroyImmediate(&wall->GetObject());
    world.DestroyImmediate(&shooter->GetObject());
  }
}

TEST_F(BouncingWallTest, ARotatingWallTurnsAQuarterAfterTheHitAndTheShooterWaitsForIt) {
  // The bullet comes at its face and goes back along the row: the side rule of the old facing.
  Bouncer wall = MakeBouncingWall({2, 2}, Direction::W, true, BulletHandleMode::DeflectClockwise);
  Soldier shooter = Shooter({0, 2}, "shooter", Direction::E);
  const glm::quat ownRotation = wall->GetTransform().Rotation();

  int completed = 0;
  shooter->PlayShooting(Direction::E, [&] { ++completed; });
  ASSERT_TRUE(world.RunUntil([&] { return wall->InteractingWithBullet(); }, 120));
  // The bullet was deflected by the facing it met (W front: clockwise, now travelling S).
  EXPECT_EQ(bulletHits.Count(), 1u);
  EXPECT_EQ(wall->Facing(), Direction::W);
  int turnFrames = 0;
  while (wall->InteractingWithBullet() && turnFrames < 120) {
    world.Step(kFrame);
    ++turnFrames;
    if (wall->InteractingWithBullet()) {
      EXPECT_EQ(completed, 0) << "the shooter waits for the turn";
    }
  }
  EXPECT_NEAR(turnFrames, 30, 2);  // rotationDuration 0.5 s
  EXPECT_EQ(wall->Facing(), Direction::N);
  EXPECT_TRUE(SameRotation(wall.pivot->GetTransform().Rotation(), Rotation(Direction::N)));
  EXPECT_TRUE(SameRotation(wall->GetTransform().Rotation(), ownRotation));  // only the pivot turned
  ASSERT_TRUE(world.RunUntil([&] { return completed > 0; }, 60));
  EXPECT_EQ(wall.Played(), std::vector<std::string>{"Hit"});
}

TEST_F(BouncingWallTest, ASecondHitDuringTheTurnEndsItOnlyOneQuarterFurther) {
  Bouncer wall = MakeBouncingWall({2, 2}, Direction::N, true, BulletHandleMode::Block);
  // Two shots in the same frame; the nearer one (from the west) arrives first, the other (from
  // the north) while the wall turns.
  Soldier near = Shooter({1, 2}, "near", Direction::E);
  Soldier far = Shooter({2, 4}, "far", Direction::S);
  far.shooting->stepDuration = 0.1f;
  near.shooting->stepDuration = 0.1f;
  far.shooting->shootDelay = 0.2f;
  far.shooting->animationDuration = 0.0f;
  Play(Phase::Shooting, {{near.piece, Direction::E}, {far.piece, Direction::S}});
  EXPECT_EQ(wall.Played(), (std::vector<std::string>{"HitBack", "Hit"}));
  EXPECT_EQ(wall->Facing(), Direction::E);
  EXPECT_TRUE(SameRotation(wall.pivot->GetTransform().Rotation(), Rotation(Direction::E)));
  EXPECT_FALSE(wall->InteractingWithBullet());
}

}  // namespace bouncing_obstacle_test
