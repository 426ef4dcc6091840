/*
 * Tests how pieces live on a board: how they answer bullets by side, snap onto cells, get
 * collected, register with a faction, and are placed or removed by a placer. The tests share a
 * live board with a single cell at the origin and add further cells where they need them. The
 * placer tests build on that with a table of piece templates and record the placer's events.
 * Bullet outcomes are compared with a side rule worked out separately here, so the game's rule
 * isn't checked against itself.
 */
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "game/board/Faction.h"
#include "game/pieces/SoldierPiece.h"
#include "game/board/PiecePlacer.h"
#include "game/board/PiecesData.h"

namespace pieces_test {

using board_test::BoardTest;
using board_test::Near;
using board_test::ReactingPiece;
using board_test::SameRotation;
using board_test::TestCollectible;
using board_test::TestKillable;
using engine::Object;
using game::BulletHandleMode;
using game::BulletSide;
using game::Cell;
using game::Chessboard;
using game::ChessboardPiece;
using game::Direction;
using namespace game::DirectionExtensions;

// Listed clockwise. ExpectedSide relies on the enum values following the same order without gaps.
const Direction kDirections[] = {Direction::N, Direction::E, Direction::S, Direction::W};
const BulletHandleMode kModes[] = {BulletHandleMode::TakeHit,
                                   BulletHandleMode::Block,
                                   BulletHandleMode::DeflectBack,
                                   BulletHandleMode::DeflectCounterclockwise,
                                   BulletHandleMode::DeflectClockwise,
                                   BulletHandleMode::Ignore};

// The side in terms of quarter turns from the facing to the travel direction: a bullet that
// travels the way the piece faces hits its back; half a turn apart, its front; a bullet whose
// travel is a quarter turn clockwise of the facing comes from the piece's left.
BulletSide ExpectedSide(Direction facing, Direction travel) {
  // Adding 4 keeps the left operand of % from going negative. Facing west (3) with a bullet
  // travelling north (0) gives 0 - 3 + 4 = 1, a quarter turn clockwise, so the bullet comes from
  // the left.
  switch ((static_cast<int>(travel) - static_cast<int>(facing) + 4) % 4) {
    case 0: return BulletSide::Back;
    case 1: return BulletSide::Left;
    case 2: return BulletSide::Front;
    default: return BulletSide::Right;
  }
}

class PiecesTest : public BoardTest {
 protected:
  Chessboard* board = nullptr;
  Cell* centre = nullptr;

