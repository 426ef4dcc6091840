/*
 * Tests a turret that counts down shooting phases, fires a homing missile when the count runs out
 * and shows the count as a coloured light. MakeTurret builds the object tree by hand, fills in the
 * shooting component and steps the world once so that it starts. Tests then play shooting phases
 * and read the targets' health, the recorded impacts and where the missiles hang in the tree. The
 * last test covers a separate component that only cycles the light colours.
 */
#include <string>
#include <vector>

#include "ObstacleFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "game/pieces/SeekerTurretColorSwitch.h"
#include "game/pieces/SeekerTurretShooting.h"

namespace turret_test {

using board_test::Near;
using game::SeekerTurretShooting;
using obstacle_test::Direction;
using obstacle_test::kFrame;
using obstacle_test::ObstacleTest;
using obstacle_test::Soldier;
using soldier_test::Phase;
using soldier_test::SoldierOptions;

// Order matters where these are listed: the turret's counter is the index, so 0 shows red, 1 amber
// and 2 green.
const glm::vec4 kRed{1, 0, 0, 1}, kAmber{1, 0.7f, 0, 1}, kGreen{0, 1, 0, 1};

class TurretTest : public ObstacleTest {
 protected:
  engine::Material* ledMaterial = world.Assets().Create<engine::Material>("materials/led");
  engine::EventChannel<glm::vec3>* missileExplode =
      world.Assets().Create<engine::EventChannel<glm::vec3>>("channels/missileExplode");
  std::vector<glm::vec3> impacts;

  // The arrow reaches the shooting component, not the soldier. Soldier calls such as PlayShooting
  // go through the soldier member.
  struct Turret {
    Soldier soldier;
    SeekerTurretShooting* shooting = nullptr;
    engine::Object* head = nullptr;
    engine::Object* rack = nullptr;
    std::vector<engine::Object*> missiles;
    engine::MeshRenderer* lights = nullptr;
    SeekerTurretShooting* operator->() const { return shooting; }
    // Slot 1 is the LED material, slot 0 the body, in the order in which MakeTurret assigns them.
    glm::vec4 Light() const { return lights->GetMaterial(1)->GetColor("_BaseColor"); }
  };

  void SetUp() override {
    ObstacleTest::SetUp();
    missileExplode->Register(this, nullptr, [this](const glm::vec3& p) { impacts.push_back(p); });
  }

