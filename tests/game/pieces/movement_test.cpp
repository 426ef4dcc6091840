/*
 * Plays the movement and rotation phases of soldiers on small boards and checks how they end. The
 * tests lay a floor, place soldiers through the option helpers, play a phase to its end and then
 * compare positions, cell occupants, animation triggers and raised events. Durations are compared
 * in frames at 60 a second, so a 0.25 s step is 15 frames, with a tolerance of about two.
 * Recorders such as moveCells gather values for a whole test, so a test that loops over cases has
 * to reset what it reads again and remove its pieces itself.
 */
#include <cmath>
#include <string>
#include <vector>

#include "SoldierFixture.h"

namespace movement_test {

using game::Direction;
using soldier_test::kFrame;
using soldier_test::Soldier;
using soldier_test::SoldierOptions;
using soldier_test::SoldierTest;
using soldier_test::Phase;
using board_test::Near;
using board_test::ReactingPiece;

class MovementTest : public SoldierTest {
 protected:
  // A null faction falls back to the player's side, so a test names a faction only to depart from
  // that. The steps are the cells a walk tries to cover in one phase.
  SoldierOptions Walker(int steps = 1, game::Faction* f = nullptr) {
    SoldierOptions o;
    o.faction = f ? f : player;
    o.movementSteps = steps;
    return o;
  }
  // Picks the jump in place of the walk, so tests using it read positions, cells and triggers and
  // leave s.walk alone.
  SoldierOptions Jumper() {
    SoldierOptions o;
    o.faction = player;
    o.move = SoldierOptions::Move::Jump;
    return o;
  }
};

TEST_F(MovementTest, AWalkTowardAnEdgeStopsThereAndTakesEveryStepsTime) {
  // There is one cell ahead for a walk of two steps, so the second step has no floor to go to.
  Floor({0, 0}, {1, 0});
  Soldier s = MakeSoldier({0, 0}, "walker", Direction::E, Walker(2));
  const int frames = Play(Phase::Movement, s.piece, Direction::E);
  EXPECT_TRUE(Near(s.Position(), {1, 0, 0}));
  EXPECT_EQ(At({1, 0})->Occupant(), s.piece);
  EXPECT_EQ(At({0, 0})->Occupant(), nullptr);
  // Two step durations of 0.25 s for the one cell walked (the edge counts the steps as taken),
  // plus the frame in which destinations are chosen.
  EXPECT_NEAR(frames, 31, 2);
  // Running into the edge leaves no debt: neither a turn delay nor a step to make up, unlike being
  // held up by a soldier.
  EXPECT_EQ(s->TurnDelay(), 0);
  EXPECT_EQ(s.walk->StepsToTake(), 0);
  // The step lost at the edge raises no event, so the single entry is the cell really entered.
  ASSERT_EQ(moveCells.Count(), 1u);
  EXPECT_EQ(moveCells.values[0], glm::ivec2(1, 0));
  EXPECT_EQ(s.Triggers(), (std::vector<std::string>{"Walk", "Idle"}));
}

TEST_F(MovementTest, AWalkHeldUpBySoldierOwesItsRemainingSteps) {
  Floor({0, 0}, {4, 0});
  Soldier s = MakeSoldier({0, 0}, "walker", Direction::E, Walker(2));
  // The first step to {1, 0} is free and the second is not. The blocker is an enemy, so the walker
  // cannot count on it moving along as a comrade in a column would.
  Soldier blocker = MakeSoldier({2, 0}, "blocker", Direction::N, Walker(1, enemy));
  const int frames = Play(Phase::Movement, s.piece, Direction::E);
  EXPECT_TRUE(Near(s.Position(), {1, 0, 0}));
  // Two steps wanted less one taken leaves one, which shows both as turn delay and as steps still
  // to take.
  EXPECT_EQ(s->TurnDelay(), 1);
  EXPECT_EQ(s.walk->StepsToTake(), 1);
  EXPECT_NEAR(frames, 16, 2);  // one step duration for the one step taken

  // The way is clear now; the next walk takes the one step still owed, not two.
  world.DestroyImmediate(&blocker->GetObject());
  Play(Phase::Movement, s.piece, Direction::E);
  EXPECT_TRUE(Near(s.Position(), {2, 0, 0}));
  // Paying off the owed step empties StepsToTake but does not take back the delay already counted.
  EXPECT_EQ(s->TurnDelay(), 1);
  EXPECT_EQ(s.walk->StepsToTake(), 0);
  // And the one after that walks two again.
  Play(Phase::Movement, s.piece, Direction::E);
  // From x = 2 to x = 4: with the debt paid, the step count starts again from the full
  // movementSteps.
  EXPECT_TRUE(Near(s.Position(), {4, 0, 0}));
}

TEST_F(MovementTest, AWalkBlockedAtOnceByAWallGoesNowhere) {
  Floor({0, 0}, {2, 0});
  Soldier s = MakeSoldier({0, 0}, "walker", Direction::E, Walker(2));
  Block<ReactingPiece>({1, 0}, "wall");
  const int frames = Play(Phase::Movement, s.piece, Direction::E);
  // The phase ends without waiting out a step duration, which would take about 15 frames.
  EXPECT_LE(frames, 2);
  EXPECT_TRUE(Near(s.Position(), {0, 0, 0}));
  EXPECT_EQ(At({0, 0})->Occupant(), s.piece);
  EXPECT_TRUE(s.Triggers().empty());
  EXPECT_EQ(s->TurnDelay(), 0);
  // A wall leaves nothing owed, although both steps were lost.
  EXPECT_EQ(s.walk->StepsToTake(), 0);
  EXPECT_EQ(moveCells.Count(), 0u);
}

TEST_F(MovementTest, AColumnOfOneSideMovesTogether) {
  for (bool frontBlocked : {false, true}) {
    SCOPED_TRACE(frontBlocked ? "front blocked" : "way clear");
    // Both rounds use the same coordinates, so the old board is cleared and a frame is run before
    // the new floor is laid.
    board->Clear();
    world.Step(kFrame);
    Floor({0, 0}, {0, 3});
    // The front soldier starts its walk first; the one behind follows into its cell.
    Soldier front = MakeSoldier({0, 1}, "front", Direction::N, Walker());
    Soldier back = MakeSoldier({0, 0}, "back", Direction::N, Walker());
    if (frontBlocked) Block<ReactingPiece>({0, 2}, "wall");
    // The back soldier's way is open exactly when the comrade in front can itself move on, so a
    // wall two cells ahead stops both.
    EXPECT_EQ(back->CanMove(Direction::N), !frontBlocked);
    // Both go into one call because the back soldier can enter {0, 1} only as the front one leaves
    // it.
    Play(Phase::Movement, {{back.piece, Direction::N}, {front.piece, Direction::N}});
    // With the way clear, back goes from z = 0 to 1 and front from 1 to 2; blocked, they stay at 0
    // and 1. The second cell coordinate is the world's z.
    const float shift = frontBlocked ? 0.0f : 1.0f;
    EXPECT_TRUE(Near(back.Position(), {0, 0, shift}));
    EXPECT_TRUE(Near(front.Position(), {0, 0, 1 + shift}));
    EXPECT_EQ(back->Cell(), At({0, static_cast<int>(shift)}));
    EXPECT_EQ(front->Cell(), At({0, 1 + static_cast<int>(shift)}));
    // Cell {0, 1} changes hands when the way is clear, so the occupant is checked from the cell's
    // side too: front giving the cell up must not wipe out back's claim to it.
    EXPECT_EQ(back->Cell()->Occupant(), back.piece);
    EXPECT_EQ(front->Cell()->Occupant(), front.piece);
    world.DestroyImmediate(&back->GetObject());
    world.DestroyImmediate(&front->GetObject());
  }
}

TEST_F(MovementTest, AnEnemyInTheWayIsNoColumn) {
  Floor({0, 0}, {0, 3});
  Soldier back = MakeSoldier({0, 0}, "back", Direction::N, Walker());
  Soldier other = MakeSoldier({0, 1}, "other", Direction::N, Walker(1, enemy));
  // The soldier ahead has a free way, so the difference in side is all that stops the one behind.
  EXPECT_TRUE(other->CanMove(Direction::N));
  EXPECT_FALSE(back->CanMove(Direction::N));
}

TEST_F(MovementTest, TowardsInputWalksTheMoveNotTheFacing) {
  Floor({0, 0}, {2, 2});
  Soldier s = MakeSoldier({1, 1}, "walker", Direction::N, Walker());
  // Facing north with a move west, the soldier goes from {1, 1} to {0, 1}. Back in Forward mode it
  // goes by its facing again, to {0, 2}.
  s.walk->mode = game::WalkMovement::MoveMode::TowardsInput;
  Play(Phase::Movement, s.piece, Direction::W);
  EXPECT_TRUE(Near(s.Position(), {0, 0, 1}));
  s.walk->mode = game::WalkMovement::MoveMode::Forward;
  Play(Phase::Movement, s.piece, Direction::N);
  EXPECT_TRUE(Near(s.Position(), {0, 0, 2}));
}

TEST_F(MovementTest, AForwardWalkGivesUpItsCellWhateverTheMoveSays) {
  // Facing north with a move to the south, the wall behind must not keep the soldier on its
  // old cell as well as the new one.
  Floor({0, 0}, {0, 2});
  Soldier s = MakeSoldier({0, 1}, "walker", Direction::N, Walker(1, enemy));
  // The wall stands where the move points, not where the soldier goes. A cell release that
  // depended on the move would find the way shut and keep {0, 1} occupied.
  Block<ReactingPiece>({0, 0}, "wall");
  Play(Phase::Movement, s.piece, Direction::S);
  EXPECT_TRUE(Near(s.Position(), {0, 0, 2}));
  EXPECT_EQ(At({0, 2})->Occupant(), s.piece);
  EXPECT_EQ(At({0, 1})->Occupant(), nullptr);
}

TEST_F(MovementTest, AJumpClearsAWallOrLandsShortWhenTheFarCellIsTaken) {
  struct Case {
    const char* name;
    // Decides where the one obstacle stands: on the far cell, or on the near cell to be jumped
    // over.
    bool farTaken;
    glm::vec3 landing;
  };
  for (const Case& c : {Case{"over the wall", false, {2, 0, 0}}, Case{"far cell taken", true, {1, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    board->Clear();
    world.Step(kFrame);
    // The recorder outlives the round, so without this the count of one below would be two in the
    // second case.
    moveCells.values.clear();
    Floor({0, 0}, {2, 0});
    Soldier s = MakeSoldier({0, 0}, "jumper", Direction::E, Jumper());
    std::vector<engine::Object*> extras;
    if (c.farTaken) {
      extras.push_back(&Block<ReactingPiece>({2, 0}, "farWall")->GetObject());
    } else {
      extras.push_back(&Block<ReactingPiece>({1, 0}, "wall")->GetObject());
    }
    float apex = 0;
    int completed = 0;
    // The phase is started directly, not through Play, because the height has to be sampled in
    // every frame of the jump.
    s->PlayMovement(Direction::E, [&] { ++completed; });
    for (int i = 0; i < 600 && !completed; ++i) {
      world.Step(kFrame);
      apex = std::max(apex, s.Position().y);
    }
    // Fails on a jump that never ends within 600 frames as well as on one that reports its end
    // twice.
    ASSERT_EQ(completed, 1);
    EXPECT_TRUE(Near(s.Position(), c.landing));
    EXPECT_EQ(s->Cell(), At({static_cast<int>(c.landing.x), 0}));
    EXPECT_NEAR(apex, 1.5f, 0.05f);  // jumpHeight above the board plane
    EXPECT_EQ(s.Triggers(), (std::vector<std::string>{"Jump", "Land"}));
    // One event for the whole jump, even when it crosses two cells.
    ASSERT_EQ(moveCells.Count(), 1u);
    for (engine::Object* o : extras) world.DestroyImmediate(o);
    world.DestroyImmediate(&s->GetObject());
  }
}

TEST_F(MovementTest, AJumpWithNowhereToLandStaysAfterItsAnimation) {
  Floor({0, 0}, {0, 0});
  Soldier s = MakeSoldier({0, 0}, "jumper", Direction::E, Jumper());
  // Neither the far cell nor the near one exists. The phase is played all the same, so it has to
  // cope with a move that CanMove refuses.
  EXPECT_FALSE(s->CanMove(Direction::E));
  Play(Phase::Movement, s.piece, Direction::E);
  EXPECT_TRUE(Near(s.Position(), {0, 0, 0}));
  EXPECT_EQ(At({0, 0})->Occupant(), s.piece);
  EXPECT_EQ(s.Triggers(), (std::vector<std::string>{"Jump"}));
}

TEST_F(MovementTest, RotationTurnsTheShortWayAndSetsTheFacing) {
  Floor({0, 0}, {0, 0});
  Soldier s = MakeSoldier({0, 0}, "turner", Direction::N, Walker());
  auto* rotated = world.Assets().Create<engine::VoidEventChannel>("channels/rotated");
  int rotations = 0;
  rotated->RegisterNoPayload(this, nullptr, [&] { ++rotations; });
  s.rotation->onRotateEvent = rotated;

  // Already facing the move: about two frames, no animation, no event.
  EXPECT_LE(Play(Phase::Rotation, s.piece, Direction::N), 2);
  EXPECT_TRUE(s.Triggers().empty());
  EXPECT_EQ(rotations, 0);

  struct Case {
    Direction to;
    int frames;  // step durations of 0.25 s: one per quarter turn
  };
  // The order matters, as a turn starts from the facing the last one left: north to west is a
  // quarter, west to east a half, east to south a quarter and south to north a half. Going the
  // long way round, a quarter would take 45 frames.
  for (const Case& c :
       {Case{Direction::W, 15}, Case{Direction::E, 30}, Case{Direction::S, 15}, Case{Direction::N, 30}}) {
    SCOPED_TRACE(static_cast<int>(c.to));
    s.log->Clear();
    const int frames = Play(Phase::Rotation, s.piece, c.to);
    EXPECT_NEAR(frames, c.frames, 2);
    EXPECT_EQ(s->Facing(), c.to);
    EXPECT_TRUE(board_test::SameRotation(s->GetTransform().Rotation(), game::DirectionExtensions::Rotation(c.to)));
    EXPECT_EQ(s.Triggers(), (std::vector<std::string>{"Walk", "Idle"}));
  }
  // One event for each of the four turns; the phase that had nothing to turn added none.
  EXPECT_EQ(rotations, 4);
}

TEST_F(MovementTest, RotationKeepsTheFixedPartAndTurnsThePivot) {
  Floor({0, 0}, {0, 0});
  Soldier s = MakeSoldier({0, 0}, "turner", Direction::N, Walker());
  // The flag is a child of the soldier and would turn with it, while the pivot has no parent and
  // turns only if the rotation drives it.
  engine::Object* flag = world.CreateObject("Flag", &s->GetObject());
  engine::Object* pivot = world.CreateObject("Pivot");
  // The tilt about x shows that the pivot's turn changes y and leaves the rest alone.
  pivot->GetTransform().SetEulerAngles({10, 0, 0});
  s.rotation->fixedPiece = flag;
  s.rotation->pivot = pivot;
  s.rotation->SetEnabled(false);
  s.rotation->SetEnabled(true);  // captures the fixed part's rotation
  Play(Phase::Rotation, s.piece, Direction::E);
  // glm::quat takes w first, so this is no rotation: the flag has not followed the soldier's
  // quarter turn.
  EXPECT_TRUE(board_test::SameRotation(flag->GetTransform().Rotation(), glm::quat(1, 0, 0, 0), 1e-3f));
  EXPECT_NEAR(pivot->GetTransform().EulerAngles().y, 90, 0.5f);
  EXPECT_NEAR(pivot->GetTransform().EulerAngles().x, 10, 0.5f);
}

TEST_F(MovementTest, ASoldierWalkingOntoABeltIsCarriedOn) {
  Floor({0, 0}, {0, 0});
  // AddCell is not typed by the kind of cell, so the cast fetches the belt and the assertion below
  // stops the test if another kind was made.
  auto* belt = dynamic_cast<game::ConveyorBeltCell*>(board->AddCell({1, 0}, "Belt", false, false));
  ASSERT_NE(belt, nullptr);
  belt->input = belt->output = Direction::N;
  board->AddCell({1, 1}, "Floor", false, false);
  Soldier s = MakeSoldier({0, 0}, "walker", Direction::E, Walker());
  // The phase lasts through the carry: the walk ends on {1, 0} and the belt takes the soldier on
  // to {1, 1} before Play returns.
  Play(Phase::Movement, s.piece, Direction::E);
  EXPECT_TRUE(Near(s.Position(), {1, 0, 1}, 1e-3f));
  EXPECT_EQ(s->Cell(), At({1, 1}));
  EXPECT_EQ(At({1, 1})->Occupant(), s.piece);
  EXPECT_EQ(belt->Occupant(), nullptr);
  // The soldier stepped on facing east and leaves facing the way the belt runs.
  EXPECT_EQ(s->Facing(), Direction::N);
  EXPECT_EQ(moveCells.values, (std::vector<glm::ivec2>{{1, 0}, {1, 1}}));
}

}  // namespace movement_test
