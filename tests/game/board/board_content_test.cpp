/*
 * Writes a small level as JSON files, loads it through a world whose content directory points at
 * them, and plays on an instance of it. The files must exist before anything is loaded, and the
 * configuration must be complete before the world is built from it. One template holds the board,
 * two cells and a wall that refer to each other by path. The checks then follow those references
 * on the instantiated copy, from board to cell to piece and back.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/board/BulletHandlerPiece.h"
#include "game/board/Chessboard.h"
#include "game/board/ConveyorBeltCell.h"
#include "game/board/Faction.h"
#include "game/board/PiecePlacer.h"
#include "game/board/PiecesData.h"
#include "support/TestWorld.h"

namespace board_content_test {

using game::Direction;

// A level template written as authored data: the board's lists, references between its cells
// and pieces, and enums by name all load, and the copy finds its cells.
TEST(BoardContent, ALevelWrittenAsDataLoadsAndPlays) {
  // Declared before the world, so it is destroyed after it.
  testing_support::TempDir dir;
  // Both colours name the same template, so the colour rule cannot affect which cell is built
  // further down.
  dir.Write("boards/data.json", R"({"type": "ChessboardData",
      "cellTypes": [{"type": "Floor", "whiteCell": "templates/cell", "blackCell": "templates/cell"}]})");
  // The cell refers to a renderer listed after it on the same object, so the reference has to
  // resolve to a component that comes later in the data.
  dir.Write("templates/cell.json", R"({"type": "Template", "root": {"name": "Cell",
      "components": [{"type": "Cell", "cellRenderer": "/:MeshRenderer"}, {"type": "MeshRenderer"}]}})");
  dir.Write("factions/player.json", R"({"type": "Faction", "isPlayer": true})");
  dir.Write("pieces/table.json", R"({"type": "PiecesData", "pieces": ["templates/cell"]})");
  // Several paths point forwards: the placer on the root names the board, and C0 names the wall,
  // before either is described. The extremes are written by hand and match cells at x 0 and 1, y
  // 0.
  dir.Write("templates/level.json", R"({"type": "Template", "root": {"name": "Level",
    "components": [{"type": "ConveyorShaderTime", "conveyorSpeed": 0.5},
                   {"type": "PiecePlacer", "chessboard": "/Board", "piecesData": "pieces/table"}],
    "children": [
      {"name": "Board", "components": [{"type": "Chessboard", "cellSize": 1, "chessboardData": "boards/data",
         "cellCoords": [[0, 0], [1, 0]], "cells": ["/Board/C0", "/Board/C1"],
         "specialCellCoords": [], "specialCells": [], "useBorder": false,
         "northMost": 0, "eastMost": 1, "southMost": 0, "westMost": 0}],
       "children": [
         {"name": "C0", "components": [{"type": "Cell", "chessboard": "/Board", "coords": [0, 0], "cellType": "Floor",
                                        "occupant": "/Wall"}]},
         {"name": "C1", "position": [1, 0, 0],
          "components": [{"type": "ConveyorBeltCell", "chessboard": "/Board", "coords": [1, 0], "cellType": "Belt",
                          "input": "E", "output": "E", "endIn": true, "endOut": true, "conveyorMoveDuration": 0.25}]}]},
      {"name": "Wall", "components": [{"type": "BulletHandlerPiece", "facing": "S", "chessboard": "/Board",
         "cell": "/Board/C0", "frontBulletHandle": "DeflectBack", "backBulletHandle": "Block",
         "hitOffsets": {"front": 0.3, "back": 0.1, "left": 0, "right": 0}}]}]}})");
  engine::WorldConfig config = testing_support::QuietConfig();
  config.contentDir = dir.Path();
  config.types = game::GameTypeRegistry();
  engine::World world(config);

  auto* level = world.Assets().Load<engine::Template>("templates/level");
  ASSERT_NE(level, nullptr);
  auto* faction = world.Assets().Load<game::Faction>("factions/player");
  // The message calls front() only when the check fails, which is when the list has an entry.
  ASSERT_TRUE(world.Assets().Errors().empty()) << world.Assets().Errors().front();
  EXPECT_TRUE(faction->IsPlayer());

  engine::Object* copy = world.Instantiate(*level);
  auto* board = copy->GetComponentInChildren<game::Chessboard>();
  ASSERT_NE(board, nullptr);
  game::Cell* floor = board->GetCell({0, 0});
  auto* belt = dynamic_cast<game::ConveyorBeltCell*>(board->GetCell({1, 0}));
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(belt, nullptr);
  // The paths were resolved inside the template; on the copy they must lead to the copy's own
  // cells, not to the prototype's.
  EXPECT_TRUE(floor->GetObject().IsDescendantOf(copy));
  EXPECT_EQ(belt->Output(), Direction::E);
  EXPECT_FLOAT_EQ(belt->conveyorMoveDuration.Value(), 0.25f);
  EXPECT_EQ(floor->Type(), "Floor");
  EXPECT_EQ(floor->GetNeighbor(Direction::E), belt);

  auto* wall = dynamic_cast<game::BulletHandlerPiece*>(floor->Occupant());
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->Cell(), floor);
  EXPECT_EQ(wall->Chessboard(), board);
  Direction d = Direction::N;  // into its face
  // The direction is passed by reference. The wall faces S, so a bullet flying N meets its front,
  // where DeflectBack turns it round to S without an explosion.
  EXPECT_FALSE(wall->HandleBullet(d, true).explode);
  EXPECT_EQ(d, Direction::S);
  // The front offset of 0.3 stops a bullet flying N short of the wall's centre at z 0, hence -0.3.
  EXPECT_NEAR(wall->GetDestination(Direction::N).z, -0.3f, 1e-5f);

  // The running copy builds on: the cell template comes from the same data.
  ASSERT_NE(board->AddCell({0, 1}, "Floor", false, false), nullptr);
  EXPECT_EQ(board->GetCell({0, 1})->CellRenderer()->GetObject().Name(), "Cell(Clone)");
  auto* placer = copy->GetComponent<game::PiecePlacer>();
  ASSERT_NE(placer, nullptr);
  EXPECT_EQ(placer->chessboard.Get(), board);
}

}  // namespace board_content_test
