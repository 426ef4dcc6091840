/*
 * Fires bullets across small boards and checks where they fly, what they touch and when the shot
 * is reported complete. ShootingTest gives its shooters a bullet pool, and the recordings
 * inherited from the fixture (bulletCells, bulletHits, blocks, explosions, hits, kills) tell the
 * course of a shot after it is over. LineOfFireTest puts similar rules about sides and deflectors
 * to HasEnemyInSight, without playing a shot. EffectsTest leaves the board aside: VFXManager takes
 * its effects from pools, and Splasher asks it for a single splash.
 */
#include <string>
#include <vector>

#include "SoldierFixture.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/pieces/Splasher.h"
#include "game/pieces/VFXManager.h"

namespace shooting_test {

using board_test::Near;
using board_test::ReactingPiece;
using board_test::TestCollectible;
using game::BulletHandleMode;
using game::Direction;
using soldier_test::kFrame;
using soldier_test::Phase;
using soldier_test::SlowReactingWall;
using soldier_test::Soldier;
using soldier_test::SoldierOptions;
using soldier_test::SoldierTest;

class ShootingTest : public SoldierTest {
 protected:
  // Created while the fixture is constructed, so it exists before SetUp runs, but it can hand out
  // bullets only once SetUp has given it a template.
  Vorlund::VL_PoolObject* pool = world.Assets().Create<Vorlund::VL_PoolObject>("pools/bullet");

