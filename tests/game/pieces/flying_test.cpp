/*
 * Flies a soldier across small floors and checks where it comes down, what it kills and which
 * cells it reports on the way. A flight gives up its start cell, stays at a fixed height over
 * holes, may be turned by a bouncing wall and takes a cell again only on landing. Some tests
 * change the way ahead in mid-flight, since the flyer has to answer to the board as it is on
 * arrival, not as it was at take-off. The last test puts the same rules to the destination
 * queries, which move nothing.
 */
#include <string>
#include <vector>

#include "ObstacleFixture.h"

namespace flying_test {

using board_test::Near;
using board_test::SameRotation;
using game::BulletHandleMode;
using game::FlyingMovement;
using obstacle_test::AllSides;
using obstacle_test::Direction;
using obstacle_test::kFrame;
using obstacle_test::ObstacleTest;
using obstacle_test::Soldier;
using soldier_test::Phase;
using namespace game::DirectionExtensions;

class FlyingTest : public ObstacleTest {
 protected:
  // The movement component of the flyer made last; MakeFlyer writes it through the out parameter.
  FlyingMovement* flying = nullptr;
  // Both counters add up over all flyers a test makes, as does the list of bumps.
  int takeOffs = 0;
  int landings = 0;
  engine::EventChannel<glm::vec3>* bump = world.Assets().Create<engine::EventChannel<glm::vec3>>("channels/bump");
  std::vector<glm::vec3> bumps;

