/*
 * Drives single soldiers through hits, death, shooting, saving and movement patterns, and checks
 * what they report and in which order. The fixture supplies the factions and the recorders hits,
 * kills, bulletHits and explosions, which collect events for the tests to count. Behaviours are
 * started with a callback that has to arrive once, even if the behaviour is missing, disabled or
 * cut short. Death is followed through several places that must agree: the cell, the faction's
 * list of active pieces, the kill report and the ragdoll.
 */
#include <string>
#include <vector>

#include "SoldierFixture.h"

namespace soldier_piece_test {

using game::Direction;
using game::SoldierState;
using soldier_test::CountingPointAction;
using soldier_test::Soldier;
using soldier_test::SoldierOptions;
using soldier_test::SoldierTest;
using soldier_test::Phase;
using board_test::Near;

class SoldierPieceTest : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    // One row of five cells, x 0 to 4. A test that needs a step north has to add a second row
    // itself.
    Floor({0, 0}, {4, 0});
  }
  SoldierOptions With(game::Faction* f, int health) {
    SoldierOptions o;
    o.faction = f;
    o.health = health;
    return o;
  }
};

TEST_F(SoldierPieceTest, HitsCostHealthUntilTheSoldierDies) {
  // Health 1 covers death on the first hit, health 2 a survived hit before it. The recorders are
  // cleared on each pass so that the counts start from zero.
  for (int health : {1, 2}) {
    SCOPED_TRACE(health);
    hits.values.clear();
    kills.values.clear();
    Soldier s = MakeSoldier({health, 0}, "soldier" + std::to_string(health), Direction::N, With(player, health));
    int deaths = 0;
    s->onDeath.AddListener([&] { ++deaths; });
    // On the second pass this also shows that the first soldier has left the faction, or the size
    // would be 2.
    ASSERT_EQ(player->ActivePieces().size(), 1u);
    EXPECT_EQ(s->CurrentHealth(), health);
    EXPECT_TRUE(s.body->IsKinematic());  // animation drives the body while alive

    // Does not run for health 1. For health 2 it runs once and leaves one point, with one hit
    // recorded.
    for (int hit = 1; hit < health; ++hit) {
      s->TakeHit(Direction::E, 1);
      EXPECT_EQ(s->CurrentHealth(), health - hit);
      EXPECT_EQ(hits.Count(), static_cast<size_t>(hit));
      EXPECT_TRUE(s.Pending("Hit"));
      EXPECT_TRUE(s->IsAlive());
    }
    EXPECT_EQ(kills.Count(), 0u);

    // This hit takes the last point. From here on the soldier must be gone from the board and the
    // faction, with no further step of the world.
    s->TakeHit(Direction::E, 1);
    EXPECT_FALSE(s->IsAlive());
    EXPECT_EQ(s->CurrentHealth(), 0);
    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(kills.Count(), 1u);
    // The kill report carries the name of the soldier's object.
    EXPECT_EQ(kills.values[0], s->GetObject().Name());
    EXPECT_EQ(hits.Count(), static_cast<size_t>(health - 1));  // the killing hit is no survived hit
    EXPECT_TRUE(s.Pending("Death"));
    EXPECT_EQ(At({health, 0})->Occupant(), nullptr);  // the cell is free at once
    EXPECT_EQ(s->Cell(), nullptr);
    EXPECT_FALSE(s->Enabled());
    EXPECT_TRUE(player->ActivePieces().empty());
    // The body became a ragdoll pushed along the hit (east, give or take half a unit).
    EXPECT_FALSE(s.body->IsKinematic());
    EXPECT_GE(s.body->Velocity().x, 2.5f - 1e-4f);
    EXPECT_FALSE(s.animator->Enabled());

    // The dead take no more hits: nothing is reported twice.
    s->Kill(Direction::W);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kills.Count(), 1u);
    EXPECT_EQ(hits.Count(), static_cast<size_t>(health - 1));
  }
}