  void SetUp() override {
    BoardTest::SetUp();
    board = LiveBoard();
    // The tests that use centre don't check it again. A fatal failure in SetUp makes the framework
    // skip the test body.
    centre = board->AddCell({0, 0}, "Floor", false, false);
    ASSERT_NE(centre, nullptr);
  }
};

// Goes through all 4 x 4 x 6 = 96 combinations with one reused piece, so each round sets the
// facing, all four sides and the reaction list afresh.
TEST_F(PiecesTest, SideRulesForEveryFacingTravelAndMode) {
  auto* piece = PutPiece<ReactingPiece>(centre, "piece");
  for (Direction facing : kDirections)
    for (Direction travel : kDirections)
      for (BulletHandleMode mode : kModes) {
        SCOPED_TRACE(testing::Message() << "facing " << static_cast<int>(facing) << " travel "
                                        << static_cast<int>(travel) << " mode " << static_cast<int>(mode));
        piece->SetFacing(facing);
        const BulletSide side = ExpectedSide(facing, travel);
        // Fatal, because the rest of the round uses side to decide where the mode goes.
        ASSERT_EQ(game::BulletHandlerPiece::SideOfArrival(facing, travel), side);
        // Only the arrival side carries the mode under test; the others would end the bullet.
        piece->frontBulletHandle = side == BulletSide::Front ? mode : BulletHandleMode::Block;
        piece->backBulletHandle = side == BulletSide::Back ? mode : BulletHandleMode::Block;
        piece->leftBulletHandle = side == BulletSide::Left ? mode : BulletHandleMode::Block;
        piece->rightBulletHandle = side == BulletSide::Right ? mode : BulletHandleMode::Block;
        // Without this, the check for exactly one reaction would count those of earlier rounds.
        piece->reactions.clear();

        // HandleBullet changes the direction it is given, so it gets a copy and travel stays
        // available for the comparisons.
        Direction d = travel;
        const game::BulletHandleResult result = piece->HandleBullet(d, true);
        EXPECT_EQ(result.handleMode, mode);
        const bool ends = mode == BulletHandleMode::TakeHit || mode == BulletHandleMode::Block;
        EXPECT_EQ(result.explode, ends);
        // TakeHit, Block and Ignore leave the direction alone. For a bullet travelling east, the
        // three deflections give west (back), north (counterclockwise) and south (clockwise).
        Direction expected = travel;
        if (mode == BulletHandleMode::DeflectBack) expected = Opposite(travel);
        if (mode == BulletHandleMode::DeflectCounterclockwise) expected = PrevClockwise(travel);
        if (mode == BulletHandleMode::DeflectClockwise) expected = NextClockwise(travel);
        EXPECT_EQ(d, expected);
        ASSERT_EQ(piece->reactions.size(), 1u);
        EXPECT_EQ(piece->reactions[0].direction, travel);  // the arrival direction, before deflection
        EXPECT_EQ(piece->reactions[0].mode, mode);
      }
}

// Spells out a few outcomes by hand, without ExpectedSide, then covers the ignore switch and
// numbers outside the enums.
TEST_F(PiecesTest, SideRuleExamplesIgnoreAllBulletsAndQuietCalls) {
  using game::BulletHandlerPiece;
  auto* piece = PutPiece<ReactingPiece>(centre, "piece");
  struct Case {
    Direction facing;
    // A pointer to member lets each row name the one side that gets its mode.
    BulletHandleMode BulletHandlerPiece::*side;
    BulletHandleMode mode;
    Direction travel;
    bool explode;
    Direction after;
  };
  // In the second row the piece faces north and the bullet travels east, so it arrives on the
  // left; a clockwise deflection then sends it south. Each row uses a different side.
  for (const Case& c : std::vector<Case>{
           {Direction::E, &BulletHandlerPiece::backBulletHandle, BulletHandleMode::Block, Direction::E, true, Direction::E},
           {Direction::N, &BulletHandlerPiece::leftBulletHandle, BulletHandleMode::DeflectClockwise, Direction::E, false, Direction::S},
           {Direction::S, &BulletHandlerPiece::frontBulletHandle, BulletHandleMode::DeflectBack, Direction::N, false, Direction::S},
           {Direction::N, &BulletHandlerPiece::rightBulletHandle, BulletHandleMode::DeflectCounterclockwise, Direction::W, false, Direction::S},
       }) {
    // Clears the side set by the previous row, since the piece is reused.
    piece->frontBulletHandle = piece->backBulletHandle = piece->leftBulletHandle = piece->rightBulletHandle =
        BulletHandleMode::Ignore;
    piece->SetFacing(c.facing);
    piece->*c.side = c.mode;
    // The flag decides only whether a reaction is recorded. The result and the new direction have
    // to be the same either way.
    for (bool callback : {false, true}) {
      piece->reactions.clear();
      Direction d = c.travel;
      const auto result = piece->HandleBullet(d, callback);
      EXPECT_EQ(result.explode, c.explode);
      EXPECT_EQ(result.handleMode, c.mode);
      EXPECT_EQ(d, c.after);
      EXPECT_EQ(piece->reactions.size(), callback ? 1u : 0u);
    }
  }

  // The left side, which this bullet reaches, is already set to Ignore by the last row, so the
  // mode alone proves nothing. An Ignore reached through a side still records a reaction, whereas
  // the switch must record none; the empty list tells them apart.
  piece->SetIgnoreAllBullets(true);
  piece->reactions.clear();
  Direction d = Direction::E;
  const auto ignored = piece->HandleBullet(d, true);
  EXPECT_FALSE(ignored.explode);
  EXPECT_EQ(ignored.handleMode, BulletHandleMode::Ignore);
  EXPECT_EQ(d, Direction::E);
  EXPECT_TRUE(piece->reactions.empty());

  // A travel value outside the four directions matches no side; so does an authored mode number
  // outside the modes.
  piece->SetIgnoreAllBullets(false);
  // With no side matched, even the invalid direction value has to come back unchanged.
  Direction bad = static_cast<Direction>(9);
  EXPECT_EQ(piece->HandleBullet(bad, true).handleMode, BulletHandleMode::Ignore);
  EXPECT_EQ(bad, static_cast<Direction>(9));
  piece->SetFacing(Direction::N);
  // Facing north, the piece meets the southbound bullet with its front, so the lookup does reach
  // the number 42. The result reports Ignore rather than passing the number on.
  piece->frontBulletHandle = static_cast<BulletHandleMode>(42);
  d = Direction::S;
  const auto odd = piece->HandleBullet(d, false);
  EXPECT_EQ(odd.handleMode, BulletHandleMode::Ignore);
  EXPECT_FALSE(odd.explode);
  EXPECT_TRUE(piece->IsAlive());
}

TEST_F(PiecesTest, DestinationsSitOnTheArrivalSide) {
  // Away from the origin, so an offset added to the wrong base point would show.
  Cell* east = board->AddCell({2, 1}, "Floor", false, false);
  auto* piece = PutPiece<ReactingPiece>(east, "piece", Direction::N);
  // Four different values in the order front, back, left, right, so mixing up two sides can't go
  // unnoticed.
  piece->hitOffsets = {0.3f, 0.1f, 0.2f, 0.4f};
  const glm::vec3 c{2, 0, 1};
  struct Case {
    Direction travel;
    glm::vec3 expected;
  };
  // Each destination lies on the side the bullet comes from. A southbound bullet stops at z = 1 +
  // 0.3 = 1.3, north of the centre, and a westbound one at x = 2 + 0.4 = 2.4. A value outside the
  // four directions gets the cell's centre.
  for (const Case& k : std::vector<Case>{{Direction::S, c + glm::vec3(0, 0, 0.3f)},    // front, from the north
                                         {Direction::N, c + glm::vec3(0, 0, -0.1f)},   // back
                                         {Direction::E, c + glm::vec3(-0.2f, 0, 0)},   // left, from the west
                                         {Direction::W, c + glm::vec3(0.4f, 0, 0)},    // right
                                         {static_cast<Direction>(5), c}}) {
    SCOPED_TRACE(static_cast<int>(k.travel));
    EXPECT_TRUE(Near(piece->GetDestination(k.travel), k.expected));
  }
  // The cell's position counts, not where the piece's object stands.
  piece->GetTransform().SetPosition({9, 9, 9});
  EXPECT_TRUE(Near(piece->GetDestination(Direction::S), c + glm::vec3(0, 0, 0.3f)));
}

TEST_F(PiecesTest, AutoSetSnapsOntoFreeCellsOnly) {
  Cell* north = board->AddCell({0, 1}, "Floor", false, false);
  Cell* east = board->AddCell({1, 0}, "Floor", false, false);
  auto* blocker = PutPiece<ReactingPiece>(east, "blocker");
  auto* piece = PutPiece<ReactingPiece>(centre, "piece");

  // Onto a free cell: leaves the old one, turns to its forward vector and snaps to the centre.
  piece->GetTransform().SetPositionAndRotation({0.2f, 0.5f, 1.3f}, engine::EulerDegrees({0, 100, 0}));
  // The position (0.2, 0.5, 1.3) belongs to cell (0, 1), and its height is dropped by the snap. A
  // yaw of 100 degrees is closest to east at 90, so the rotation becomes exactly that.
  piece->AutoSetOnChessboard();
  EXPECT_EQ(piece->Facing(), Direction::E);
  EXPECT_TRUE(SameRotation(piece->GetTransform().Rotation(), Rotation(Direction::E)));
  EXPECT_EQ(piece->Cell(), north);
  EXPECT_EQ(north->Occupant(), piece);
  EXPECT_EQ(centre->Occupant(), nullptr);
  EXPECT_TRUE(Near(piece->GetTransform().Position(), {0, 0, 1}));

  // Onto a taken cell, or off the board: back onto its own cell.
  for (glm::vec3 target : {glm::vec3(0.9f, 0, 0.1f), glm::vec3(7, 0, 7)}) {
    // The first target lies over (1, 0), which the blocker holds; the second lies where the board
    // has no cell. In both cases the piece must keep its cell and the blocker must stay
    // registered.
    piece->GetTransform().SetPosition(target);
    piece->AutoSetOnCell();
    EXPECT_EQ(piece->Cell(), north);
    EXPECT_EQ(east->Occupant(), blocker);
    EXPECT_TRUE(Near(piece->GetTransform().Position(), {0, 0, 1}));
  }

  // Without a board nothing moves.
  auto* loose = PutPiece<ReactingPiece>(nullptr, "loose");
  // This spot lies over the centre cell, which is free since the first piece moved north. Only the
  // missing board can keep the piece from snapping.
  loose->GetTransform().SetPosition({0.1f, 0, 0.1f});
  loose->AutoSetOnCell();
  EXPECT_EQ(loose->Cell(), nullptr);
  EXPECT_EQ(centre->Occupant(), nullptr);
  EXPECT_TRUE(Near(loose->GetTransform().Position(), {0.1f, 0, 0.1f}));
}

TEST_F(PiecesTest, CollectOnceAndSaveTheCollectedFlag) {
  auto* key = PutPiece<TestCollectible>(centre, "key");
  int responses = 0;
  // Counts the event separately from the piece's own hook, as both have to fire for every attempt,
  // refused ones included.
  key->onCollect.AddListener([&] { ++responses; });

  key->accept = false;  // the pickup is refused: it may be tried again
  key->Collect();
  key->Collect();
  EXPECT_EQ(key->onCollectCalls, 2);
  EXPECT_EQ(responses, 2);
  EXPECT_FALSE(key->Collected());
  // The saved text says whether the item is still there: "1" while it can be collected and "0"
  // once it has been.
  EXPECT_EQ(key->GetSaveString(), "1");

  key->accept = true;
  key->Collect();
  key->Collect();  // already collected: nothing
  EXPECT_EQ(key->onCollectCalls, 3);
  EXPECT_EQ(responses, 3);
  EXPECT_TRUE(key->Collected());
  EXPECT_EQ(key->GetSaveString(), "0");

  struct Load {
    std::string text;
    bool collected;
  };
  // Only "1" means not collected; other text, even malformed, counts as collected. The last row
  // loads "1" again to show that a collected item can come back.
  for (const Load& l : std::vector<Load>{{"1", false}, {"0", true}, {"x", true}, {"", true}, {"1", false}}) {
    SCOPED_TRACE(l.text);
    key->LoadSaveString(l.text);
    EXPECT_EQ(key->Collected(), l.collected);
    // Loading also switches the object on or off, so an item saved as collected disappears from
    // the board.
    EXPECT_EQ(key->GetObject().ActiveSelf(), !l.collected);
  }
}

TEST_F(PiecesTest, FactionsKeepTheirActiveSoldiers) {
  auto* faction = world.Assets().Create<game::Faction>("factions/player");
  EXPECT_TRUE(faction->ActivePieces().empty());
  auto* a = PutPiece<game::SoldierPiece>(nullptr, "a");
  auto* b = PutPiece<game::SoldierPiece>(nullptr, "b");
  faction->RegisterActive(a);
  faction->RegisterActive(b);
  faction->RegisterActive(a);  // no duplicate check
  faction->UnregisterActive(a);  // the first entry only
  // The list went from a, b, a to b, a. Because registrations aren't merged, a soldier registered
  // twice stays listed until it is unregistered twice.
  ASSERT_EQ(faction->ActivePieces().size(), 2u);
  EXPECT_EQ(faction->ActivePieces()[0].Get(), b);
  EXPECT_EQ(faction->ActivePieces()[1].Get(), a);
  // Unregistering a soldier that was never listed, or null, leaves the list as it was.
  faction->UnregisterActive(PutPiece<game::SoldierPiece>(nullptr, "stranger"));
  faction->UnregisterActive(nullptr);
  EXPECT_EQ(faction->ActivePieces().size(), 2u);
  // An entry whose soldier is gone reads as empty rather than dangling.
  world.DestroyImmediate(&b->GetObject());
  // The entry keeps its slot after the soldier is destroyed, so code that walks the list must
  // expect null entries.
  EXPECT_EQ(faction->ActivePieces()[0].Get(), nullptr);
}

class PlacerTest : public PiecesTest {
 protected:
  // The piece numbers used in these tests are positions in this table: 0 is the box, 1 the wall
  // and 2 a template without a piece component. SetUp must keep adding them in that order.
  game::PiecesData* pieces = world.Assets().Create<game::PiecesData>("pieces/table");
  game::PiecePlacer* placer = nullptr;
  std::vector<std::string> placed, removed;

