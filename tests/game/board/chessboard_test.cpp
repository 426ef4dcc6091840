/*
 * Builds boards through the fixture and checks what each building operation leaves behind: cells,
 * special cells, occupants, border pieces and extremes. The board keeps parallel lists of
 * coordinates and cells plus an index for lookup, and ExpectIndexAgrees compares that index with a
 * plain search after changes. Running boards destroy objects at the end of the frame, so several
 * tests step the world once before they look at handles or count children. Boards on a template
 * prototype are covered as well, both while being edited and after being copied.
 */
#include <algorithm>
#include <vector>

#include "BoardFixture.h"

namespace chessboard_test {

using board_test::BoardTest;
using board_test::Near;
using board_test::SameRotation;
using board_test::TestKillable;
using engine::Object;
using game::Cell;
using game::Chessboard;
using game::Direction;

// The board's index answers as a linear search of its lists would, over a window around them.
void ExpectIndexAgrees(const Chessboard& board) {
  // The two lists are parallel: entry i of the coordinates belongs to entry i of the cells. The
  // size checks come first because the search below uses a position in one list to read the other.
  // A failed check leaves only this helper, not the calling test.
  const auto& coords = board.CellCoords();
  const auto& cells = board.Cells();
  const auto& special = board.SpecialCellsCoords();
  ASSERT_EQ(coords.size(), cells.size());
  ASSERT_EQ(special.size(), board.SpecialCells().size());
  // The window is 13 by 13 squares, so it also visits empty ones and catches index entries left
  // behind after a removal or a move.
  for (int x = -6; x <= 6; ++x)
    for (int y = -6; y <= 6; ++y) {
      const glm::ivec2 c{x, y};
      auto it = std::find(coords.begin(), coords.end(), c);
      Cell* linear = it == coords.end() ? nullptr : cells[static_cast<size_t>(it - coords.begin())].Get();
      // Special cells count here but not in the two checks for playable cells, so a square with
      // only a special cell must give null, false and true in turn.
      const bool anyLinear = it != coords.end() || std::find(special.begin(), special.end(), c) != special.end();
      SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
      EXPECT_EQ(board.GetCell(c), linear);
      EXPECT_EQ(board.HasCell(c), it != coords.end());
      EXPECT_EQ(board.HasCellOfAnyType(c), anyLinear);
      if (linear) {
        EXPECT_EQ(linear->Coords(), c);
      }
    }
}

std::vector<std::string> ChildNames(const Object& o) {
  std::vector<std::string> names;
  // Children waiting for destruction are still attached to a running board until the frame ends,
  // so they are left out of the names.
  for (size_t i = 0; i < o.ChildCount(); ++i)
    if (!o.Child(i)->IsDestroyPending()) names.push_back(o.Child(i)->Name());
  return names;
}

TEST_F(BoardTest, ChequerColourChoosesTemplateAndMaterial) {
  struct Case {
    glm::ivec2 coords;
    bool blackWhenCentreBlack;
  };
  // Squares whose coordinates add up to an even number share the centre's colour. The negative odd
  // sums, -3 and -1, are there because the remainder of a negative number is negative in C++.
  const std::vector<Case> cases = {{{0, 0}, true}, {{1, 1}, true},  {{-1, 1}, true},
                                   {{1, 0}, false}, {{-3, 0}, false}, {{0, -1}, false}};
  auto* white = world.Assets().Create<engine::Material>("materials/white");
  auto* black = world.Assets().Create<engine::Material>("materials/black");
  // Each pass gets a new board, since the calls without override would return null on squares that
  // are already taken.
  for (bool centreBlack : {true, false}) {
    Chessboard* board = LiveBoard();
    board->centerCellBlack = centreBlack;
    for (const Case& c : cases) ASSERT_NE(board->AddCell(c.coords, "Floor", false, false), nullptr);
    // No border has been built, so no border material is passed.
    board->ChangeMaterials(white, black, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "centre black " << centreBlack << " at " << c.coords.x << "," << c.coords.y);
      // Equality flips the table for a white centre: (1, 0) has false in the table, and false ==
      // false makes it black.
      const bool isBlack = c.blackWhenCentreBlack == centreBlack;
      EXPECT_EQ(game::ChessboardData::IsBlack(c.coords, centreBlack), isBlack);
      Cell* cell = board->GetCell(c.coords);
      EXPECT_EQ(cell->GetObject().Name(), isBlack ? "BlackCell(Clone)" : "WhiteCell(Clone)");
      EXPECT_EQ(cell->CellRenderer()->SharedMaterial(), isBlack ? black : white);
      EXPECT_TRUE(Near(cell->Position(), board->GetPositionFromCoords(c.coords)));
      EXPECT_EQ(cell->Type(), "Floor");
      EXPECT_EQ(cell->Chessboard(), board);
    }
  }
}