// Invulnerability turns Kill into a hit that is reported and animated but costs no health. Without
// it, Kill ends a soldier with two points at once, whatever health is left.
TEST_F(SoldierPieceTest, KillOnAShieldedSoldierOnlyPlaysTheHit) {
  Soldier s = MakeSoldier({0, 0}, "shielded", Direction::N, With(player, 2));
  s->SetIsInvulnerable(true);
  s->Kill(Direction::S);
  EXPECT_EQ(s->CurrentHealth(), 2);
  EXPECT_TRUE(s->IsAlive());
  EXPECT_EQ(hits.Count(), 1u);
  EXPECT_EQ(kills.Count(), 0u);
  EXPECT_TRUE(s.Pending("Hit"));
  s->SetIsInvulnerable(false);
  s->Kill(Direction::S);
  EXPECT_FALSE(s->IsAlive());
}

// Checks the order when a soldier dies during its own shot: onDeath comes first, then the kill
// report and the removal from the faction, and the completion callback last. An army that counts
// pieces on completion therefore sees the dead soldier already gone.
TEST_F(SoldierPieceTest, ASoldierKilledByItsOwnDeflectedBulletIsReportedWhenItsShotEnds) {
  // The bullet goes east, bounces back off the mirror and takes the shooter's front.
  Soldier shooter = MakeSoldier({0, 0}, "shooter", Direction::E, With(player, 1));
  Block<board_test::ReactingPiece>({2, 0}, "mirror", game::BulletHandleMode::DeflectBack);
  bool operatingAtDeath = false;
  // 99 is a count that cannot occur here, so a listener that never ran is not mistaken for a
  // result of 0 or 1.
  size_t killsAtDeath = 99;
  size_t activeAtDeath = 0;
  // The listener copies the state at the moment of death, because by the end of the test these
  // values have changed.
  shooter->onDeath.AddListener([&] {
    operatingAtDeath = shooter->Operating();
    killsAtDeath = kills.Count();
    activeAtDeath = player->ActivePieces().size();
  });
  int completed = 0;
  size_t killsAtCompletion = 99;
  shooter->PlayShooting(Direction::E, [&] {
    ++completed;
    killsAtCompletion = kills.Count();
  });
  EXPECT_TRUE(shooter->Operating());
  world.RunUntil([&] { return completed > 0; }, 600);
  // A few more frames, so that a second completion or a second kill report would show up in the
  // counts below.
  world.RunFrames(5);

  EXPECT_FALSE(shooter->IsAlive());
  EXPECT_TRUE(operatingAtDeath);
  EXPECT_EQ(killsAtDeath, 0u);
  EXPECT_EQ(activeAtDeath, 1u);  // still counted while its own shot plays
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killsAtCompletion, 1u);  // reported before the army hears the completion
  EXPECT_EQ(kills.Count(), 1u);
  EXPECT_TRUE(player->ActivePieces().empty());
  EXPECT_FALSE(shooter->Operating());
  EXPECT_EQ(bulletHits.Count(), 1u);  // the deflection
  EXPECT_EQ(explosions.Count(), 1u);
}

