/*
 * Runs the carrying routine of conveyor belts frame by frame and checks where the piece goes, what
 * it reports and how the ride ends. Carrier starts the routine and raises a flag when it returns;
 * ConveyorTest lays the belts, steps the world until that flag is up, and records the piece's
 * position each time a cell is entered. The exit decides the outcome: a free cell takes the piece,
 * another belt carries it on, and a closed exit kills it if it can be killed. The belts' models,
 * their path function and the scrolling shader time are checked separately.
 */
#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/events/EventChannel.h"
#include "game/board/ConveyorShaderTime.h"
#include "engine/render/RenderGlobals.h"

namespace conveyor_test {

using board_test::BoardTest;
using board_test::Near;
using board_test::ReactingPiece;
using board_test::SameRotation;
using board_test::TestKillable;
using game::Cell;
using game::Chessboard;
using game::ChessboardPiece;
using game::ConveyorBeltCell;
using game::Direction;
using namespace game::DirectionExtensions;

constexpr float kFrame = 1.0f / 60.0f;

// Plays the part of a movement behaviour: runs a belt's carrying routine and waits for it.
class Carrier : public engine::Component {
 public:
  // Set once the awaited routine has returned, whether the piece arrived, died or was destroyed on
  // the way.
  bool done = false;
  void Carry(ConveyorBeltCell* belt, ChessboardPiece* piece, engine::EventChannel<glm::ivec2>* entered) {
    done = false;
    StartRoutine(engine::FromLambda([this, belt, piece, entered]() -> engine::Routine {
      co_await belt->MoveAlong(piece, entered);
      done = true;
    }));
  }
};

// One board, one carrier and one event channel for each test. The belts are laid in order, each
// chained to the one before, and a piece must be standing on the belt before it is carried.
class ConveyorTest : public BoardTest {
 protected:
  Chessboard* board = nullptr;
  engine::Handle<ConveyorBeltCell> lastBelt;  // weak: a cleared board destroys it
  Carrier* carrier = nullptr;
  engine::EventChannel<glm::ivec2>* enterCell = world.Assets().Create<engine::EventChannel<glm::ivec2>>("channels/enterCell");
  struct Entered {
    glm::ivec2 coords;
    glm::vec3 piecePosition;
  };
  std::vector<Entered> entered;
  // Weak, because the piece may be killed during the ride.
  engine::Handle<ChessboardPiece> watched;

  void SetUp() override {
    // Comes first because it fills in the cell types that laying belts depends on.
    BoardTest::SetUp();
    board = LiveBoard();
    carrier = world.CreateObject("Mover")->AddComponent<Carrier>();
    enterCell->Register(this, nullptr, [this](const glm::ivec2& c) {
      // The position is taken at the moment of the event, not after the frame. Without a piece it
      // is not a number, which fails every position check.
      entered.push_back({c, watched ? watched->GetTransform().Position() : glm::vec3(NAN)});
    });
  }