TEST_F(BoardTest, CoordsFromPositionRoundHalvesToEven) {
  Chessboard* board = LiveBoard();
  struct Case {
    float cellSize;
    glm::vec3 position;
    glm::ivec2 expected;
  };
  // Size 2 turns 5 into 2.5 and then 2, and -3 into -1.5 and then -2, so halves go to the even
  // neighbour on both sides of zero. The height of 9 plays no part. A cell size of zero gives (0,
  // 0) instead of a division, and 1e20 is held at the integer limits, because converting a float
  // that does not fit is undefined in C++.
  for (const Case& c : std::vector<Case>{{2, {5, 0, -3}, {2, -2}},
                                         {1, {2.5f, 0, 3.5f}, {2, 4}},
                                         {1, {-2.5f, 9, -3.5f}, {-2, -4}},
                                         {1, {0.49f, 0, 0.51f}, {0, 1}},
                                         {1, {-0.5f, 0, 0.5f}, {0, 0}},
                                         {0.5f, {1.25f, 0, -0.75f}, {2, -2}},
                                         {0, {3, 0, 3}, {0, 0}},
                                         {1, {1e20f, 0, -1e20f}, {INT32_MAX, INT32_MIN}}}) {
    SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.z << " size " << c.cellSize);
    board->cellSize = c.cellSize;
    EXPECT_EQ(board->GetCoordsFromPosition(c.position), c.expected);
  }
  // The way back multiplies by the size and puts the grid's y on the world's z: (3, -1) becomes x
  // 6, z -2.
  board->cellSize = 2;
  EXPECT_TRUE(Near(board->GetPositionFromCoords({3, -1}), {6, 0, -2}));
}

TEST_F(BoardTest, ExtremesCoverPlayableCellsOnly) {
  Chessboard* board = LiveBoard();
  board->AddCell({-2, 1}, "Floor", false, false);
  board->AddCell({3, 0}, "Floor", false, false);
  board->AddCell({0, -4}, "Floor", false, false);
  // Were this one counted, the north and east extremes would both be 5.
  board->AddSpecialCell({5, 5}, data->specialCells[0], false);
  board->CalculateExtremes();
  // North and south are the largest and smallest y, east and west the largest and smallest x, each
  // taken from a different one of the three cells where possible.
  EXPECT_EQ(board->NorthMost(), 1);
  EXPECT_EQ(board->EastMost(), 3);
  EXPECT_EQ(board->SouthMost(), -4);
  EXPECT_EQ(board->WestMost(), -2);
  EXPECT_TRUE(board->IsOutOfGrid({5, 5}));  // a special cell beyond the playable ones
  EXPECT_FALSE(board->IsOutOfGrid({0, 0}));  // inside the extremes, even without a cell
  EXPECT_TRUE(board->IsOutOfGrid({-3, 0}));
  // One row above the north extreme of 1.
  EXPECT_TRUE(board->IsOutOfGrid({0, 2}));

  board->Clear();
  board->CalculateExtremes();  // no cells: the extremes keep their values
  EXPECT_EQ(board->NorthMost(), 1);
  EXPECT_EQ(board->WestMost(), -2);
}