// The callbacks run inside the Play calls, so the count is checked without stepping the world. It
// adds up over the whole test: 3 for the missing behaviours, 4 with the dead soldier, 5 with the
// disabled walk.
TEST_F(SoldierPieceTest, DeadOrMissingBehavioursCompleteAtOnce) {
  SoldierOptions bare = With(player, 1);
  bare.move = SoldierOptions::Move::None;
  bare.rotation = false;
  bare.shooting = false;
  Soldier s = MakeSoldier({0, 0}, "bare", Direction::N, bare);
  int completed = 0;
  s->PlayMovement(Direction::E, [&] { ++completed; });
  s->PlayRotation(Direction::E, [&] { ++completed; });
  s->PlayShooting(Direction::E, [&] { ++completed; });
  EXPECT_EQ(completed, 3);
  EXPECT_FALSE(s->CanMove(Direction::E));
  EXPECT_TRUE(s->GetDestinations(false).empty());
  // Starts at 7 to show that the call writes 0 to it even when it finds no enemy.
  int distance = 7;
  EXPECT_FALSE(s->HasEnemyInSight(distance));
  EXPECT_EQ(distance, 0);

  Soldier dead = MakeSoldier({2, 0}, "dead", Direction::N, With(player, 1));
  dead->Kill(Direction::N);
  dead->PlayMovement(Direction::E, [&] { ++completed; });
  EXPECT_EQ(completed, 4);

  // A disabled behaviour is skipped too.
  Soldier idle = MakeSoldier({4, 0}, "idle", Direction::N, With(player, 1));
  idle.walk->SetEnabled(false);
  idle->PlayMovement(Direction::W, [&] { ++completed; });
  EXPECT_EQ(completed, 5);
  // The skipped walk must leave the soldier on its cell.
  EXPECT_EQ(At({4, 0})->Occupant(), idle.piece);
}

// A soldier switched off in the middle of a walk still completes: its army must not wait forever.
TEST_F(SoldierPieceTest, ABehaviourStoppedBySwitchingTheSoldierOffStillCompletes) {
  Soldier s = MakeSoldier({0, 0}, "walker", Direction::E, With(player, 1));
  int completed = 0;
  s->PlayMovement(Direction::E, [&] { ++completed; });
  // One step puts the walk under way; the two ASSERT lines make sure that it is neither over nor
  // unstarted when the soldier is switched off.
  world.Step(1.0f / 60);
  ASSERT_TRUE(s->Operating());
  ASSERT_EQ(completed, 0);
  // Switching off ends the walk inside this call, so the callback has run by the next line.
  s->GetObject().SetActive(false);
  EXPECT_FALSE(s->Operating());
  EXPECT_EQ(completed, 1);
}

TEST_F(SoldierPieceTest, ADropIsSpawnedAtMostOncePerSoldier) {
  auto* spawner = world.Assets().Create<CountingPointAction>("actions/drop");
  Soldier s = MakeSoldier({1, 0}, "dropper", Direction::N, With(enemy, 1));
  s->spawnDropAction = spawner;
  // The save string holds the drop state: "1" while the drop can still be given, "0" once it has
  // been.
  EXPECT_EQ(s->GetSaveString(), "1");
  s->Kill(Direction::N);
  // The second Kill meets a dead soldier and must not spawn again.
  s->Kill(Direction::N);
  ASSERT_EQ(spawner->points.size(), 1u);
  EXPECT_TRUE(Near(spawner->points[0], {1, 0, 0}));
  EXPECT_FALSE(s->CanDrop());
  EXPECT_EQ(s->GetSaveString(), "0");

  // A save that says the drop was given keeps the next copy from giving it again.
  Soldier restored = MakeSoldier({3, 0}, "restored", Direction::N, With(enemy, 1));
  restored->spawnDropAction = spawner;
  // The texts are loaded into the same soldier in turn. After "0" has taken the drop away, neither
  // an empty nor an unknown text may give it back.
  for (const char* text : {"0", "", "x"}) {
    restored->LoadSaveString(text);
    EXPECT_FALSE(restored->CanDrop()) << text;
  }
  restored->Kill(Direction::N);
  EXPECT_EQ(spawner->points.size(), 1u);
}