  // Lays a belt after the belt laid before it, as a chain is laid.
  ConveyorBeltCell* Belt(glm::ivec2 coords) {
    // The handle gives null when no belt has been laid or the last one is destroyed, and the new
    // belt then starts on its own.
    auto* made = dynamic_cast<ConveyorBeltCell*>(board->AddCell(coords, "Belt", false, false, lastBelt.Get()));
    lastBelt = made;
    return made;
  }
  // Overrides the directions that laying the belt chose. The model has to be set again because it
  // depends on them.
  static void Face(ConveyorBeltCell* belt, Direction in, Direction out) {
    belt->input = in;
    belt->output = out;
    belt->SetModel();
  }
  // Carries piece from belt and steps frames until the carrying ends; returns the frames taken.
  int CarryToTheEnd(ConveyorBeltCell* belt, ChessboardPiece* piece, std::vector<glm::vec3>* path = nullptr) {
    watched = piece;
    carrier->Carry(belt, piece, enterCell);
    int frames = 0;
    // The limit is 10 seconds of game time, so a ride that does not end fails the test instead of
    // hanging it.
    while (!carrier->done && frames < 600) {
      world.Step(kFrame);
      ++frames;
      // Positions are read after each step and skipped once the piece is gone, so the last entry
      // is the last place it was seen.
      if (path && watched) path->push_back(watched->GetTransform().Position());
    }
    EXPECT_TRUE(carrier->done);
    return frames;
  }
};

TEST_F(ConveyorTest, ClosedExitKillsAKillablePieceWhereItStands) {
  struct Case {
    const char* name;
    bool wallAtExit;  // else the exit leads off the board
  };
  for (const Case& c : {Case{"off the board", false}, Case{"into a wall", true}}) {
    SCOPED_TRACE(c.name);
    board->Clear();
    // Lets the cleared cells and pieces of the previous case go before the next one is built.
    world.Step(kFrame);
    world.Get<board_test::KillRecord>().kills.clear();
    ConveyorBeltCell* belt = Belt({0, 0});
    Face(belt, Direction::E, Direction::E);
    if (c.wallAtExit) PutPiece<ReactingPiece>(board->AddCell({1, 0}, "Floor", false, false), "wall");
    // The soldier faces N while the belt runs E, so the direction of the kill shows that it comes
    // from the belt.
    auto* soldier = PutPiece<TestKillable>(belt, "soldier", Direction::N);
    CarryToTheEnd(belt, soldier);
    ASSERT_EQ(Kills().size(), 1u);
    EXPECT_EQ(Kills()[0].name, "soldier");
    EXPECT_EQ(Kills()[0].direction, Direction::E);
    // The soldier dies on its own cell, so no cell was entered.
    EXPECT_TRUE(entered.empty());
  }

  // A piece that cannot be killed stays where it stands, still on the belt.
  board->Clear();
  ConveyorBeltCell* belt = Belt({0, 0});
  Face(belt, Direction::E, Direction::E);
  auto* wall = PutPiece<ReactingPiece>(belt, "carriedWall");
  // Zero frames: the routine runs straight through when it is started, so the flag is up before
  // the first step.
  EXPECT_EQ(CarryToTheEnd(belt, wall), 0);  // ends at once
  EXPECT_EQ(belt->Occupant(), wall);
  EXPECT_TRUE(Near(wall->GetTransform().Position(), {0, 0, 0}));
}

TEST_F(ConveyorTest, ChainedStraightBeltsCarryOnWithoutStopping) {
  ConveyorBeltCell* first = Belt({0, 0});
  ConveyorBeltCell* second = Belt({0, 1});
  Cell* floor = board->AddCell({0, 2}, "Floor", false, false);
  // Faces E on a belt running N, so the facing checked at the end must have been set by the ride.
  auto* piece = PutPiece<ReactingPiece>(first, "piece", Direction::E);

  std::vector<glm::vec3> path;
  const int frames = CarryToTheEnd(first, piece, &path);

  // Two cells at 0.5 s per cell.
  EXPECT_GE(frames, 55);
  // One second is 60 frames; the range leaves room for frames lost or gained at the start and at
  // the change of belts.
  EXPECT_LE(frames, 66);
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(entered[0].coords, glm::ivec2(0, 1));
  EXPECT_EQ(entered[1].coords, glm::ivec2(0, 2));
  // The second belt is entered at its entry edge, not at its centre.
  EXPECT_GE(entered[0].piecePosition.z, 0.5f - 1e-4f);
  // The piece covers 1/30 of a cell per frame, so the event may come up to about three frames
  // after the edge at 0.5.
  EXPECT_LT(entered[0].piecePosition.z, 0.6f);
  // A plain cell is reported on arrival at its centre, unlike the second belt.
  EXPECT_TRUE(Near(entered[1].piecePosition, {0, 0, 2}));
  for (size_t i = 1; i < path.size(); ++i) {
    EXPECT_NEAR(path[i].x, 0.0f, 1e-5f);
    // The piece must not jump back when the second belt takes over.
    EXPECT_GE(path[i].z, path[i - 1].z - 1e-5f);
  }
  EXPECT_TRUE(Near(piece->GetTransform().Position(), {0, 0, 2}));
  EXPECT_EQ(piece->Facing(), Direction::N);
  EXPECT_TRUE(SameRotation(piece->GetTransform().Rotation(), Rotation(Direction::N)));
  EXPECT_EQ(floor->Occupant(), piece);
  EXPECT_EQ(piece->Cell(), floor);
  EXPECT_EQ(first->Occupant(), nullptr);
  EXPECT_EQ(second->Occupant(), nullptr);
}

TEST_F(ConveyorTest, KillableOccupantAtTheExitIsCrushedAndReplaced) {
  ConveyorBeltCell* belt = Belt({0, 0});
  Cell* floor = board->AddCell({0, 1}, "Floor", false, false);
  PutPiece<TestKillable>(floor, "box");
  auto* soldier = PutPiece<TestKillable>(belt, "soldier");
  CarryToTheEnd(belt, soldier);
  // Both pieces can be killed, but only the one in the way is; the soldier takes its place.
  ASSERT_EQ(Kills().size(), 1u);
  EXPECT_EQ(Kills()[0].name, "box");
  EXPECT_EQ(Kills()[0].direction, Direction::N);
  EXPECT_EQ(floor->Occupant(), soldier);
  EXPECT_TRUE(Near(soldier->GetTransform().Position(), {0, 0, 1}));
  EXPECT_EQ(entered.size(), 1u);
}

TEST_F(ConveyorTest, MismatchedNextBeltTakesThePieceFromItsCentre) {
  ConveyorBeltCell* first = Belt({0, 0});
  ConveyorBeltCell* crossing = Belt({0, 1});
  Cell* floor = board->AddCell({1, 1}, "Floor", false, false);
  Face(first, Direction::N, Direction::N);
  // Chaining would have lined the two belts up, so their directions are set by hand.
  Face(crossing, Direction::E, Direction::E);  // its entry does not match the first belt's exit
  auto* piece = PutPiece<ReactingPiece>(first, "piece");
  CarryToTheEnd(first, piece);
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(entered[0].coords, glm::ivec2(0, 1));
  // The event comes at the centre, z 1, where the matching chain above reports at the edge near
  // 0.5.
  EXPECT_TRUE(Near(entered[0].piecePosition, {0, 0, 1}));
  EXPECT_EQ(entered[1].coords, glm::ivec2(1, 1));
  EXPECT_TRUE(Near(piece->GetTransform().Position(), {1, 0, 1}));
  EXPECT_EQ(piece->Facing(), Direction::E);
  EXPECT_EQ(floor->Occupant(), piece);
  EXPECT_EQ(crossing->Occupant(), nullptr);
}

TEST_F(ConveyorTest, BeltsLaidInAPathChainAndPickTheirModels) {
  ConveyorBeltCell* a = Belt({0, 0});
  ConveyorBeltCell* b = Belt({0, 1});
  ConveyorBeltCell* c = Belt({1, 1});
  struct Expect {
    ConveyorBeltCell* belt;
    Direction input, output;
    bool endIn, endOut;
    game::Mesh* mesh;
  };
  // Laying the next belt settles the one before it: b turns its output to E only when c is laid at
  // (1, 1), which makes it a right turn. The two straight belts show the start and end models
  // because one of their ends is open.
  for (const Expect& e : std::vector<Expect>{{a, Direction::N, Direction::N, true, false, startMesh},
                                             {b, Direction::N, Direction::E, false, false, rightMesh},
                                             {c, Direction::E, Direction::E, false, true, endMesh}}) {
    SCOPED_TRACE(testing::Message() << e.belt->Coords().x << "," << e.belt->Coords().y);
    EXPECT_EQ(e.belt->Input(), e.input);
    EXPECT_EQ(e.belt->Output(), e.output);
    EXPECT_EQ(e.belt->endIn, e.endIn);
    EXPECT_EQ(e.belt->endOut, e.endOut);
    EXPECT_EQ(e.belt->filter->mesh, e.mesh);
    // The model is turned to the input, so a turning belt lines up with the side the piece comes
    // from.
    EXPECT_TRUE(SameRotation(e.belt->filter->GetTransform().Rotation(), Rotation(e.input)));
  }
  // A left turn, a plain straight piece, and a belt far from the last one that starts alone.
  Face(b, Direction::N, Direction::W);
  EXPECT_EQ(b->filter->mesh, leftMesh);
  // The straight model needs both ends closed; an open end would choose the start or end model
  // instead.
  b->endIn = b->endOut = false;
  Face(b, Direction::S, Direction::S);
  EXPECT_EQ(b->filter->mesh, straightMesh);
  // The previous belt, c at (1, 1), is passed here as well, but it does not touch (5, 5).
  ConveyorBeltCell* lone = Belt({5, 5});
  EXPECT_TRUE(lone->endIn);
  EXPECT_TRUE(lone->endOut);
  EXPECT_TRUE(c->endOut);  // not chained to a belt that is not its neighbour
}

TEST_F(ConveyorTest, TurningBeltCarriesAlongAQuarterArcThenDeadEndKills) {
  Belt({0, 0});
  ConveyorBeltCell* corner = Belt({0, 1});  // N to E, pivot at (0.5, 0, 0.5)
  ConveyorBeltCell* last = Belt({1, 1});    // leads off the board
  auto* soldier = PutPiece<TestKillable>(board->GetCell({0, 0}), "soldier");
  std::vector<glm::vec3> path;
  CarryToTheEnd(dynamic_cast<ConveyorBeltCell*>(board->GetCell({0, 0})), soldier, &path);

  const glm::vec3 pivot{0.5f, 0, 0.5f};
  int onArc = 0;
  // Picks the samples on the curve by x: it stays 0 on the first belt and is at least 0.5 after
  // the corner.
  for (const glm::vec3& p : path)
    if (p.x > 1e-3f && p.x < 0.5f - 1e-3f) {
      ++onArc;
      EXPECT_NEAR(glm::length(p - pivot), 0.5f, 1e-3f);
    }
  // Without this count the loop could pass without having checked a single sample.
  EXPECT_GE(onArc, 5);
  // The last belt is blocked, so the piece goes to its centre and dies there.
  ASSERT_EQ(Kills().size(), 1u);
  EXPECT_EQ(Kills()[0].direction, Direction::E);
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(Near(path.back(), last->Position()));
  // The corner and the last belt; the kill adds no entry.
  EXPECT_EQ(entered.size(), 2u);

  // The belt's own path description agrees.
  glm::vec3 position;
  glm::quat rotation;
  // The parameter runs from 0 at the entry edge to 1 at the exit edge.
  corner->GetPositionAndRotation(0, position, rotation);
  EXPECT_TRUE(Near(position, {0, 0, 0.5f}));
  EXPECT_TRUE(SameRotation(rotation, Rotation(Direction::N)));
  corner->GetPositionAndRotation(0.5f, position, rotation);
  // Halfway round, the point is about (0.146, 0, 0.854), and the heading of 45 degrees lies midway
  // between N and E.
  EXPECT_NEAR(glm::length(position - pivot), 0.5f, 1e-4f);
  EXPECT_TRUE(SameRotation(rotation, engine::EulerDegrees({0, 45, 0})));
  corner->GetPositionAndRotation(1, position, rotation);
  EXPECT_TRUE(Near(position, {0.5f, 0, 1}));
  last->GetPositionAndRotation(0.5f, position, rotation);  // straight: through the centre
  EXPECT_TRUE(Near(position, last->Position()));
}

TEST_F(ConveyorTest, CarryingEndsQuietlyWhenThePieceIsDestroyed) {
  ConveyorBeltCell* belt = Belt({0, 0});
  board->AddCell({0, 1}, "Floor", false, false);
  auto* piece = PutPiece<ReactingPiece>(belt, "piece");
  watched = piece;
  carrier->Carry(belt, piece, enterCell);
  // Five frames take the piece about 0.17 of a cell, well before the edge at 0.5, so it is
  // destroyed in mid-ride with no cell entered.
  world.RunFrames(5, kFrame);
  world.DestroyImmediate(&piece->GetObject());
  world.RunFrames(2, kFrame);
  EXPECT_TRUE(carrier->done);
  EXPECT_TRUE(entered.empty());
}

TEST_F(ConveyorTest, ShaderTimeScrollsWithGameTime) {
  auto* scroller = world.CreateObject("Scroller")->AddComponent<game::ConveyorShaderTime>();
  auto& values = world.Get<engine::RenderGlobals>();
  for (float speed : {0.4f, 3.0f}) {
    scroller->conveyorSpeed.SetValue(speed);
    world.RunFrames(97, kFrame);
    // The whole elapsed time is multiplied by the current speed and only the fraction is kept.
    // Counting from zero, 97 frames at 0.4 give 0.647; after 194 frames at 3 the product is 9.7,
    // which leaves 0.7.
    const double scrolled = world.GetTime().time * speed;
    EXPECT_NEAR(values.GetGlobalFloat("_ConveyorTime"), scrolled - std::floor(scrolled), 1e-5);
  }
}

}  // namespace conveyor_test