TEST_F(BoardTest, SpecialCellsCountForTheOutlineButAreNotPlayable) {
  Chessboard* board = LiveBoard();
  Cell* cell = board->AddCell({0, 0}, "Floor", false, false);
  Object* pillar = board->AddSpecialCell({1, 0}, data->specialCells[0], false);
  ASSERT_NE(pillar, nullptr);
  EXPECT_EQ(board->GetCell({1, 0}), nullptr);
  EXPECT_FALSE(board->HasCell({1, 0}));
  EXPECT_TRUE(board->HasCellOfAnyType({1, 0}));
  EXPECT_EQ(board->GetSpecialCell({1, 0}), pillar);
  // The square to the east is taken, yet it is no neighbour, because neighbours are playable
  // cells.
  EXPECT_FALSE(cell->HasNeighbor(Direction::E));
  EXPECT_TRUE(Near(pillar->GetTransform().Position(), {1, 0, 0}));

  // Without override nothing is added where a square is taken.
  EXPECT_EQ(board->AddSpecialCell({1, 0}, data->specialCells[0], false), nullptr);
  EXPECT_EQ(board->AddCell({0, 0}, "Floor", false, false), nullptr);
  // Neither refused call left an entry behind.
  EXPECT_EQ(board->SpecialCellsCoords().size(), 1u);

  // With override the playable cell and its occupant give way.
  auto* box = PutPiece<TestKillable>(cell, "box");
  // The handle reads as empty once the piece is destroyed, whereas the plain pointer must not be
  // used after that.
  engine::Handle<TestKillable> boxHandle(box);
  Object* replaced = board->AddSpecialCell({0, 0}, data->specialCells[0], true);
  ASSERT_NE(replaced, nullptr);
  EXPECT_FALSE(board->HasCell({0, 0}));
  // The running board's objects go at the end of the frame, so the handle is checked only after a
  // step.
  world.Step(1.0f / 60);
  EXPECT_FALSE(boxHandle);

  // RemoveCell on a special square removes the special cell.
  board->RemoveCell({1, 0}, false);
  EXPECT_FALSE(board->HasCellOfAnyType({1, 0}));
  ExpectIndexAgrees(*board);
}

TEST_F(BoardTest, AddingOverAnExistingCellKeepsOrDestroysTheOccupant) {
  Chessboard* board = LiveBoard();
  Cell* first = board->AddCell({0, 0}, "Floor", false, false);
  auto* piece = PutPiece<TestKillable>(first, "piece");
  engine::Handle<TestKillable> handle(piece);

  // The third argument allows replacing the cell, the fourth keeps its occupant. The links must be
  // renewed in both directions: the new cell names the piece, and the piece names the new cell.
  Cell* kept = board->AddCell({0, 0}, "Belt", true, true);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Type(), "Belt");
  EXPECT_EQ(kept->Occupant(), piece);
  EXPECT_EQ(piece->Cell(), kept);

  // Without keeping, the occupant is destroyed along with the old cell, although the new cell is
  // empty straight away.
  Cell* fresh = board->AddCell({0, 0}, "Floor", true, false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Occupant(), nullptr);
  world.Step(1.0f / 60);
  EXPECT_FALSE(handle);
  EXPECT_EQ(board->Cells().size(), 1u);
  // One child is left of the three cells built here. It is white because (0, 0) has the centre's
  // colour and the board's default centre is white.
  EXPECT_EQ(ChildNames(board->GetObject()), std::vector<std::string>{"WhiteCell(Clone)"});
}

