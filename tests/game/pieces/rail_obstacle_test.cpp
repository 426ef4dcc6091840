/*
 * Checks a wall that rides on rails laid along a path of directions: what sets it moving, how it
 * travels and what it does to things in its way. The fixture builds the rail from track templates,
 * a block and its wheels; the track is laid in the first frame the world runs, so tests step once
 * before looking at it. A slide starts from a bullet or from the rail's own switches, and
 * InteractingWithBullet stays true until it is over, which is what the tests wait on and count
 * frames by.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ObstacleFixture.h"

namespace rail_obstacle_test {

using board_test::Near;
using board_test::SameRotation;
using game::BulletHandleMode;
using game::RailWall;
using obstacle_test::AllSides;
using obstacle_test::Direction;
using obstacle_test::kFrame;
using obstacle_test::ObstacleTest;
using obstacle_test::Soldier;
using soldier_test::Phase;
using namespace game::DirectionExtensions;

class RailWallTest : public ObstacleTest {
 protected:
  engine::Object* block = nullptr;
  engine::Object* wheels = nullptr;
  // The templates are made in member initialisers, before a test body runs, and are shared by the
  // rails of that test.
  engine::Template* straight = RailPiece("straight");
  engine::Template* left = RailPiece("left");
  engine::Template* right = RailPiece("right");

  // The root takes the given name, so a laid piece called "left(Clone)" tells which template it
  // came from.
  engine::Template* RailPiece(const std::string& name) {
    auto* t = world.Assets().Create<engine::Template>("templates/rail-" + name);
    t->CreateRoot(world, name);
    return t;
  }

  // The path must not be empty, since its first direction sets the facing. The block and wheels
  // members are overwritten by each call and so refer to the latest rail.
  RailWall* MakeRail(glm::ivec2 coords, std::vector<Direction> path) {
    auto* rail = Obstacle<RailWall>(coords, "rail", path.front(), &block);
    AllSides(rail, BulletHandleMode::Block);
    block->GetTransform().SetRotation(Rotation(path.front()));
    wheels = world.CreateObject("Wheels", block);
    rail->wall = block;
    rail->wheels = wheels;
    rail->wheelsRotationSpeed = 90;
    // 0.8 s a cell is 48 frames, the figure behind the frame counts in the tests.
    rail->unitTravelTime = 0.8f;
    // Moved only after both uses of path.front() above, as the local path has nothing dependable
    // in it afterwards.
    rail->path = std::move(path);
    rail->straightRailPrefab = straight;
    rail->leftRailPrefab = left;
    rail->rightRailPrefab = right;
    SwitchOn(rail);
    return rail;
  }
};

TEST_F(RailWallTest, APushAlongTheAxisSlidesToTheEndCrushingASoldierAndStoppingABullet) {
  Floor({-1, -1}, {4, 0});
  // Stands west of the rail and fires east, along the path, so its hit is a push.
  Soldier pusher = Shooter({-1, 0}, "pusher", Direction::E);
  Soldier victim = MakeSoldier({2, 0}, "victim", Direction::N, {enemy, 3});
  // A slow bullet crossing the rail at its far end while the block gets there.
  Soldier crossing = Shooter({3, -1}, "crossing", Direction::N);
  crossing.shooting->stepDuration = 2.0f;
  Soldier behind = MakeSoldier({3, 1}, "behind", Direction::S, {enemy, 1});
  (void)behind;
  RailWall* rail = MakeRail({0, 0}, {Direction::E, Direction::E, Direction::E});
  world.Step(kFrame);  // Start: finds the shooters, lays the rail
  // Three steps touch four cells, {0, 0} to {3, 0}, with a piece of track on each.
  ASSERT_EQ(rail->Rails().size(), 4u);

  int pusherDone = 0, crossingDone = 0;
  pusher->PlayShooting(Direction::E, [&] { ++pusherDone; });
  crossing->PlayShooting(Direction::N, [&] { ++crossingDone; });
  ASSERT_TRUE(world.RunUntil([&] { return rail->InteractingWithBullet(); }, 60));
  // A hit in the path's own direction gives 1; a hit that does not push leaves 0.
  EXPECT_EQ(rail->Forward(), 1);
  std::vector<float> xs;
  int frames = 0;
  while (rail->InteractingWithBullet() && frames < 600) {
    world.Step(kFrame);
    ++frames;
    xs.push_back(block->GetTransform().Position().x);
    if (rail->InteractingWithBullet()) {
      EXPECT_EQ(pusherDone, 0) << "the pusher waits for the slide";
    }
  }
  // Half a cell, two cells, half a cell: three cells at 0.8 s each.
  EXPECT_NEAR(frames, 144, 3);
  // The slide is made of several stretches, and the block must not jump back where they join. The
  // small margin is for rounding.
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1] - 1e-5f);
  EXPECT_TRUE(Near(block->GetTransform().Position(), {3, 0, 0}));
  // CurrentStep counts steps travelled, so at the end it equals the length of the path.
  EXPECT_EQ(rail->CurrentStep(), 3);
  EXPECT_TRUE(rail->IsEnd());
  EXPECT_EQ(At({3, 0})->Occupant(), rail);
  EXPECT_EQ(rail->Cell(), At({3, 0}));
  // The block takes its occupancy along and leaves the cells it has passed free.
  for (int x = 0; x < 3; ++x) EXPECT_EQ(At({x, 0})->Occupant(), nullptr) << x;

  // The soldier in its way was crushed, from the west.
  EXPECT_FALSE(victim->IsAlive());
  EXPECT_EQ(kills.values, std::vector<std::string>{"victim"});
  // The crossing bullet was stopped in the rail's last cell: the soldier behind is untouched.
  ASSERT_TRUE(world.RunUntil([&] { return pusherDone > 0 && crossingDone > 0; }, 300));
  EXPECT_TRUE(behind->IsAlive());
  EXPECT_EQ(behind->CurrentHealth(), 1);
  ASSERT_FALSE(explosions.values.empty());
  // The crossing bullet runs north in column 3, so x is exact while z may lie anywhere in the
  // cell.
  EXPECT_NEAR(explosions.values.back().x, 3.0f, 1e-4f);
  EXPECT_NEAR(explosions.values.back().z, 0.0f, 0.5f);

  // Pushed again towards the end it stands at, it stays put.
  Play(Phase::Shooting, pusher.piece, Direction::E);
  EXPECT_FALSE(rail->InteractingWithBullet());
  EXPECT_EQ(rail->CurrentStep(), 3);
}

TEST_F(RailWallTest, ACornerIsAQuarterArcThatTurnsTheWall) {
  Floor({0, 0}, {1, 1});
  // One step east to {1, 0}, then one north to {1, 1}, so the corner lies in the middle cell.
  RailWall* rail = MakeRail({0, 0}, {Direction::E, Direction::N});
  world.Step(kFrame);
  // Straight, a left turn, straight; each along its step of the rail.
  ASSERT_EQ(rail->Rails().size(), 3u);
  const std::vector<engine::Object*> pieces{rail->Rails()[0].Get(), rail->Rails()[1].Get(), rail->Rails()[2].Get()};
  EXPECT_EQ(pieces[0]->Name(), "straight(Clone)");
  // Turning from east to north is a turn to the left, which picks the left template.
  EXPECT_EQ(pieces[1]->Name(), "left(Clone)");
  EXPECT_EQ(pieces[2]->Name(), "straight(Clone)");
  EXPECT_TRUE(Near(pieces[1]->GetTransform().Position(), {1, 0, 0}));
  EXPECT_TRUE(Near(pieces[2]->GetTransform().Position(), {1, 0, 1}));
  EXPECT_TRUE(SameRotation(pieces[2]->GetTransform().Rotation(), Rotation(Direction::N)));
  EXPECT_EQ(pieces[0]->Parent(), &rail->GetObject());

  // Pushed from the editor switch, the block runs round the corner's inner point.
  rail->MOVE_FORWARD = true;
  // The block enters the corner cell at (0.5, 0, 0) and leaves it at (1, 0, 0.5). Both are half a
  // cell from this point, the centre of the arc.
  const glm::vec3 inner(0.5f, 0, 0.5f);
  bool onArc = false;
  int frames = 0;
  world.Step(kFrame);
  ASSERT_TRUE(rail->InteractingWithBullet());
  // The switch resets itself once read, so one setting gives one slide.
  EXPECT_FALSE(rail->MOVE_FORWARD);
  while (rail->InteractingWithBullet() && frames < 600) {
    world.Step(kFrame);
    ++frames;
    const glm::vec3 p = block->GetTransform().Position();
    // On the way in z is 0 and on the way out it is above 0.5, so these bounds pick frames on the
    // arc and keep clear of its ends.
    if (p.x > 0.55f && p.z > 0.05f && p.z < 0.45f) {
      onArc = true;
      EXPECT_NEAR(glm::length(p - inner), 0.5f, 1e-3f);
    }
  }
  // Without this the radius check could pass by never having run.
  EXPECT_TRUE(onArc);
  EXPECT_EQ(rail->Facing(), Direction::N);
  EXPECT_TRUE(SameRotation(block->GetTransform().Rotation(), Rotation(Direction::N)));
  EXPECT_TRUE(Near(block->GetTransform().Position(), {1, 0, 1}));
  EXPECT_EQ(At({1, 1})->Occupant(), rail);
  // The arc is shorter than a cell: half, a quarter arc, half.
  EXPECT_NEAR(frames, static_cast<int>(std::lround((0.4 + 0.8 * 0.7853982 + 0.4) * 60)), 3);

  // Back again, round the same corner.
  rail->MOVE_BACKWARD = true;
  // The rail needs a frame to pick up the switch; the wait below could otherwise find it still at
  // rest and end at once.
  world.Step(kFrame);
  ASSERT_TRUE(world.RunUntil([&] { return !rail->InteractingWithBullet(); }, 600));
  EXPECT_EQ(rail->CurrentStep(), 0);
  // Going back, the wall faces along the path's first step and not west, the way it travelled.
  EXPECT_EQ(rail->Facing(), Direction::E);
  EXPECT_TRUE(SameRotation(block->GetTransform().Rotation(), Rotation(Direction::E)));
  EXPECT_TRUE(Near(block->GetTransform().Position(), {0, 0, 0}));
  EXPECT_EQ(At({0, 0})->Occupant(), rail);
  EXPECT_EQ(At({1, 1})->Occupant(), nullptr);
}

TEST_F(RailWallTest, AHitAcrossTheAxisDoesNotPush) {
  Floor({0, -1}, {2, 0});
  Soldier shooter = Shooter({0, -1}, "shooter", Direction::N);
  RailWall* rail = MakeRail({0, 0}, {Direction::E, Direction::E});
  world.Step(kFrame);
  // A shot lasts until the slide it causes is over, so a push would already show in the step and
  // position below.
  Play(Phase::Shooting, shooter.piece, Direction::N);
  EXPECT_EQ(rail->Forward(), 0);
  EXPECT_EQ(rail->CurrentStep(), 0);
  EXPECT_TRUE(Near(block->GetTransform().Position(), {0, 0, 0}));
}

}  // namespace rail_obstacle_test