  void SetUp() override {
    SoldierTest::SetUp();
    auto* bullet = world.Assets().Create<engine::Template>("templates/bullet");
    bullet->CreateRoot(world, "Bullet");
    pool->SetTemplate(bullet);
  }
  SoldierOptions Side(game::Faction* f, BulletHandleMode front = BulletHandleMode::TakeHit) {
    SoldierOptions o;
    o.faction = f;
    o.front = front;
    return o;
  }
  Soldier Shooter(glm::ivec2 at, Direction facing, BulletHandleMode front = BulletHandleMode::TakeHit) {
    Soldier s = MakeSoldier(at, "shooter", facing, Side(player, front));
    // Shooters of one test share this pool, so its counts cover the bullets of the whole test. It
    // must be set before the first shot.
    s.shooting->bulletPool = pool;
    return s;
  }
  // Objects the pool made so far, active or not.
  size_t BulletsMade() const { return pool->GetPool() ? static_cast<size_t>(pool->GetPool()->Count()) : 0u; }
};

TEST_F(ShootingTest, ABulletWithNothingInItsWayFliesOffTheBoardAndOn) {
  Floor({0, 0}, {2, 0});
  Soldier s = Shooter({0, 0}, Direction::E);
  int fired = 0;
  s.shooting->OnFire().AddListener([&] { ++fired; });
  ASSERT_GT(Play(Phase::Shooting, s.piece, Direction::N), 0);  // the move is not used
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(s.Played("Shoot"));
  // The shooter's own cell is not reported, while (3, 0), the first coordinate off the board, is,
  // although there is no cell there.
  EXPECT_EQ(bulletCells.values, (std::vector<glm::ivec2>{{1, 0}, {2, 0}, {3, 0}}));
  ASSERT_EQ(explosions.Count(), 1u);
  // travelOutOfBoundsCells (2) past the first coordinate off the board, at the muzzle's
  // height; the last frame may overshoot by a frame of travel (4 cells a second).
  EXPECT_NEAR(explosions.values[0].x, 5.0f, 4 * kFrame + 1e-4f);
  EXPECT_NEAR(explosions.values[0].y, 0.5f, 1e-4f);
  EXPECT_NEAR(explosions.values[0].z, 0.0f, 1e-4f);
  EXPECT_EQ(bulletHits.Count(), 0u);
  // The one bullet went back to its pool.
  EXPECT_EQ(BulletsMade(), 1u);
  // Count() gives the bullets handed out at the moment, BulletsMade() those ever created. 0 and 1
  // together mean that the bullet was returned and kept, not destroyed.
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_EQ(s.shooting->Bullet(), nullptr);
  EXPECT_EQ(s.shooting->BulletCell(), nullptr);

  // The next shot reuses it.
  Play(Phase::Shooting, s.piece, Direction::N);
  EXPECT_EQ(BulletsMade(), 1u);
  EXPECT_EQ(explosions.Count(), 2u);
}

// The bullet flies E from x = 0 to the mirror at x = 2, turns back and meets the shooter's front
// from outside, at 0 + 0.3. Nothing exempts the shooter from its own bullet: its front decides, as
// for another piece.
TEST_F(ShootingTest, ABulletDeflectedBackMeetsItsShootersSideRule) {
  struct Case {
    const char* name;
    BulletHandleMode shooterFront;
    bool survives;
    const char* reaction;
  };
  for (const Case& c : {Case{"front takes hits", BulletHandleMode::TakeHit, false, "Death"},
                        Case{"front blocks", BulletHandleMode::Block, true, "Protect"}}) {
    SCOPED_TRACE(c.name);
    board->Clear();
    world.Step(kFrame);
    // The recordings belong to the fixture and outlive a pass of the loop. Without clearing, the
    // second case would count the first one's explosion too and find 2 instead of 1.
    explosions.values.clear();
    bulletHits.values.clear();
    blocks.values.clear();
    Floor({0, 0}, {3, 0});
    Soldier s = Shooter({0, 0}, Direction::E, c.shooterFront);
    s->hitOffsets.front = 0.3f;
    auto* mirror = Block<ReactingPiece>({2, 0}, "mirror", BulletHandleMode::DeflectBack);
    Play(Phase::Shooting, s.piece, Direction::E);
    EXPECT_EQ(s->IsAlive(), c.survives);
    // The reaction counts whether it has already played or is still pending when the shot
    // completes.
    EXPECT_TRUE(s.Played(c.reaction) || s.Pending(c.reaction)) << c.reaction;
    ASSERT_EQ(mirror->reactions.size(), 1u);
    EXPECT_EQ(mirror->reactions[0].direction, Direction::E);  // reported with the arrival direction
    ASSERT_EQ(bulletHits.Count(), 1u);
    EXPECT_TRUE(Near(bulletHits.values[0], {2, 0.5f, 0}, 0.1f));
    ASSERT_EQ(explosions.Count(), 1u);
    EXPECT_TRUE(Near(explosions.values[0], {0.3f, 0.5f, 0}, 0.1f));  // at the shooter's front face
    // A blocking side is told apart from a hit (its own sound), at the same point.
    ASSERT_EQ(blocks.Count(), c.survives ? 1u : 0u);
    if (c.survives) {
      EXPECT_TRUE(Near(blocks.values[0], explosions.values[0], 1e-4f));
    }
    ASSERT_EQ(s.shooting->Handlers().size(), 2u);  // each piece touched, once
    // Removed at once, before the next pass puts its own shooter and mirror at the same
    // coordinates.
    world.DestroyImmediate(&s->GetObject());
    world.DestroyImmediate(&mirror->GetObject());
  }
}

TEST_F(ShootingTest, BulletsCrossHolesAndPiecesThatDoNotAnswerThem) {
  // Cells are added one by one to leave a hole at (2, 0), so the extremes have to be calculated by
  // hand afterwards.
  for (glm::ivec2 c : {glm::ivec2{0, 0}, {1, 0}, {3, 0}, {4, 0}}) board->AddCell(c, "Floor", false, false);
  board->CalculateExtremes();
  Soldier s = Shooter({0, 0}, Direction::E);
  PutPiece<TestCollectible>(At({1, 0}), "key");
  Soldier target = MakeSoldier({4, 0}, "target", Direction::W, Side(enemy));
  Play(Phase::Shooting, s.piece, Direction::E);
  EXPECT_FALSE(target->IsAlive());
  // The hole at (2, 0) is reported like a cell and does not end the flight: the board goes on
  // behind it.
  EXPECT_EQ(bulletCells.values, (std::vector<glm::ivec2>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  // The kill itself adds nothing here. A bullet hit is recorded where a deflector turns the
  // bullet, as at the mirror above; the end of a flight shows as an explosion.
  EXPECT_EQ(bulletHits.Count(), 0u);
}

TEST_F(ShootingTest, PiecesThatLetBulletsPassRaiseNoHit) {
  struct Case {
    const char* name;
    BulletHandleMode sides;
    bool ignoreAll;
  };
  // The first ghost has blocking sides, so the bullet gets past only if the ignore-all flag is
  // looked at before the sides.
  for (const Case& c : {Case{"ignores all bullets", BulletHandleMode::Block, true},
                        Case{"ignoring sides", BulletHandleMode::Ignore, false}}) {
    SCOPED_TRACE(c.name);
    board->Clear();
    world.Step(kFrame);
    bulletHits.values.clear();
    Floor({0, 0}, {3, 0});
    Soldier s = Shooter({0, 0}, Direction::E);
    auto* ghost = Block<ReactingPiece>({1, 0}, "ghost", c.sides);
    ghost->SetIgnoreAllBullets(c.ignoreAll);
    Soldier target = MakeSoldier({3, 0}, "target", Direction::W, Side(enemy));
    Play(Phase::Shooting, s.piece, Direction::E);
    EXPECT_FALSE(target->IsAlive());
    EXPECT_EQ(bulletHits.Count(), 0u);
    // The two ways differ in what the piece notices: with the flag it is not told of the bullet at
    // all, with ignoring sides it still reacts once.
    EXPECT_EQ(ghost->reactions.size(), c.ignoreAll ? 0u : 1u);
    world.DestroyImmediate(&s->GetObject());
    world.DestroyImmediate(&ghost->GetObject());
  }
}

TEST_F(ShootingTest, TheShotLastsUntilEveryTouchedPieceHasReacted) {
  Floor({0, 0}, {2, 0});
  Soldier s = Shooter({0, 0}, Direction::E);
  auto* wall = Block<SlowReactingWall>({1, 0}, "slowWall");
  wall->reactionSeconds = 0.5f;
  int completed = 0;
  s->PlayShooting(Direction::E, [&] { ++completed; });
  // Stops at the explosion, when the bullet's flight is over but the wall is still reacting. The
  // frames counted below start here, not at the shot.
  ASSERT_TRUE(world.RunUntil([&] { return explosions.Count() > 0; }, 600));
  EXPECT_EQ(wall->reactions, 1);
  EXPECT_TRUE(wall->InteractingWithBullet());
  int frames = 0;
  // The limit makes a shot that never completes fail the test instead of hanging it.
  while (!completed && frames < 600) {
    world.Step(kFrame);
    ++frames;
  }
  EXPECT_EQ(completed, 1);
  // 0.5 seconds of reaction at 60 frames a second is 30 frames; the tolerance absorbs a frame or
  // two at either end.
  EXPECT_NEAR(frames, 30, 2);
  EXPECT_FALSE(wall->InteractingWithBullet());
}

TEST_F(ShootingTest, ExplodeBulletStopsItWhereItIs) {
  Floor({0, 0}, {6, 0});
  Soldier s = Shooter({0, 0}, Direction::E);
  Soldier target = MakeSoldier({6, 0}, "target", Direction::W, Side(enemy));
  int completed = 0;
  s->PlayShooting(Direction::E, [&] { ++completed; });
  ASSERT_TRUE(world.RunUntil([&] { return s.shooting->Bullet() && s.shooting->BulletPosition().x > 2.5f; }, 600));
  // Copied before the explosion, because the bullet goes back to its pool then and can no longer
  // be asked.
  const glm::vec3 where = s.shooting->BulletPosition();
  EXPECT_TRUE(Near(s.shooting->Bullet()->GetTransform().Position(), where));
  EXPECT_EQ(s.shooting->BulletDirection(), Direction::E);
  s.shooting->ExplodeBullet();
  // Ten frames are too few to reach the target: the remaining 3.5 cells take almost 0.9 seconds at
  // 4 cells a second, over 50 frames. Completing in time therefore shows that the flight was cut
  // short.
  ASSERT_TRUE(world.RunUntil([&] { return completed > 0; }, 10));
  ASSERT_EQ(explosions.Count(), 1u);
  EXPECT_TRUE(Near(explosions.values[0], where));
  EXPECT_TRUE(target->IsAlive());
  EXPECT_EQ(pool->Count(), 0);
}

TEST_F(ShootingTest, DisablingTheShooterReturnsItsBulletQuietly) {
  Floor({0, 0}, {6, 0});
  Soldier s = Shooter({0, 0}, Direction::E);
  Soldier target = MakeSoldier({6, 0}, "target", Direction::W, Side(enemy));
  int completed = 0;
  s->PlayShooting(Direction::E, [&] { ++completed; });
  ASSERT_TRUE(world.RunUntil([&] { return s.shooting->Bullet() != nullptr; }, 600));
  // Kept aside because Bullet() is null after disabling. The object itself stays with the pool,
  // inactive, so it can still be asked.
  engine::Object* bullet = s.shooting->Bullet();
  world.RunFrames(10);
  s.shooting->SetEnabled(false);
  EXPECT_FALSE(bullet->ActiveSelf());
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_EQ(s.shooting->Bullet(), nullptr);
  // Two seconds, longer than the 1.5 a bullet needs for 6 cells, so one still flying would have
  // reached the target by now.
  world.RunFrames(120);
  EXPECT_EQ(completed, 1);  // the army is not left waiting
  EXPECT_FALSE(s->Operating());
  EXPECT_EQ(explosions.Count(), 0u);
  EXPECT_TRUE(target->IsAlive());
}

TEST_F(ShootingTest, AHandlerThatDiesOnTheWayIsPassedThrough) {
  Floor({0, 0}, {4, 0});
  Soldier s = Shooter({0, 0}, Direction::E);
  Soldier first = MakeSoldier({2, 0}, "first", Direction::W, Side(enemy));
  Soldier second = MakeSoldier({4, 0}, "second", Direction::W, Side(enemy));
  int completed = 0;
  s->PlayShooting(Direction::E, [&] { ++completed; });
  // The bullet has entered the first soldier's cell but not yet struck it, so the kill falls
  // between the two.
  ASSERT_TRUE(world.RunUntil([&] { return s.shooting->BulletCell() == At({2, 0}); }, 600));
  first->Kill(Direction::S);  // by someone else's bullet, say
  ASSERT_TRUE(world.RunUntil([&] { return completed > 0; }, 600));
  EXPECT_FALSE(second->IsAlive());
  EXPECT_EQ(hits.Count(), 0u);
  // One death from the direct Kill, one from the bullet that flew on to the second soldier.
  EXPECT_EQ(kills.Count(), 2u);
}

// Needs no bullet pool, as no shooting phase is played.
class LineOfFireTest : public SoldierTest {};

TEST_F(LineOfFireTest, OnlyAnEnemysHitSideIsInSight) {
  using M = BulletHandleMode;
  struct Case {
    const char* name;
    bool friendly;
    M targetFront;
    bool wallBetween;
    bool inSight;
    int distance;
  };
  // The distance tells where the line ended and is filled in even when the answer is no: 3 for a
  // target at x = 3, 2 when the wall at x = 2 stops the line first.
  const Case cases[] = {
      {"enemy ahead", false, M::TakeHit, false, true, 3},
      {"friendly hit side", true, M::TakeHit, false, false, 3},
      {"enemy that blocks", false, M::Block, false, false, 3},
      {"behind a block", false, M::TakeHit, true, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->Clear();
    world.Step(kFrame);
    Floor({0, 0}, {4, 0});
    Soldier s = MakeSoldier({0, 0}, "looker", Direction::E, SoldierOptions{player});
    SoldierOptions t;
    t.faction = c.friendly ? player : enemy;
    t.front = c.targetFront;
    Soldier target = MakeSoldier({3, 0}, "target", Direction::W, t);
    if (c.wallBetween) Block<ReactingPiece>({2, 0}, "wall");
    // Starts at a value no case expects, so a distance left unwritten is noticed.
    int distance = -1;
    EXPECT_EQ(s->HasEnemyInSight(distance), c.inSight);
    EXPECT_EQ(distance, c.distance);
    EXPECT_TRUE(target.Triggers().empty());  // the line of fire has no effects
    world.DestroyImmediate(&s->GetObject());
    world.DestroyImmediate(&target->GetObject());
  }
}

TEST_F(LineOfFireTest, ALineBentByADeflectorCountsEveryCell) {
  Floor({0, -2}, {2, 0});
  Soldier s = MakeSoldier({0, 0}, "looker", Direction::E, SoldierOptions{player});
  // Travelling E onto a piece facing N: its left side, turning the line clockwise to S.
  auto* deflector = PutPiece<ReactingPiece>(At({2, 0}), "deflector", Direction::N);
  deflector->leftBulletHandle = BulletHandleMode::DeflectClockwise;
  MakeSoldier({2, -2}, "target", Direction::N, SoldierOptions{enemy});
  int distance = 0;
  EXPECT_TRUE(s->HasEnemyInSight(distance));
  // Two cells E to the deflector and two S to the target; the direct way between the soldiers is
  // not what counts.
  EXPECT_EQ(distance, 4);
  EXPECT_TRUE(deflector->reactions.empty());
}

// From (1, 1) the line runs E to (2, 1), S to (2, 0), W to (0, 0), N to (0, 1) and E again through
// the looker, back where it began. The search has to notice the repetition, or this test would
// never return.
TEST_F(LineOfFireTest, ALoopOfDeflectorsEndsTheLine) {
  Floor({0, 0}, {2, 1});
  SoldierOptions o{player};
  o.back = BulletHandleMode::Ignore;  // the line comes round through the looker's back
  Soldier s = MakeSoldier({1, 1}, "looker", Direction::E, o);
  for (glm::ivec2 c : {glm::ivec2{2, 1}, {2, 0}, {0, 0}, {0, 1}})
    Block<ReactingPiece>(c, "corner", BulletHandleMode::DeflectClockwise);
  int distance = 0;
  EXPECT_FALSE(s->HasEnemyInSight(distance));
}

class EffectsTest : public SoldierTest {
 protected:
  // The template needs its root before the pool can make copies of it. The name serves for both
  // assets, under separate paths.
  Vorlund::VL_PoolObject* MakePool(const std::string& name) {
    auto* t = world.Assets().Create<engine::Template>("templates/" + name);
    t->CreateRoot(world, name);
    auto* p = world.Assets().Create<Vorlund::VL_PoolObject>("pools/" + name);
    p->SetTemplate(t);
    return p;
  }
};

TEST_F(EffectsTest, EffectsComeFromTheirPoolsAtThePoint) {
  auto* manager = world.CreateObject("VFX")->AddComponent<game::VFXManager>();
  manager->bulletHitPool = MakePool("hit");
  manager->bulletExplosionPool = MakePool("explosion");
  // No splash pool: nothing is shown and nothing fails.
  manager->PlayBulletHit({1, 2, 3});
  // Each effect gets a point of its own, so a mixed-up pool or position would show in the checks
  // below.
  manager->PlayBulletExplosion({4, 5, 6});
  manager->PlayWaterSplash({7, 8, 9});
  ASSERT_EQ(manager->bulletHitPool->ActiveObjects().size(), 1u);
  EXPECT_TRUE(Near(manager->bulletHitPool->ActiveObjects()[0]->GetTransform().Position(), {1, 2, 3}));
  ASSERT_EQ(manager->bulletExplosionPool->ActiveObjects().size(), 1u);
  EXPECT_TRUE(Near(manager->bulletExplosionPool->ActiveObjects()[0]->GetTransform().Position(), {4, 5, 6}));

  // A pool without a template hands out nothing.
  manager->waterSplashPool = world.Assets().Create<Vorlund::VL_PoolObject>("pools/empty");
  EXPECT_EQ(manager->PlayFx(manager->waterSplashPool, {0, 0, 0}), nullptr);
}

TEST_F(EffectsTest, ARagdollPartSplashesOnceOnItsFirstWater) {
  auto* manager = world.CreateObject("VFX")->AddComponent<game::VFXManager>();
  manager->waterSplashPool = MakePool("splash");
  auto* splasher = world.CreateObject("Arm")->AddComponent<game::Splasher>();
  engine::Object* ground = world.CreateObject("Ground");
  engine::Object* water = world.CreateObject("Water");
  water->SetTag("Water");
  world.Step(kFrame);  // the splasher starts and finds the manager
  EXPECT_EQ(splasher->Manager(), manager);
  // Contact with something other than water must not use up the one splash, which the next contact
  // still gets.
  splasher->OnContact(*ground, {0, 0, 0});
  EXPECT_EQ(manager->waterSplashPool->Count(), 0);
  splasher->OnContact(*water, {1, 0, 2});
  // A second contact at another point: the position checked below tells that the splash kept is
  // the first.
  splasher->OnContact(*water, {3, 0, 4});
  ASSERT_EQ(manager->waterSplashPool->Count(), 1);
  EXPECT_TRUE(Near(manager->waterSplashPool->ActiveObjects()[0]->GetTransform().Position(), {1, 0, 2}));
  EXPECT_FALSE(splasher->Enabled());
}

TEST_F(EffectsTest, AFallingPartSplashesInTheFirstWaterItFallsThrough) {
  auto* manager = world.CreateObject("VFX")->AddComponent<game::VFXManager>();
  manager->waterSplashPool = MakePool("splash");
  // Two pools of water, one under the other; the part falls through both.
  for (float y : {-1.0f, -3.0f}) {
    engine::Object* water = world.CreateObject("Water");
    water->SetTag("Water");
    water->GetTransform().SetPosition({0, y, 0});
    auto* box = water->AddComponent<engine::BoxCollider>();
    box->size = {4, 0.5f, 4};
    // As triggers the boxes report the contact without stopping the part, which would otherwise
    // come to rest on the upper one.
    box->isTrigger = true;
  }
  engine::Object* arm = world.CreateObject("Arm");
  arm->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  arm->AddComponent<engine::Rigidbody>();
  arm->AddComponent<game::Splasher>();
  // Below -4 the part has passed both waters, at -1 and -3, so a second splash would already be
  // counted.
  ASSERT_TRUE(world.RunUntil([&] { return arm->GetTransform().Position().y < -4; }, 600));
  ASSERT_EQ(manager->waterSplashPool->Count(), 1);
  // The tolerance of 0.3 leaves no doubt which water it was, as the two lie 2 apart.
  EXPECT_NEAR(manager->waterSplashPool->ActiveObjects()[0]->GetTransform().Position().y, -1.0f, 0.3f);
}

}  // namespace shooting_test