TEST_F(BoardTest, UnknownCellTypeLogsAndLeavesTheBoardAsItWas) {
  Chessboard* board = LiveBoard();
  Cell* cell = board->AddCell({0, 0}, "Floor", false, false);
  auto* piece = PutPiece<TestKillable>(cell, "piece");
  // Must exist before the two calls below, so that it counts their messages.
  engine::LogCapture capture(log);
  // These flags would normally remove the old cell and its occupant, so the type has to be looked
  // up before anything is taken away.
  EXPECT_EQ(board->AddCell({0, 0}, "Lava", true, false), nullptr);
  EXPECT_EQ(board->AddCell({4, 4}, "Lava", false, false), nullptr);
  EXPECT_EQ(capture.Count("Cell Type not found!"), 2);
  EXPECT_EQ(board->GetCell({0, 0}), cell);
  EXPECT_EQ(cell->Occupant(), piece);
  EXPECT_FALSE(board->HasCell({4, 4}));
  EXPECT_EQ(data->GetCellType("Lava").type, "");
  // Belt is the second type the fixture adds, hence entry 1.
  EXPECT_EQ(data->GetCellType("Belt").whiteCell, data->cellTypes[1].whiteCell);

  board->chessboardData = nullptr;
  EXPECT_EQ(board->AddCell({1, 1}, "Floor", false, false), nullptr);
}

TEST_F(BoardTest, IsolatedSquareGetsFourOutCorners) {
  Chessboard* board = LiveBoard();
  board->AddCell({2, 3}, "Floor", false, false);
  board->CreateBorder();
  Object* border = board->Border();
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->Name(), "Border");
  // A fatal check, because the loop below reads four children.
  ASSERT_EQ(border->ChildCount(), 4u);
  // The border's children are expected in this order, one for each open side.
  const Direction order[] = {Direction::N, Direction::E, Direction::S, Direction::W};
  for (size_t i = 0; i < 4; ++i) {
    const Object& piece = *border->Child(i);
    EXPECT_EQ(piece.Name(), "OutCorner(Clone)");
    // The four pieces share the cell's centre and differ only in rotation, so the rotation tells
    // which side a piece belongs to.
    EXPECT_TRUE(Near(piece.GetTransform().Position(), {2, 0, 3}));
    EXPECT_TRUE(SameRotation(piece.GetTransform().Rotation(), game::DirectionExtensions::Rotation(order[i])));
  }
}