  void SetUp() override {
    PiecesTest::SetUp();
    pieces->pieces.push_back(PieceWith<TestKillable>("Box"));
    pieces->pieces.push_back(PieceWith<ReactingPiece>("Wall"));
    pieces->pieces.push_back(PieceTemplate("NotAPiece"));
    placer = world.CreateObject("Placer")->AddComponent<game::PiecePlacer>();
    placer->chessboard = board;
    placer->piecesData = pieces;
    // The listeners keep names rather than pointers, because a recorded piece may be destroyed
    // before the lists are compared.
    placer->OnPiecePlace.AddListener([&](ChessboardPiece* p) { placed.push_back(p->GetObject().Name()); });
    placer->OnPieceRemove.AddListener([&](ChessboardPiece* p) { removed.push_back(p->GetObject().Name()); });
  }

  // Makes a template whose root carries a component of type T, so the table can hold different
  // kinds of piece without content files.
  template <class T>
  engine::Template* PieceWith(const std::string& name) {
    auto* t = world.Assets().Create<engine::Template>("templates/" + name);
    t->CreateRoot(world, name).AddComponent<T>();
    return t;
  }
};

TEST_F(PlacerTest, PlacesAndReplacesPiecesOnCells) {
  ChessboardPiece* box = placer->PlaceOnChessboard({0, 0}, Direction::W, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(dynamic_cast<TestKillable*>(box), nullptr);
  EXPECT_EQ(box->Facing(), Direction::W);
  EXPECT_TRUE(SameRotation(box->GetTransform().Rotation(), Rotation(Direction::W)));
  EXPECT_EQ(box->Chessboard(), board);
  EXPECT_EQ(box->Cell(), centre);
  EXPECT_EQ(centre->Occupant(), box);
  // The new piece is parented to the placer, not to the cell; its link to the cell is separate
  // from the object tree.
  EXPECT_EQ(box->GetObject().Parent(), &placer->GetObject());
  EXPECT_TRUE(Near(box->GetTransform().Position(), centre->Position()));

  // A handle reads as empty once its piece is destroyed, so it can be tested after the frame where
  // a raw pointer would dangle.
  engine::Handle<ChessboardPiece> first(box);
  ChessboardPiece* wall = placer->PlaceOnChessboard({0, 0}, Direction::S, 1);
  ASSERT_NE(wall, nullptr);
  // The cell belongs to the new piece at once, even though the old one still exists until the
  // frame ends.
  EXPECT_EQ(centre->Occupant(), wall);
  world.Step(1.0f / 60);  // the placer is running: the old piece goes at the end of the frame
  EXPECT_FALSE(first);
  EXPECT_EQ(placed, (std::vector<std::string>{"Box(Clone)", "Wall(Clone)"}));

  // No cell, an index outside the table, or a template without a piece: nothing is placed and
  // the occupant stays.
  engine::LogCapture capture(log);
  EXPECT_EQ(placer->PlaceOnChessboard({5, 5}, Direction::N, 0), nullptr);
  EXPECT_EQ(placer->PlaceOnChessboard({0, 0}, Direction::N, 7), nullptr);
  EXPECT_EQ(placer->PlaceOnChessboard({0, 0}, Direction::N, -1), nullptr);
  EXPECT_EQ(centre->Occupant(), wall);
  // This index is valid and the template exists, so the refusal comes only from the missing piece
  // component. The wall must not have been removed to make room.
  EXPECT_EQ(placer->PlaceOnChessboard({0, 0}, Direction::N, 2), nullptr);
  EXPECT_EQ(centre->Occupant(), wall);
  // Four calls were refused but only three errors are logged, so one of the refusals is silent.
  EXPECT_EQ(capture.CountAtLevel(engine::LogLevel::Error), 3);
  EXPECT_EQ(placed.size(), 2u);

  // Coordinates without a cell are accepted and raise no event.
  placer->RemoveFromChessboard({5, 5});
  placer->RemoveFromChessboard({0, 0});
  EXPECT_EQ(centre->Occupant(), nullptr);
  // The box isn't in this list: being replaced by the wall raised no remove event. Only an
  // explicit removal does.
  EXPECT_EQ(removed, (std::vector<std::string>{"Wall(Clone)"}));
  // The cell is empty by now, so a second removal must not raise the event again.
  placer->RemoveFromChessboard({0, 0});
  EXPECT_EQ(removed.size(), 1u);
}

// No frame is stepped here, so a piece that waited for the end of a frame would still be counted
// among the children.
TEST_F(PlacerTest, PlacingOnAPrototypeDestroysAtOnce) {
  // PrototypeBoard takes this pointer as an argument and sets it to the template that holds the
  // board.
  engine::Template* level = nullptr;
  Chessboard* proto = PrototypeBoard(level);
  proto->AddCell({0, 0}, "Floor", false, false);
  // The placer sits under the template's root, and pieces are parented to the placer, so the
  // pieces become part of the level and are copied with it.
  auto* protoPlacer = world.CreateObject("Placer", level->Root())->AddComponent<game::PiecePlacer>();
  protoPlacer->chessboard = proto;
  protoPlacer->piecesData = pieces;
  protoPlacer->PlaceOnChessboard({0, 0}, Direction::N, 0);
  protoPlacer->PlaceOnChessboard({0, 0}, Direction::E, 1);
  // Only the wall is left; the box it replaced is already gone.
  EXPECT_EQ(protoPlacer->GetObject().ChildCount(), 1u);
  protoPlacer->RemoveFromChessboard({0, 0});
  EXPECT_EQ(protoPlacer->GetObject().ChildCount(), 0u);

  // The copy of the level has its piece linked to its own cell.
  protoPlacer->PlaceOnChessboard({0, 0}, Direction::S, 0);
  // Copying must redirect the links between piece, cell and board to the copied objects. A link
  // still pointing into the template would tie every copy of the level to the same piece.
  Object* copy = world.Instantiate(*level);
  auto* board2 = copy->GetComponentInChildren<Chessboard>();
  Cell* cell = board2->GetCell({0, 0});
  ASSERT_NE(cell->Occupant(), nullptr);
  EXPECT_TRUE(cell->Occupant()->GetObject().IsDescendantOf(copy));
  EXPECT_EQ(cell->Occupant()->Cell(), cell);
  EXPECT_EQ(cell->Occupant()->Chessboard(), board2);
  EXPECT_EQ(cell->Occupant()->Facing(), Direction::S);
}

}  // namespace pieces_test
