/*
 * Places shipped soldier templates on a five by three board and checks their settings, then what
 * happens when they walk, turn, shoot and jump. SetUp builds the board and hooks the kill counter
 * to the shipped channel. Place puts a soldier on a cell, and Play starts one behaviour and steps
 * the world until its callback arrives. TearDown then reads the captured log, so a scenario whose
 * checks all hold still fails if a warning was logged on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/GameTypes.h"
#include "game/board/Chessboard.h"
#include "game/board/ChessboardData.h"
#include "game/board/Faction.h"
#include "game/pieces/DefaultShooting.h"
#include "game/pieces/JumpMovement.h"
#include "game/pieces/RotationBehavior.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"
#include "game/pieces/SoldierSheetData.h"
#include "game/pieces/VFXManager.h"
#include "game/pieces/WalkMovement.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace soldier_content_test {

using game::BulletHandleMode;
using game::Direction;
using game::SoldierPiece;

// The shipped soldier templates on a small board built in code, with the shipped pools,
// effects and channels.
class SoldierContentTest : public ::testing::Test {
 protected:
  // Must stay declared before log: members are constructed in declaration order, and log is built
  // from this world.
  engine::World world{testing_support::ShippedContentConfig()};
  engine::LogCapture log{world.GetLog()};
  game::Chessboard* board = nullptr;
  int kills = 0;

  // Nothing the soldiers did was refused (unknown animator triggers, inactive routines).
  void TearDown() override {
    // Only lines at Warning level fail here. Asset load errors are kept in a separate list, which
    // the longer tests check themselves.
    for (const engine::LogLine& line : log.Lines())
      EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
  }

  void SetUp() override {
    auto* cell = world.Assets().Create<engine::Template>("test/cell");
    cell->CreateRoot(world, "Cell").AddComponent<game::Cell>();
    auto* data = world.Assets().Create<game::ChessboardData>("test/boardData");
    // One template fills both slots of the cell type, since these tests need no second look for a
    // cell.
    data->cellTypes.push_back({"Floor", cell, cell});
    board = world.CreateObject("Board")->AddComponent<game::Chessboard>();
    board->chessboardData = data;
    // Fifteen cells, x 0 to 4 and y 0 to 2. The extremes are worked out only after the last one is
    // added.
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 3; ++y) board->AddCell({x, y}, "Floor", false, false);
    board->CalculateExtremes();
    // Loaded by its shipped path instead of being created, so the counter listens to the asset
    // under that path. A fatal failure here also keeps the test body from running.
    auto* killed = world.Assets().Load<engine::EventChannel<engine::Handle<engine::Object>>>("channels/pieces/onSoldierKilled");
    ASSERT_NE(killed, nullptr);
    killed->Register(this, nullptr, [this](const engine::Handle<engine::Object>&) { ++kills; });
  }

  // Returns null when the template is missing, so callers must check before using the piece. It
  // uses EXPECT because ASSERT cannot be used in a function that returns a value. The coordinates
  // must name an existing cell, as the cell is used without a check.
  SoldierPiece* Place(const std::string& kind, glm::ivec2 at, Direction facing) {
    auto* t = world.Assets().Load<engine::Template>("templates/pieces/soldier/" + kind);
    EXPECT_NE(t, nullptr) << kind;
    if (!t) return nullptr;
    game::Cell* cell = board->GetCell(at);
    engine::Object* o = world.Instantiate(*t, cell->Position(), game::DirectionExtensions::Rotation(facing));
    auto* piece = o->GetComponent<SoldierPiece>();
    piece->SetChessboard(board);
    piece->SetFacing(facing);
    cell->SetOccupant(piece);
    return piece;
  }

  // Plays one behaviour and steps until it completes; false when it never does.
  bool Play(void (SoldierPiece::*play)(Direction, SoldierPiece::Callback), SoldierPiece* piece, Direction move) {
    // Declared before the call because the callback may already run inside it, in which case
    // RunUntil finds its condition met.
    bool done = false;
    (piece->*play)(move, [&] { done = true; });
    return world.RunUntil([&] { return done; }, 1200);
  }
};

TEST_F(SoldierContentTest, EveryTemplateLoadsWithItsSidesAndBehaviours) {
  using M = BulletHandleMode;
  struct Case {
    const char* kind;
    const char* faction;
    M front;
    bool jumps;
    int health;
    bool hasMoves;
    bool general;
  };
  // A new kind of soldier needs one row here. The general differs in three ways: its front blocks,
  // it has two health points, and its general flag is set.
  const Case cases[] = {
      {"player", "factions/player", M::TakeHit, false, 1, false, false},
      {"enemy", "factions/enemy", M::TakeHit, false, 1, true, false},
      {"jumper-player", "factions/player", M::TakeHit, true, 1, false, false},
      {"jumper-enemy", "factions/enemy", M::TakeHit, true, 1, true, false},
      {"general-enemy", "factions/enemy", M::Block, false, 2, false, true},
  };
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The cases fill the bottom row from (0,0) to (4,0), one cell each. A sixth case would need a
    // wider board.
    SoldierPiece* s = Place(c.kind, {x++, 0}, Direction::N);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Faction(), world.Assets().Load<game::Faction>(c.faction));
    EXPECT_EQ(s->frontBulletHandle, c.front);
    EXPECT_EQ(s->backBulletHandle, M::TakeHit);
    EXPECT_GT(s->HitOffsets().front, 0.0f);
    EXPECT_EQ(s->CurrentHealth(), c.health);
    EXPECT_EQ(s->HasMoves(), c.hasMoves);
    // This is the flag stored in the template. For the general it is true while the IsGeneral()
    // call below still answers false.
    EXPECT_EQ(s->isGeneral, c.general);
    EXPECT_FALSE(s->IsGeneral());  // the shipped levels play without generals
    ASSERT_NE(s->movement.Get(), nullptr);
    // Compares in both directions: jumpers must have a JumpMovement, and the others must not.
    EXPECT_EQ(dynamic_cast<game::JumpMovement*>(s->movement.Get()) != nullptr, c.jumps);
    ASSERT_NE(s->Shooting(), nullptr);
    ASSERT_NE(s->rotation.Get(), nullptr);
    ASSERT_NE(s->Graphics(), nullptr);
    ASSERT_NE(s->Info(), nullptr);
    EXPECT_FALSE(s->Info()->Title().empty());
    EXPECT_EQ(s->Graphics()->Animators().size(), 1u);
    EXPECT_EQ(s->Graphics()->Rigidbodies().size(), 3u);  // body, head and gun fall apart on death
    EXPECT_NE(s->Graphics()->generalSkin, nullptr);
  }
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(world.Assets().Errors().empty()) << world.Assets().Errors().front();
}

TEST_F(SoldierContentTest, ASoldierTurnsWalksAndShootsAGeneralsShieldThenItsBack) {
  auto* effects = world.Assets().Load<engine::Template>("templates/pieces/vfxManager");
  ASSERT_NE(effects, nullptr);
  auto* vfx = world.Instantiate(*effects)->GetComponent<game::VFXManager>();
  // After one step north the player stands at (0,1), in the general's row. The general at (2,1)
  // looks west, straight at it.
  SoldierPiece* player = Place("player", {0, 0}, Direction::N);
  SoldierPiece* general = Place("general-enemy", {2, 1}, Direction::W);
  ASSERT_TRUE(player && general);
  auto* animator = player->Graphics()->Animators()[0].Get();

  // Walk north, then turn east.
  ASSERT_TRUE(Play(&SoldierPiece::PlayMovement, player, Direction::N));
  EXPECT_EQ(player->Cell(), board->GetCell({0, 1}));
  ASSERT_TRUE(Play(&SoldierPiece::PlayRotation, player, Direction::E));
  EXPECT_EQ(player->Facing(), Direction::E);
  // Gives the animator two frames to get back to Idle after the turn has completed.
  world.RunFrames(2);
  EXPECT_EQ(animator->CurrentState(), "Idle");

  // The general faces the shot: its shield blocks.
  ASSERT_TRUE(Play(&SoldierPiece::PlayShooting, player, Direction::E));
  EXPECT_TRUE(general->IsAlive());
  EXPECT_EQ(general->CurrentHealth(), 2);
  // The trigger may be set but not yet consumed when the shot completes, so either sign of the
  // shield counts.
  EXPECT_TRUE(general->Graphics()->Animators()[0]->IsInState("Protect") ||
              general->Graphics()->Animators()[0]->GetTriggerSet("Protect"));
  EXPECT_EQ(vfx->bulletExplosionPool->Count(), 1);  // the explosion effect plays
  EXPECT_EQ(vfx->bulletHitPool->Count(), 0);

  // Turned away, it is hit twice and dies.
  general->SetFacing(Direction::E);
  // With the general facing east the bullet meets its back, which takes hits. Two shots bring its
  // health from 2 to 1 and then to 0.
  ASSERT_TRUE(Play(&SoldierPiece::PlayShooting, player, Direction::E));
  EXPECT_EQ(general->CurrentHealth(), 1);
  ASSERT_TRUE(Play(&SoldierPiece::PlayShooting, player, Direction::E));
  EXPECT_FALSE(general->IsAlive());
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(board->GetCell({2, 1})->Occupant(), nullptr);
  // Every bullet went back to its pool; the effects finish and return to theirs.
  EXPECT_EQ(world.Assets().Load<Vorlund::VL_PoolObject>("pools/bullet")->Count(), 0);
  // Death and the end of the shot come before the effects are over, so the pool count and the fade
  // are checked only after this wait.
  world.RunFrames(120);
  EXPECT_EQ(vfx->bulletExplosionPool->Count(), 0);
  EXPECT_FALSE(general->Graphics()->geometry->ActiveSelf());  // faded out
  EXPECT_TRUE(world.Assets().Errors().empty()) << world.Assets().Errors().front();
}

// The jumper starts at (0,0) and the enemy blocks (1,0). One move east must carry it to (2,0) and
// leave the enemy where it was.
TEST_F(SoldierContentTest, AJumperClearsASoldierInItsWay) {
  SoldierPiece* jumper = Place("jumper-player", {0, 0}, Direction::E);
  SoldierPiece* enemy = Place("enemy", {1, 0}, Direction::N);
  ASSERT_TRUE(jumper && enemy);
  ASSERT_TRUE(Play(&SoldierPiece::PlayMovement, jumper, Direction::E));
  EXPECT_EQ(jumper->Cell(), board->GetCell({2, 0}));
  EXPECT_EQ(enemy->Cell(), board->GetCell({1, 0}));
  // The move completes before the landing animation is back in Idle, hence the extra frames.
  world.RunFrames(30);
  EXPECT_EQ(jumper->Graphics()->Animators()[0]->CurrentState(), "Idle");  // landed and stood up
}

}  // namespace soldier_content_test