TEST_F(BoardTest, BorderPiecesFollowTheOutline) {
  // An L: (0, 0) has its west neighbour and the north-west diagonal.
  Chessboard* board = LiveBoard();
  board->AddCell({0, 0}, "Floor", false, false);
  board->AddCell({-1, 0}, "Floor", false, false);
  board->AddSpecialCell({-1, 1}, data->specialCells[0], false);  // special cells count for the outline
  board->CreateBorder();
  // Finds border pieces by the centre they stand on and the side they are turned to. Names are
  // joined with a plus, so two pieces on one side give a text that matches no single name, and an
  // empty result means the side has none.
  auto pieceAt = [&](glm::ivec2 coords, Direction side) -> std::string {
    const Object* border = board->Border();
    std::string found;
    for (size_t i = 0; i < border->ChildCount(); ++i) {
      const Object& p = *border->Child(i);
      if (Near(p.GetTransform().Position(), board->GetPositionFromCoords(coords)) &&
          SameRotation(p.GetTransform().Rotation(), game::DirectionExtensions::Rotation(side)))
        found += (found.empty() ? "" : "+") + p.Name();
    }
    return found;
  };
  // For a side, the shape depends on the next square anticlockwise and the diagonal between them.
  // North of (0, 0) looks at the west neighbour (-1, 0) and the diagonal (-1, 1); both are taken,
  // which makes an inner corner.
  EXPECT_EQ(pieceAt({0, 0}, Direction::N), "InCorner(Clone)");
  // The east side looks north to (0, 1), which is empty, so the edge ends in an outer corner.
  EXPECT_EQ(pieceAt({0, 0}, Direction::E), "OutCorner(Clone)");
  EXPECT_EQ(pieceAt({0, 0}, Direction::S), "OutCorner(Clone)");  // nothing to its east
  EXPECT_EQ(pieceAt({0, 0}, Direction::W), "");                  // a cell stands there
  EXPECT_EQ(pieceAt({-1, 0}, Direction::S), "Flat(Clone)");      // (0, 0) continues the edge
  EXPECT_EQ(pieceAt({-1, 0}, Direction::W), "OutCorner(Clone)");
  EXPECT_EQ(pieceAt({-1, 0}, Direction::N), "");
  // The square to the south, (-1, 0), is taken and the diagonal (-2, 0) is not, so the edge runs
  // straight on.
  EXPECT_EQ(pieceAt({-1, 1}, Direction::W), "Flat(Clone)");
  EXPECT_EQ(pieceAt({-1, 1}, Direction::E), "OutCorner(Clone)");
  // Three pieces around (0, 0), two around (-1, 0) and three around the special cell at (-1, 1).
  EXPECT_EQ(board->Border()->ChildCount(), 8u);

  // A rebuilt border replaces the old one; the border material reaches each piece's renderer.
  Object* oldBorder = board->Border();
  board->CreateBorder();
  EXPECT_NE(board->Border(), oldBorder);
  auto* stone = world.Assets().Create<engine::Material>("materials/stone");
  // Only the border material is given. The renderer sits on a child of each piece, so the check
  // searches below the piece.
  board->ChangeMaterials(nullptr, nullptr, stone);
  for (size_t i = 0; i < board->Border()->ChildCount(); ++i)
    EXPECT_EQ(board->Border()->Child(i)->GetComponentInChildren<engine::Renderer>()->SharedMaterial(), stone);
  world.Step(1.0f / 60);
  EXPECT_EQ(ChildNames(board->GetObject()).size(), 4u);  // two cells, one special, one border
  board->DestroyBorder();
  EXPECT_EQ(board->Border(), nullptr);
}

TEST_F(BoardTest, IndexAgreesWithTheListsThroughEveryBuildingOperation) {
  Chessboard* board = LiveBoard();
  for (glm::ivec2 c : {glm::ivec2{0, 0}, {1, 0}, {2, 0}, {0, 1}, {-1, -1}}) board->AddCell(c, "Floor", false, false);
  board->AddSpecialCell({3, 3}, data->specialCells[0], false);
  ExpectIndexAgrees(*board);
  // The entry of (2, 0) moves from position 2 to position 1. An index still holding 2 would answer
  // with the cell of (0, 1).
  board->RemoveCell({1, 0}, true);  // later entries shift down
  ExpectIndexAgrees(*board);
  EXPECT_EQ(board->GetCell({2, 0})->Coords(), glm::ivec2(2, 0));
  board->AddCell({1, 0}, "Belt", false, false);
  ExpectIndexAgrees(*board);
  // Every coordinate gains 1 in x: (-1, -1) becomes (0, -1), and the special cell at (3, 3)
  // becomes (4, 3).
  board->Translate(Direction::E);
  ExpectIndexAgrees(*board);
  EXPECT_FALSE(board->HasCell({-1, -1}));
  EXPECT_TRUE(board->HasCell({0, -1}));
  EXPECT_TRUE(board->HasCellOfAnyType({4, 3}));
  board->Regenerate();
  ExpectIndexAgrees(*board);
  board->RemoveSpecialCell({4, 3});
  ExpectIndexAgrees(*board);
  board->Clear();
  // With empty lists this demands that every square in the window reads as empty.
  ExpectIndexAgrees(*board);
  EXPECT_TRUE(board->Cells().empty());
}