  // A turret of the enemy aiming at the player's soldiers, with a rack of missiles that point
  // up and forward, each with a trail.
  Turret MakeTurret(glm::ivec2 coords, int waitTurns, int missiles = 2,
                    std::vector<glm::vec4> colours = {kRed, kAmber, kGreen}) {
    // The soldier is made without behaviours of its own. The turret's shooting component is added
    // further down and put into its empty shooting slot.
    SoldierOptions o;
    o.faction = enemy;
    o.move = SoldierOptions::Move::None;
    o.rotation = false;
    o.shooting = false;
    Turret t;
    t.soldier = MakeSoldier(coords, "turret", Direction::S, o);
    engine::Object& root = t.soldier->GetObject();
    t.head = world.CreateObject("Head", &root);
    t.head->GetTransform().SetLocalPosition({0, 0.6f, 0});
    // Head, rack and missiles are nested, so a missile in flight can be recognised by having left
    // the rack as its parent.
    t.rack = world.CreateObject("Rack", t.head);
    for (int i = 0; i < missiles; ++i) {
      engine::Object* m = world.CreateObject("Missile" + std::to_string(i), t.rack);
      // Spaces the missiles 0.15 apart, the first at x -0.1 and the second at 0.05, so that their
      // start positions differ.
      m->GetTransform().SetLocalPosition({0.15f * static_cast<float>(i) - 0.1f, 0.2f, 0});
      m->GetTransform().SetLocalEulerAngles({-45, 0, 0});
      engine::Object* trail = world.CreateObject("Trail", m);
      auto* ps = trail->AddComponent<engine::ParticleSystem>();
      // With this off, a playing trail shows that the launch started it.
      ps->playOnAwake = false;
      t.missiles.push_back(m);
    }
    engine::Object* lights = world.CreateObject("Lights", t.head);
    lights->AddComponent<engine::MeshFilter>();
    t.lights = lights->AddComponent<engine::MeshRenderer>();
    t.lights->materials = {bodyMaterial, ledMaterial};

    t.shooting = root.AddComponent<SeekerTurretShooting>();
    t.shooting->waitTurns = waitTurns;
    t.shooting->enemyFaction = player;
    t.shooting->shootDelay = 0.2f;
    t.shooting->stepDuration = 0.5f;
    t.shooting->root = t.head;
    for (engine::Object* m : t.missiles) t.shooting->missiles.emplace_back(m);
    t.shooting->onBulletExplode = missileExplode;
    t.shooting->ledColors = std::move(colours);
    t.shooting->rend = t.lights;
    t.soldier->shooting = t.shooting;
    // Start runs in this step, so the wait turns, colours and renderer have to be set before it.
    // The light and the counter can be read as soon as the turret is returned.
    world.Step(kFrame);  // Start
    return t;
  }
  // Can walk but neither turns nor shoots, so changes in health come from the turret alone. The
  // default of 3 survives two missiles.
  Soldier Target(glm::ivec2 coords, const std::string& name, int health = 3) {
    SoldierOptions o;
    o.faction = player;
    o.health = health;
    o.shooting = false;
    o.rotation = false;
    return MakeSoldier(coords, name, Direction::N, o);
  }
};

// The counter goes from 2 to 1 in phase 1, which only turns the light amber. In phase 2 it reaches
// 0, the light is red while the missile flies, and then it is back at 2 and green. Phases 3 and 4
// repeat this.
TEST_F(TurretTest, WithTwoWaitTurnsItFiresEverySecondShootingPhaseShowingThePhasesLeft) {
  Floor({0, 0}, {4, 4});
  Soldier target = Target({2, 0}, "target");
  Turret turret = MakeTurret({2, 4}, 2);
  EXPECT_EQ(turret->Counter(), 2);
  EXPECT_EQ(turret.Light(), kGreen);

  std::vector<int> healthAfterPhase;
  for (int phase = 1; phase <= 4; ++phase) {
    SCOPED_TRACE(phase);
    int completed = 0;
    bool sawRedInFlight = false;
    turret.soldier->PlayShooting(Direction::S, [&] { ++completed; });
    // The limit counts frames since the world began, so all four phases share it.
    while (completed == 0 && world.GetTime().frameCount < 2000) {
      world.Step(kFrame);
      for (engine::Object* m : turret.missiles)
        if (m->Parent() != turret.rack) sawRedInFlight = turret.Light() == kRed;
    }
    healthAfterPhase.push_back(target->CurrentHealth());
    // Phases 2 and 4 fire, which gives the health values 3, 2, 2, 1.
    const bool shot = phase % 2 == 0;
    EXPECT_EQ(sawRedInFlight, shot);
    EXPECT_EQ(turret.Light(), shot ? kGreen : kAmber);
    EXPECT_EQ(turret->Counter(), shot ? 2 : 1);
  }
  EXPECT_EQ(healthAfterPhase, (std::vector<int>{3, 2, 2, 1}));
  EXPECT_EQ(impacts.size(), 2u);
  EXPECT_TRUE(turret.soldier.Played("Shoot"));

  // With fewer colours than phases the last colour serves the higher counts.
  Turret small = MakeTurret({0, 4}, 2, 1, {kRed, kAmber});
  // The counter is 2 but the last index is 1, so the light stays on amber.
  EXPECT_EQ(small.Light(), kAmber);
}

// The targets at (2,0) and (4,2) are both two cells from the turret at (2,2), so only their order
// in the faction can decide.
TEST_F(TurretTest, OfTwoTargetsAtTheSameDistanceTheEarlierInTheFactionIsChosen) {
  Floor({0, 0}, {4, 4});
  Soldier first = Target({2, 0}, "first");
  Soldier second = Target({4, 2}, "second");
  // With one wait turn the turret fires in every shooting phase.
  Turret turret = MakeTurret({2, 2}, 1);
  Play(Phase::Shooting, turret.soldier.piece, Direction::S);
  EXPECT_EQ(turret->Target(), first.piece);
  EXPECT_EQ(first->CurrentHealth(), 2);
  EXPECT_EQ(second->CurrentHealth(), 3);

  // A nearer one wins.
  Soldier nearer = Target({3, 2}, "nearer");
  Play(Phase::Shooting, turret.soldier.piece, Direction::S);
  EXPECT_EQ(turret->Target(), nearer.piece);
  EXPECT_EQ(nearer->CurrentHealth(), 2);
}

TEST_F(TurretTest, TheRackIsReloadedAfterItsLastMissile) {
  Floor({0, 0}, {2, 4});
  // Five points, so that the target outlives both missiles and ends at 3.
  Soldier target = Target({1, 0}, "target", 5);
  Turret turret = MakeTurret({1, 4}, 1, 2);
  // Taken before the first shot, as the reload has to put the missiles back at exactly these local
  // positions.
  std::vector<glm::vec3> startPositions;
  for (engine::Object* m : turret.missiles) startPositions.push_back(m->GetTransform().LocalPosition());

  Play(Phase::Shooting, turret.soldier.piece, Direction::S);
  // A spent missile goes back under the rack but stays hidden until the last one has been fired.
  EXPECT_FALSE(turret.missiles[0]->ActiveSelf());
  EXPECT_TRUE(turret.missiles[1]->ActiveSelf());
  EXPECT_EQ(turret.missiles[0]->Parent(), turret.rack);
  EXPECT_EQ(turret->MissileCounter(), 1);

  Play(Phase::Shooting, turret.soldier.piece, Direction::S);
  // The second shot empties the rack, so the counter wraps to 0 and both missiles are shown again.
  EXPECT_EQ(turret->MissileCounter(), 0);
  for (size_t i = 0; i < turret.missiles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(turret.missiles[i]->ActiveSelf());
    EXPECT_EQ(turret.missiles[i]->Parent(), turret.rack);
    EXPECT_TRUE(Near(turret.missiles[i]->GetTransform().LocalPosition(), startPositions[i]));
  }
  EXPECT_EQ(target->CurrentHealth(), 3);
}

TEST_F(TurretTest, TheMissileHomesOnAMovingTargetAndComesDownAtItsLaunchHeight) {
  Floor({0, 0}, {4, 4});
  SoldierOptions walker;
  walker.faction = player;
  walker.health = 3;
  walker.shooting = false;
  walker.rotation = false;
  walker.stepDuration = 0.4f;
  Soldier target = MakeSoldier({0, 0}, "target", Direction::E, walker);
  Turret turret = MakeTurret({0, 4}, 1);
  // A turret step now takes 1.0 against 0.4 for the target's walk, so the target has arrived on
  // its new cell when the missile comes down.
  turret->stepDuration = 1.0f;
  engine::Object* missile = turret.missiles[0];
  auto* trail = missile->Child(0)->GetComponent<engine::ParticleSystem>();

  int completed = 0;
  turret.soldier->PlayShooting(Direction::S, [&] { ++completed; });
  // Once the missile is away, the target walks a cell east.
  glm::vec3 launch(0);
  while (missile->Parent() == turret.rack && world.GetTime().frameCount < 120) {
    // Overwritten on each pass while the missile hangs on the rack, so it ends as the last
    // position before the launch.
    launch = missile->GetTransform().Position();
    world.Step(kFrame);
  }
  EXPECT_TRUE(trail->IsPlaying());
  target->PlayMovement(Direction::E);
  // The target is about four units away, so the arc should rise by about 1. The check below asks
  // for 0.8, which leaves some margin.
  float highest = launch.y;
  glm::vec3 last = launch;
  while (completed == 0 && world.GetTime().frameCount < 600) {
    world.Step(kFrame);
    // Positions count only while the missile is shown, because it is hidden and put back on the
    // rack after the impact.
    if (missile->ActiveSelf()) {
      last = missile->GetTransform().Position();
      highest = std::max(highest, last.y);
    }
  }
  EXPECT_TRUE(Near(target.Position(), {1, 0, 0}));
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_NEAR(impacts[0].x, 1.0f, 0.02f);
  EXPECT_NEAR(impacts[0].z, 0.0f, 0.02f);
  // The missile comes down to the height it was launched from, not to the floor.
  EXPECT_NEAR(impacts[0].y, launch.y, 1e-4f);
  // An arc: it rose about a quarter of the distance above its launch height.
  EXPECT_GT(highest, launch.y + 0.8f);
  EXPECT_EQ(target->CurrentHealth(), 2);
  EXPECT_FALSE(trail->IsEmitting());
}

TEST_F(TurretTest, TheDecorativeLightsStepDownAndWrap) {
  Floor({0, 0}, {0, 0});
  engine::Object* o = world.CreateObject("display");
  o->AddComponent<engine::MeshFilter>();
  auto* lights = o->AddComponent<engine::MeshRenderer>();
  lights->materials = {bodyMaterial, ledMaterial};
  auto* cycle = o->AddComponent<game::SeekerTurretColorSwitch>();
  cycle->delay = 0.5f;
  cycle->ledColors = {kRed, kAmber, kGreen};
  cycle->rend = lights;
  // Collects changes only: a colour is added when it differs from the one before, so the list does
  // not depend on the exact frame of a switch.
  std::vector<glm::vec4> shown;
  // Long enough for four changes and too short for a fifth. The light reads zero until the first
  // of them, which is why the list opens with that value and goes on with amber.
  for (int frame = 0; frame < 130; ++frame) {
    world.Step(kFrame);
    const glm::vec4 c = lights->GetMaterial(1)->GetColor("_BaseColor");
    if (shown.empty() || shown.back() != c) shown.push_back(c);
  }
  // Starts on the last colour, then one step down every half second, wrapping round.
  EXPECT_EQ(shown, (std::vector<glm::vec4>{glm::vec4(0), kAmber, kRed, kGreen, kAmber}));
}

}  // namespace turret_test