  void SetUp() override {
    ObstacleTest::SetUp();
    bump->Register(this, nullptr, [this](const glm::vec3& p) { bumps.push_back(p); });
  }
  // Makes a flyer on the player's side and hooks its events to the counters above. It faces N
  // unless told otherwise, so in a flight to the east the model's rotation and the piece's facing
  // can be told apart.
  Soldier Flyer(glm::ivec2 coords, Direction facing = Direction::N) {
    Soldier s = MakeFlyer(coords, "flyer", facing, player, &flying);
    flying->onTakeOff.AddListener([this] { ++takeOffs; });
    flying->onLanding.AddListener([this] { ++landings; });
    flying->onBumpEvent = bump;
    return s;
  }
};

TEST_F(FlyingTest, AFlyerKillsAnEnemyThreeCellsAwayThreeQuartersIntoItsCellAndLandsThere) {
  Floor({0, 0}, {4, 0});
  Soldier flyer = Flyer({0, 0});
  Soldier target = MakeSoldier({3, 0}, "target", Direction::W, {enemy, 1});
  // -1 lies outside the ranges checked below, so a kill that is never reported fails the test.
  float flyerXAtKill = -1, flyerYAtKill = -1;
  // The position is taken inside the callback, at the moment of the kill; after the step the flyer
  // may already be elsewhere.
  killedChannel->Register(this, this, [&](const engine::Handle<engine::Object>&) {
    flyerXAtKill = flyer.Position().x;
    flyerYAtKill = flyer.Position().y;
  });
  float highest = 0;
  int completed = 0;
  flyer->PlayMovement(Direction::E, [&] { ++completed; });
  // Checked before any frame has run: the cell is given up by the PlayMovement call itself.
  EXPECT_EQ(At({0, 0})->Occupant(), nullptr);  // it owns no cell in the air
  while (completed == 0 && world.GetTime().frameCount < 600) {
    world.Step(kFrame);
    highest = std::max(highest, flyer.Position().y);
  }
  EXPECT_FALSE(target->IsAlive());
  // The last stretch runs from x = 2 to x = 3, and three quarters of it is 2.75. The kill comes in
  // the first frame at or past that point, so x may be a little over but must stay below 3.
  EXPECT_GT(flyerXAtKill, 2.75f - 1e-4f);
  EXPECT_LT(flyerXAtKill, 3.0f);
  // Still at full flying height, so the descent has not begun when the enemy dies.
  EXPECT_NEAR(flyerYAtKill, 0.5f, 1e-4f);
  EXPECT_NEAR(highest, 0.5f, 1e-4f);
  EXPECT_EQ(At({3, 0})->Occupant(), flyer.piece);
  EXPECT_EQ(flyer->Cell(), At({3, 0}));
  EXPECT_TRUE(Near(flyer.Position(), {3, 0, 0}));
  // Each cell is reported once as the flyer comes to it; the start cell is not among them.
  EXPECT_EQ(moveCells.values, (std::vector<glm::ivec2>{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(takeOffs, 1);
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(flyer.Triggers(), (std::vector<std::string>{"Walk", "Idle"}));
  // The model turned toward the flight; the facing stayed.
  EXPECT_EQ(flyer->Facing(), Direction::N);
  EXPECT_TRUE(SameRotation(flyer->GetTransform().Rotation(), Rotation(Direction::E)));
}

TEST_F(FlyingTest, AFlyerNextToAShieldedSoldierDoesNotTakeOffAndTheShieldedOnePlaysHit) {
  Floor({0, 0}, {2, 0});
  Soldier flyer = Flyer({0, 0});
  Soldier shielded = MakeSoldier({1, 0}, "shielded", Direction::W, {enemy, 1});
  shielded->SetIsInvulnerable(true);
  // Zero means that Play had no frame to wait for: a refused flight still calls its completion.
  EXPECT_EQ(Play(Phase::Movement, flyer.piece, Direction::E), 0);  // done at once
  EXPECT_EQ(takeOffs, 0);
  EXPECT_EQ(At({0, 0})->Occupant(), flyer.piece);
  EXPECT_TRUE(Near(flyer.Position(), {0, 0, 0}));
  EXPECT_TRUE(shielded->IsAlive());
  EXPECT_EQ(shielded->CurrentHealth(), 1);
  // The hit trigger shows up on the animator only after a frame has run.
  world.Step(kFrame);
  EXPECT_EQ(shielded.Triggers(), std::vector<std::string>{"Hit"});
  // The hit is announced although the health stayed at 1.
  EXPECT_EQ(hits.values, std::vector<std::string>{"shielded"});
}

TEST_F(FlyingTest, AFlyerCrossesAHoleToAFreeCellBeyondIt) {
  Floor({0, 0}, {0, 0});
  Floor({2, 0}, {2, 0});  // (1, 0) is a hole
  Soldier flyer = Flyer({0, 0});
  // Stays at -1 if no frame falls within 0.05 of the hole's centre, which would fail the check
  // below.
  float heightOverHole = -1;
  int completed = 0;
  flyer->PlayMovement(Direction::E, [&] { ++completed; });
  while (completed == 0 && world.GetTime().frameCount < 600) {
    world.Step(kFrame);
    if (std::abs(flyer.Position().x - 1.0f) < 0.05f) heightOverHole = flyer.Position().y;
  }
  EXPECT_NEAR(heightOverHole, 0.5f, 1e-4f);
  EXPECT_TRUE(flyer->IsAlive());
  EXPECT_EQ(At({2, 0})->Occupant(), flyer.piece);
  EXPECT_TRUE(Near(flyer.Position(), {2, 0, 0}));
  EXPECT_EQ(moveCells.values, (std::vector<glm::ivec2>{{1, 0}, {2, 0}}));
}

TEST_F(FlyingTest, ABouncingWallTurnsTheFlyerAndReacts) {
  Floor({0, 0}, {3, 0});
  Floor({2, -2}, {2, -1});
  Soldier flyer = Flyer({0, 0});
  // Facing W, the flyer travelling E meets its front, which turns it clockwise: now S.
  Bouncer wall = MakeBouncingWall({2, 0}, Direction::W, false, BulletHandleMode::Block);
  // Only the front is changed, after all sides were set to Block, so the turn to S also shows that
  // the front was the side met.
  wall->frontBulletHandle = BulletHandleMode::DeflectClockwise;
  Play(Phase::Movement, flyer.piece, Direction::E);
  EXPECT_EQ(wall.Played(), std::vector<std::string>{"Hit"});
  ASSERT_EQ(bumps.size(), 1u);
  EXPECT_TRUE(Near(bumps[0], {2, 0, 0}));
  EXPECT_EQ(At({2, 0})->Occupant(), wall.wall);
  // Two cells east to the wall, then two south to the last floor cell, (2, -2). The floor at (3,
  // 0) is left unused, so the flyer did not go straight on.
  EXPECT_EQ(At({2, -2})->Occupant(), flyer.piece);
  EXPECT_TRUE(Near(flyer.Position(), {2, 0, -2}));
  EXPECT_EQ(moveCells.values, (std::vector<glm::ivec2>{{1, 0}, {2, 0}, {2, -1}, {2, -2}}));
  EXPECT_EQ(flyer->Facing(), Direction::N);
  EXPECT_TRUE(SameRotation(flyer->GetTransform().Rotation(), Rotation(Direction::S)));
}

// Flying through a wall would be a fault: a flyer meeting a side of a bouncing wall that blocks
// (its back, or its left, with the shipped sides) lands in front of it.
TEST_F(FlyingTest, AFlyerMeetingABlockingSideOfABouncingWallLandsInFrontOfIt) {
  const struct {
    const char* side;
    Direction facing;  // of the wall, so that a flyer travelling E meets that side
    // Each case gets its own row because the flyer and wall of the first case stay on the board
    // during the second.
    int row;
  } cases[] = {{"back", Direction::E, 0}, {"left", Direction::N, 4}};
  for (const auto& c : cases) Floor({0, c.row}, {4, c.row});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    // The recorder belongs to the fixture, so cells from the case before have to be cleared.
    moveCells.values.clear();
    Soldier flyer = Flyer({0, c.row});
    Bouncer wall = MakeBouncingWall({2, c.row}, c.facing, false, BulletHandleMode::Block);
    // Front and right deflect while back and left keep Block. Were the wrong side picked, the
    // flyer would be turned instead of landing at x = 1.
    wall->frontBulletHandle = BulletHandleMode::DeflectCounterclockwise;
    wall->rightBulletHandle = BulletHandleMode::DeflectClockwise;
    Play(Phase::Movement, flyer.piece, Direction::E);
    EXPECT_TRUE(flyer->IsAlive());
    EXPECT_EQ(At({1, c.row})->Occupant(), flyer.piece);
    EXPECT_TRUE(Near(flyer.Position(), {1, 0, c.row}));
    EXPECT_EQ(At({2, c.row})->Occupant(), wall.wall);
    EXPECT_EQ(moveCells.values, (std::vector<glm::ivec2>{{1, c.row}}));
    EXPECT_EQ(wall->Facing(), c.facing);
  }
}

TEST_F(FlyingTest, AWallThatClosesTheWayAsTheFlyerArrivesSendsItDownInFront) {
  Floor({0, 0}, {3, 0});
  // Floor for the deflected way: at take-off the flight leads through the wall and south to this
  // cell.
  Floor({2, -1}, {2, -1});
  Soldier flyer = Flyer({0, 0});
  Bouncer wall = MakeBouncingWall({2, 0}, Direction::W, false, BulletHandleMode::Block);
  wall->frontBulletHandle = BulletHandleMode::DeflectClockwise;
  int completed = 0;
  flyer->PlayMovement(Direction::E, [&] { ++completed; });
  // Another wall's turn, as far as this flyer can tell: the side it will meet now blocks.
  ASSERT_TRUE(world.RunUntil([&] { return flyer.Position().x > 1.0f; }, 600));
  // Changed when the flyer is past the centre of (1, 0), so it has to come back to that cell to
  // land.
  wall->frontBulletHandle = BulletHandleMode::Block;
  ASSERT_TRUE(world.RunUntil([&] { return completed > 0; }, 600));
  EXPECT_TRUE(flyer->IsAlive());
  EXPECT_EQ(At({2, 0})->Occupant(), wall.wall);
  EXPECT_EQ(At({1, 0})->Occupant(), flyer.piece);
  EXPECT_TRUE(Near(flyer.Position(), {1, 0, 0}));
  EXPECT_EQ(landings, 1);
}

TEST_F(FlyingTest, AFlyerThatComesDownOverAHoleDies) {
  Floor({0, 0}, {1, 0});
  Floor({3, 0}, {3, 0});  // (2, 0) is a hole
  Soldier flyer = Flyer({0, 0});
  Soldier target = MakeSoldier({3, 0}, "target", Direction::W, {enemy, 1});
  int completed = 0;
  flyer->PlayMovement(Direction::E, [&] { ++completed; });
  // The target is shielded while the flyer is over the hole: the way ahead closes under it.
  ASSERT_TRUE(world.RunUntil([&] { return flyer.Position().x > 1.6f; }, 600));
  // At x = 1.6 the flyer is nearer to the hole at x = 2 than to the floor at x = 1. With the
  // target shielded it cannot take (3, 0), and there is no floor below it.
  target->SetIsInvulnerable(true);
  ASSERT_TRUE(world.RunUntil([&] { return completed > 0; }, 600));
  EXPECT_FALSE(flyer->IsAlive());
  EXPECT_EQ(kills.values, std::vector<std::string>{"flyer"});
  EXPECT_TRUE(target->IsAlive());
  EXPECT_EQ(hits.values, std::vector<std::string>{"target"});  // its harmless hit
  // Falling into the hole is not a landing, so the event stays silent.
  EXPECT_EQ(landings, 0);
  EXPECT_EQ(At({1, 0})->Occupant(), nullptr);
}

TEST_F(FlyingTest, DestinationsFollowTheSameRules) {
  Floor({0, 0}, {4, 0});
  Floor({2, -2}, {2, -1});
  Soldier flyer = Flyer({0, 0});
  flyer->moves = {Direction::E};
  Bouncer wall = MakeBouncingWall({2, 0}, Direction::W, false, BulletHandleMode::Block);
  wall->frontBulletHandle = BulletHandleMode::DeflectClockwise;
  // Through the wall and down to the edge, the start cell's own flyer not counting.
  ASSERT_EQ(flyer->GetDestinations(false).size(), 1u);
  // East to the wall at (2, 0), turned south by its front, then on to the last floor cell. The
  // wall's own cell is passed through, not offered as the end.
  EXPECT_EQ(flyer->GetDestinations(false)[0], At({2, -2}));
  EXPECT_EQ(flying->GetDestination(flyer.piece, At({0, 0}), Direction::E, true, false), At({2, 0}));
  // A soldier on the way ends the flight unless others are ignored; a box always does.
  Soldier other = MakeSoldier({2, -1}, "other", Direction::N, {enemy, 1});
  // The enemy's own cell is the destination, since a flyer may come down on an enemy.
  EXPECT_EQ(flyer->GetDestinations(false)[0], At({2, -1}));
  EXPECT_EQ(flyer->GetDestinations(true)[0], At({2, -2}));
  // Removed at once to free (2, -1) for the box.
  world.DestroyImmediate(&other->GetObject());
  auto* box = Obstacle<game::WoodenBox>({2, -1}, "box", Direction::N);
  SwitchOn(box);
  EXPECT_EQ(flyer->GetDestinations(true)[0], At({2, -1}));
  EXPECT_TRUE(flying->CanMove(flyer.piece, Direction::W));
}

}  // namespace flying_test