TEST_F(BoardTest, RegenerateRebuildsCellsAndKeepsOccupants) {
  Chessboard* board = LiveBoard();
  board->useBorder = true;
  Cell* belt = board->AddCell({0, 0}, "Belt", false, false);
  board->AddCell({0, 1}, "Floor", false, false);
  auto* piece = PutPiece<TestKillable>(belt, "piece");
  // The belt goes from (0, 0) to (0, 1), the very square the floor cell is leaving for (0, 2).
  // Neither may overwrite the other on the way.
  board->Translate(Direction::N);
  Cell* moved = board->GetCell({0, 1});
  ASSERT_NE(moved, nullptr);
  // The cell is built anew rather than moved, so pointers to cells taken before a translation must
  // not be used afterwards.
  EXPECT_NE(moved, belt);
  EXPECT_EQ(moved->Type(), "Belt");
  EXPECT_NE(dynamic_cast<game::ConveyorBeltCell*>(moved), nullptr);
  EXPECT_EQ(moved->Occupant(), piece);
  EXPECT_EQ(piece->Cell(), moved);
  // The occupant is the same object, carried along to the new cell's position.
  EXPECT_TRUE(Near(piece->GetTransform().Position(), {0, 0, 1}));
  EXPECT_TRUE(Near(board->GetCell({0, 2})->Position(), {0, 0, 2}));
  // The extremes and the border have followed the move without a separate call for either.
  EXPECT_EQ(board->SouthMost(), 1);
  EXPECT_EQ(board->NorthMost(), 2);
  EXPECT_NE(board->Border(), nullptr);
  board->useBorder = false;
  // Rebuilding also takes the border away once it is no longer wanted.
  board->Regenerate();
  EXPECT_EQ(board->Border(), nullptr);
}

TEST_F(BoardTest, PrototypeBoardsDestroyAtOnceRunningBoardsAtTheEndOfTheFrame) {
  engine::Template* level = nullptr;
  Chessboard* proto = PrototypeBoard(level);
  proto->AddCell({0, 0}, "Floor", false, false);
  proto->AddCell({1, 0}, "Floor", false, false);
  // Objects of a prototype stay inactive and their components are not started, so building has to
  // work without either.
  EXPECT_FALSE(proto->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(proto->GetCell({0, 0})->IsStarted());
  proto->RemoveCell({1, 0}, true);
  // This counts children directly and without a step, so the removed cell must already be gone.
  EXPECT_EQ(proto->GetObject().ChildCount(), 1u);

  Chessboard* live = LiveBoard();
  live->AddCell({0, 0}, "Floor", false, false);
  engine::Handle<Cell> cell(live->GetCell({0, 0}));
  live->RemoveCell({0, 0}, true);
  // The handle still resolves here: the cell is marked for destruction but exists until the step.
  EXPECT_TRUE(cell);
  EXPECT_TRUE(cell->GetObject().IsDestroyPending());
  world.Step(1.0f / 60);
  EXPECT_FALSE(cell);
}

TEST_F(BoardTest, BoardCopiedFromATemplateFindsItsOwnCells) {
  engine::Template* level = nullptr;
  Chessboard* proto = PrototypeBoard(level);
  for (glm::ivec2 c : {glm::ivec2{0, 0}, {1, 0}, {1, 1}, {-2, 0}}) proto->AddCell(c, "Floor", false, false);
  proto->AddSpecialCell({0, 1}, data->specialCells[0], false);
  // Removing and regenerating before the copy is made gives the prototype an index that has
  // already been changed and rebuilt.
  proto->RemoveCell({-2, 0}, false);
  proto->useBorder = true;
  proto->Regenerate();
  ASSERT_NE(proto->GetCell({1, 1}), nullptr);  // the prototype's index is built and in use

  Object* copy = world.Instantiate(*level);
  auto* board = copy->GetComponentInChildren<Chessboard>();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board, proto);
  // An index carried over from the prototype would lead to the prototype's cells and fail here.
  ExpectIndexAgrees(*board);
  for (const auto& handle : board->Cells()) {
    Cell* c = handle.Get();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->GetObject().IsDescendantOf(copy));
    EXPECT_EQ(c->Chessboard(), board);
    EXPECT_EQ(board->GetCell(c->Coords()), c);
  }
  EXPECT_EQ(board->GetCell({0, 0})->GetNeighbor(Direction::E), board->GetCell({1, 0}));
  EXPECT_TRUE(board->HasCellOfAnyType({0, 1}));
  // The largest x among the cells left is 1.
  EXPECT_EQ(board->EastMost(), 1);
  ASSERT_NE(board->Border(), nullptr);
  EXPECT_TRUE(board->Border()->IsDescendantOf(copy));

  // Building on the running copy keeps its index right too.
  board->AddCell({2, 2}, "Floor", false, false);
  board->RemoveCell({0, 0}, false);
  ExpectIndexAgrees(*board);
}

