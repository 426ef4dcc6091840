/*
 * Plays shipped piece templates against each other and checks the outcome on the board, from walls
 * and a box under fire to a flyer's attack and a turret's countdown. SetUp builds a bare board,
 * Place puts a loaded template on it as a piece with a cell and a facing, and Shoot runs one
 * shooting turn to its completion callback. TearDown then fails a test whose pieces logged a
 * warning or whose assets reported an error, even if its own checks passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/GameTypes.h"
#include "game/board/Chessboard.h"
#include "game/board/ChessboardData.h"
#include "game/pieces/BouncingWall.h"
#include "game/pieces/FlyingMovement.h"
#include "game/pieces/RailWall.h"
#include "game/pieces/SeekerTurretShooting.h"
#include "game/pieces/SoldierPiece.h"
#include "game/pieces/UpDownWall.h"
#include "game/pieces/WoodenBox.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace content_obstacle_test {

using game::Direction;
using game::SoldierPiece;

// The shipped obstacle, flyer and turret templates on a small board built in code, playing with
// the shipped soldiers, pools and channels.
class ObstacleContentTest : public ::testing::Test {
 protected:
  // Declared before the log capture because members are built in this order: the capture needs the
  // world's log, and it is destroyed before the world is.
  engine::World world{testing_support::ShippedContentConfig()};
  engine::LogCapture log{world.GetLog()};
  game::Chessboard* board = nullptr;

  // Nothing the pieces did was refused (unknown animator triggers, inactive routines).
  void TearDown() override {
    for (const engine::LogLine& line : log.Lines())
      EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(world.Assets().Errors().empty()) << world.Assets().Errors().front();
  }

  void SetUp() override {
    // A one-object template carrying a Cell is enough here, and it fills both template slots of
    // the "Floor" type.
    auto* cell = world.Assets().Create<engine::Template>("test/cell");
    cell->CreateRoot(world, "Cell").AddComponent<game::Cell>();
    auto* data = world.Assets().Create<game::ChessboardData>("test/boardData");
    data->cellTypes.push_back({"Floor", cell, cell});
    board = world.CreateObject("Board")->AddComponent<game::Chessboard>();
    board->chessboardData = data;
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 3; ++y) board->AddCell({x, y}, "Floor", false, false);
    // Runs after the loops, when all 15 cells are there: x from 0 to 4 and y from 0 to 2.
    board->CalculateExtremes();
  }

  // Loads a template by its path below templates/pieces, places it at the cell's position and ties
  // it to the board. T is the component wanted from the root object. The occupant is set by hand,
  // so the caller has to choose a free cell inside the 5 by 3 board.
  template <class T = game::BulletHandlerPiece>
  T* Place(const std::string& kind, glm::ivec2 at, Direction facing) {
    auto* t = world.Assets().Load<engine::Template>("templates/pieces/" + kind);
    EXPECT_NE(t, nullptr) << kind;
    if (!t) return nullptr;
    game::Cell* cell = board->GetCell(at);
    engine::Object* o = world.Instantiate(*t, cell->Position(), game::DirectionExtensions::Rotation(facing));
    auto* piece = o->GetComponent<T>();
    EXPECT_NE(piece, nullptr) << kind;
    piece->SetChessboard(board);
    piece->SetFacing(facing);
    cell->SetOccupant(piece);
    return piece;
  }

  // Fires along the soldier's current facing and returns whether the completion callback came
  // before the limit of 1200, so a turn that never ends fails the test instead of hanging it.
  bool Shoot(SoldierPiece* s) {
    bool done = false;
    s->PlayShooting(s->Facing(), [&] { done = true; });
    return world.RunUntil([&] { return done; }, 1200);
  }
};

TEST_F(ObstacleContentTest, WallsAndABoxAnswerTheShippedSoldiersBullets) {
  // The two lines of fire stay apart: this shot runs east along y = 0 into the wall at (2, 0), the
  // other goes north from (0, 1) into the box at (0, 2). The up-down wall at (4, 1) is on neither.
  auto* shooter = Place<SoldierPiece>("soldier/player", {0, 0}, Direction::E);
  auto* bouncer = Place<game::BouncingWall>("wall/bouncing-rotating", {2, 0}, Direction::N);
  auto* box = Place<game::WoodenBox>("box/wooden", {0, 2}, Direction::N);
  auto* boxShooter = Place<SoldierPiece>("soldier/player", {0, 1}, Direction::N);
  auto* updown = Place<game::UpDownWall>("wall/updown", {4, 1}, Direction::N);
  world.Step(1.0f / 60);

  // The rotating wall plays its back hit and turns a quarter clockwise.
  ASSERT_TRUE(bouncer->rotate);
  ASSERT_TRUE(Shoot(shooter));
  EXPECT_EQ(bouncer->Facing(), Direction::E);

  // The box breaks into its pooled effect.
  ASSERT_TRUE(Shoot(boxShooter));
  EXPECT_FALSE(box->IsAlive());
  auto* breakPool = world.Assets().Load<Vorlund::VL_PoolObject>("pools/boxBreak");
  ASSERT_NE(breakPool, nullptr);
  EXPECT_EQ(breakPool->ActiveObjects().size(), 1u);

  // The up-down wall sinks on its turn.
  bool done = false;
  updown->PlayBehaviour([&] { done = true; });
  ASSERT_TRUE(world.RunUntil([&] { return done; }, 120));
  EXPECT_FALSE(updown->IsUp());
  EXPECT_TRUE(updown->IgnoreAllBullets());
}

TEST_F(ObstacleContentTest, ARailWallLaysItsRailAndSlidesWhenPushed) {
  auto* shooter = Place<SoldierPiece>("soldier/player", {0, 1}, Direction::E);
  auto* rail = Place<game::RailWall>("wall/rail", {1, 1}, Direction::E);
  // Set before the first frame, because the rail is laid from it: two steps east from (1, 1) join
  // three cells, hence three rail pieces, with the straight one in the middle.
  rail->path = {Direction::E, Direction::E};
  world.Step(1.0f / 60);
  ASSERT_EQ(rail->Rails().size(), 3u);
  EXPECT_EQ(rail->Rails()[1]->Name(), "Rail-straight(Clone)");
  EXPECT_EQ(rail->dustFx.size(), 1u);
  ASSERT_TRUE(Shoot(shooter));
  // One hit carries the wall over the whole path, not a single step: from (1, 1) by two cells to
  // (3, 1).
  EXPECT_EQ(rail->CurrentStep(), 2);
  EXPECT_EQ(board->GetCell({3, 1})->Occupant(), rail);
}

TEST_F(ObstacleContentTest, AShippedFlyerCrushesAShippedEnemyAndLands) {
  auto* flyer = Place<SoldierPiece>("soldier/flyer-player", {0, 0}, Direction::E);
  auto* enemy = Place<SoldierPiece>("soldier/enemy", {3, 0}, Direction::W);
  auto* flyerEnemy = Place<SoldierPiece>("soldier/flyer-enemy", {0, 2}, Direction::S);
  // The cast proves that the template carries the flying kind of movement, without which the
  // flight below would test something else.
  ASSERT_NE(dynamic_cast<game::FlyingMovement*>(flyer->movement.Get()), nullptr);
  ASSERT_NE(dynamic_cast<game::FlyingMovement*>(flyerEnemy->movement.Get()), nullptr);
  EXPECT_TRUE(flyerEnemy->HasMoves());
  bool done = false;
  flyer->PlayMovement(Direction::E, [&] { done = true; });
  ASSERT_TRUE(world.RunUntil([&] { return done; }, 600));
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_EQ(board->GetCell({3, 0})->Occupant(), flyer);
}

TEST_F(ObstacleContentTest, TheShippedTurretCountsDownOnItsLightsAndFires) {
  auto* target = Place<SoldierPiece>("soldier/player", {2, 0}, Direction::N);
  auto* turret = Place<SoldierPiece>("turret/seeker", {2, 2}, Direction::S);
  auto* shooting = dynamic_cast<game::SeekerTurretShooting*>(turret->Shooting());
  ASSERT_NE(shooting, nullptr);
  ASSERT_EQ(shooting->missiles.size(), 3u);
  world.Step(1.0f / 60);
  // Reads the colour anew at each call, so the same lambda serves before and after each turn.
  auto light = [&] {
    return shooting->rend->GetMaterial(static_cast<size_t>(shooting->materialIndex))->GetColor("_BaseColor");
  };
  EXPECT_EQ(light(), shooting->ledColors[2]);
  // The first turn only counts down: the light goes from colour 2 to colour 1 and the target
  // lives. The second turn fires, kills the target and puts the light back to colour 2. Shoot
  // returns true for both, since a waiting turn also reports its completion.
  ASSERT_TRUE(Shoot(turret));
  EXPECT_EQ(light(), shooting->ledColors[1]);
  EXPECT_TRUE(target->IsAlive());
  ASSERT_TRUE(Shoot(turret));
  EXPECT_FALSE(target->IsAlive());
  EXPECT_EQ(light(), shooting->ledColors[2]);

  auto* display = world.Assets().Load<engine::Template>("templates/pieces/turret/seeker-display");
  ASSERT_NE(display, nullptr);
  engine::Object* shown = world.Instantiate(*display);
  // At 60 frames a second this is 1 s, past the first step at 0.6 s and short of a second one at
  // 1.2 s.
  world.RunFrames(60);  // one step of 0.6 s, down from the last colour
  auto* lights = shown->Find("Head/Lights")->GetComponent<engine::Renderer>();
  EXPECT_EQ(lights->GetMaterial(0)->GetColor("_BaseColor"), shooting->ledColors[1]);
}

}  // namespace content_obstacle_test