TEST_F(SoldierPieceTest, MovePatternsPerTurn) {
  using D = Direction;
  struct Case {
    const char* name;
    std::vector<D> moves;
    bool pingPong;
    int turnDelay;
    std::vector<D> expected;  // turns 0, 1, 2, ...
  };
  // Ping-pong plays the pattern forwards, then backwards with opposite directions, so a pattern of
  // n moves repeats after 2n turns. For N, E the way back is W, S, and turn 4 is N again. A delay
  // is subtracted from the turn and the result does not go below 0: with delay 1, turns 0 and 1
  // both give the first move, N.
  const Case cases[] = {
      {"ping-pong", {D::N, D::E}, true, 0, {D::N, D::E, D::W, D::S, D::N}},
      {"plain", {D::N, D::E}, false, 0, {D::N, D::E, D::N, D::E, D::N}},
      {"ping-pong of three", {D::N, D::E, D::S}, true, 0, {D::N, D::E, D::S, D::N, D::W, D::S, D::N}},
      {"delayed by one", {D::N, D::E}, true, 1, {D::N, D::N, D::E, D::W, D::S}},
      {"delay past the turn", {D::E, D::S}, false, 5, {D::E, D::E, D::E}},
      {"empty pattern: the facing", {}, true, 0, {D::W, D::W}},
  };
  // Faces west, a direction that no pattern below starts with, so the empty pattern's result can
  // only come from the facing.
  Soldier s = MakeSoldier({0, 0}, "walker", D::W, With(enemy, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->moves = c.moves;
    s->pingPongMovement = c.pingPong;
    s->SetTurnDelay(c.turnDelay);
    EXPECT_EQ(s->HasMoves(), !c.moves.empty());
    for (size_t turn = 0; turn < c.expected.size(); ++turn)
      EXPECT_EQ(s->GetMove(static_cast<int>(turn)), c.expected[turn]) << "turn " << turn;
  }
}

TEST_F(SoldierPieceTest, DestinationsFollowThePattern) {
  Floor({0, 1}, {4, 1});
  Soldier s = MakeSoldier({0, 0}, "walker", Direction::E, With(enemy, 1));
  MakeSoldier({2, 0}, "other", Direction::N, With(enemy, 1));
  // Gives one destination per move. With pieces in the way the path is (1,0), (1,0), (1,1), and
  // the step north starts from the cell where the walk was held.
  s->moves = {Direction::E, Direction::E, Direction::N};
  // Walking E, the second step meets the other soldier, which holds the walk where it is.
  auto cells = s->GetDestinations(false);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0], At({1, 0}));
  EXPECT_EQ(cells[1], At({1, 0}));
  EXPECT_EQ(cells[2], At({1, 1}));
  // Ignoring pieces, it walks through.
  cells = s->GetDestinations(true);
  // Now the second step reaches (2,0), so the step north ends at (2,1) instead of (1,1).
  EXPECT_EQ(cells[1], At({2, 0}));
  EXPECT_EQ(cells[2], At({2, 1}));
}

TEST_F(SoldierPieceTest, FreezingAndFactionMembership) {
  Soldier a = MakeSoldier({0, 0}, "a", Direction::N, With(player, 1));
  Soldier b = MakeSoldier({1, 0}, "b", Direction::N, With(enemy, 1));
  // Has no faction, so neither list of active pieces may contain it.
  Soldier loner = MakeSoldier({2, 0}, "loner", Direction::N, With(nullptr, 1));
  ASSERT_EQ(player->ActivePieces().size(), 1u);
  EXPECT_EQ(player->ActivePieces()[0].Get(), a.piece);
  ASSERT_EQ(enemy->ActivePieces().size(), 1u);
  EXPECT_EQ(enemy->ActivePieces()[0].Get(), b.piece);

  a->Freeze();
  EXPECT_EQ(a->State(), SoldierState::Freezed);
  a->DeFreeze();
  EXPECT_EQ(a->State(), SoldierState::Normal);

  // A soldier without a faction dies like any other, counted nowhere.
  loner->Kill(Direction::N);
  // The kill is still reported without a faction, while both lists keep their one member.
  EXPECT_EQ(kills.Count(), 1u);
  EXPECT_EQ(player->ActivePieces().size(), 1u);
  EXPECT_EQ(enemy->ActivePieces().size(), 1u);
}

}  // namespace soldier_piece_test