TEST_F(BoardTest, ABeltJoinsOnlyTheCellPassedAsTheOneBeforeIt) {
  Chessboard* board = LiveBoard();
  // The last argument names the belt to join on to; null lays the belt on its own.
  auto belt = [&](glm::ivec2 c, Cell* previous) {
    return dynamic_cast<game::ConveyorBeltCell*>(board->AddCell(c, "Belt", false, false, previous));
  };
  game::ConveyorBeltCell* first = belt({0, 0}, nullptr);
  game::ConveyorBeltCell* alone = belt({0, 1}, nullptr);  // laid right after, but not chained
  ASSERT_TRUE(first && alone);
  // The squares touch, but no previous belt was given, so both belts keep their open ends.
  EXPECT_TRUE(first->endOut);
  EXPECT_TRUE(alone->endIn);
  game::ConveyorBeltCell* joined = belt({1, 1}, alone);
  ASSERT_NE(joined, nullptr);
  // Joining changes the earlier belt too: it loses its open end and turns its output towards (1,
  // 1), which lies east of (0, 1).
  EXPECT_FALSE(alone->endOut);
  EXPECT_FALSE(joined->endIn);
  EXPECT_EQ(alone->Output(), game::Direction::E);
}

TEST_F(BoardTest, CellOccupancyAndNeighbours) {
  Chessboard* board = LiveBoard();
  Cell* a = board->AddCell({0, 0}, "Floor", false, false);
  Cell* b = board->AddCell({0, 1}, "Floor", false, false);
  EXPECT_EQ(a->GetNeighbor(Direction::N), b);
  Cell* out = nullptr;
  EXPECT_TRUE(b->GetNeighbor(Direction::S, out));
  EXPECT_EQ(out, a);
  EXPECT_FALSE(a->GetNeighbor(Direction::W, out));
  // The failed lookup must also clear the result, which still held a from the call before.
  EXPECT_EQ(out, nullptr);
  EXPECT_FLOAT_EQ(a->Size(), 1.0f);

  auto* piece = PutPiece<TestKillable>(a, "piece");
  // The piece moves on without a's link being cleared first: clearing a later must not take
  // the piece off b.
  b->SetOccupant(piece);
  // The piece's own link is dropped only if it still names the cell being cleared; here it already
  // names b.
  a->ClearOccupant();
  EXPECT_EQ(a->Occupant(), nullptr);
  EXPECT_EQ(piece->Cell(), b);
  b->ClearOccupant();
  EXPECT_EQ(piece->Cell(), nullptr);
  b->ClearOccupant();  // nothing to clear

  // A cell without a board has no neighbours and a size of zero.
  Cell* loose = world.CreateObject("loose")->AddComponent<Cell>();
  EXPECT_FALSE(loose->HasNeighbor(Direction::N));
  EXPECT_FLOAT_EQ(loose->Size(), 0.0f);
  loose->SetMaterial(nullptr);  // no renderer: nothing happens
}

}  // namespace chessboard_test
