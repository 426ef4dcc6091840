/*
 * Shoots at a wooden box, or kills it directly, and checks what breaking it leaves behind. The
 * fixture gives the box a counting drop action and an effect pool, so a test can tell a box that
 * broke with its drop from one that broke without it. The saved state ties in here: it decides
 * whether a drop is still to come.
 */
#include <string>
#include <vector>

#include "ObstacleFixture.h"

namespace box_obstacle_test {

using board_test::Near;
using game::BulletHandleMode;
using game::WoodenBox;
using obstacle_test::AllSides;
using obstacle_test::Direction;
using obstacle_test::ObstacleTest;
using obstacle_test::Soldier;
using soldier_test::CountingPointAction;
using soldier_test::Phase;

class WoodenBoxTest : public ObstacleTest {
 protected:
  // Filled in by MakeBox through the out parameter, so it refers to the box made last.
  engine::Object* geometry = nullptr;
  CountingPointAction* drop = world.Assets().Create<CountingPointAction>("actions/drop");
  Vorlund::VL_PoolObject* breakPool = EffectPool("boxBreak");

  WoodenBox* MakeBox(glm::ivec2 coords, BulletHandleMode every = BulletHandleMode::TakeHit) {
    auto* box = Obstacle<WoodenBox>(coords, "box", Direction::N, &geometry);
    AllSides(box, every);
    box->geometry = geometry;
    // The null second entry puts an empty slot in the list that a breaking box works from.
    box->onDestroyActions = {drop, nullptr};
    box->breakPool = breakPool;
    // Switched on last, so that the sides, geometry, actions and pool are in place by the time the
    // box becomes active.
    SwitchOn(box);
    return box;
  }
};

TEST_F(WoodenBoxTest, ABulletBreaksTheBoxOnceAndALaterBulletFliesThroughTheFreedCell) {
  Floor({0, 0}, {2, 0});
  Soldier shooter = Shooter({0, 0}, "shooter", Direction::E);
  Soldier target = MakeSoldier({2, 0}, "target", Direction::W, {enemy, 2});
  WoodenBox* box = MakeBox({1, 0});
  EXPECT_TRUE(box->IsAlive());

  Play(Phase::Shooting, shooter.piece, Direction::E);
  EXPECT_FALSE(box->IsAlive());
  // The link is cleared from both ends: the cell no longer names the box and the box no longer
  // names the cell.
  EXPECT_EQ(At({1, 0})->Occupant(), nullptr);
  EXPECT_EQ(box->Cell(), nullptr);
  EXPECT_FALSE(geometry->ActiveSelf());
  ASSERT_EQ(drop->points.size(), 1u);
  EXPECT_TRUE(Near(drop->points[0], {1, 0, 0}));
  EXPECT_FALSE(box->CanDrop());
  ASSERT_EQ(breakPool->ActiveObjects().size(), 1u);
  EXPECT_TRUE(Near(breakPool->ActiveObjects()[0]->GetTransform().Position(), {1, 0, 0}));
  // Still at its full 2, so the first bullet was used up by the box.
  EXPECT_EQ(target->CurrentHealth(), 2);

  // The next bullet meets nothing in the box's cell and hits the soldier behind it.
  Play(Phase::Shooting, shooter.piece, Direction::E);
  EXPECT_EQ(target->CurrentHealth(), 1);
  // A broken box broken again (a flyer, a rail wall) gives nothing more.
  box->Kill(Direction::E);
  EXPECT_EQ(drop->points.size(), 1u);
  EXPECT_EQ(breakPool->ActiveObjects().size(), 1u);
}

TEST_F(WoodenBoxTest, OnlyASideThatTakesHitsBreaksIt) {
  Floor({0, 0}, {1, 0});
  Soldier shooter = Shooter({0, 0}, "shooter", Direction::E);
  WoodenBox* box = MakeBox({1, 0}, BulletHandleMode::Block);
  Play(Phase::Shooting, shooter.piece, Direction::E);
  EXPECT_TRUE(box->IsAlive());
  EXPECT_EQ(At({1, 0})->Occupant(), box);
  EXPECT_TRUE(drop->points.empty());
}

TEST_F(WoodenBoxTest, ASavedBoxThatGaveItsDropBreaksWithoutOne) {
  Floor({0, 0}, {0, 0});
  WoodenBox* box = MakeBox({0, 0});
  // "1" stands for a drop still to give and "0" for one already given.
  EXPECT_EQ(box->GetSaveString(), "1");
  for (const char* saved : {"0", "x", ""}) {
    SCOPED_TRACE(saved);
    box->LoadSaveString(saved);
    EXPECT_FALSE(box->CanDrop());
    EXPECT_EQ(box->GetSaveString(), "0");
  }
  box->Kill(Direction::N);
  EXPECT_FALSE(box->IsAlive());
  EXPECT_TRUE(drop->points.empty());
  EXPECT_EQ(breakPool->ActiveObjects().size(), 1u);  // the look still breaks
}

}  // namespace box_obstacle_test
