// The player army's cameras: the slow motion that rides the last decisive bullet, the opening
// zoom, and the arc preview.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/rig/VirtualCamera.h"
#include "game/board/Faction.h"
#include "game/turns/LevelFixture.h"
#include "game/turns/SlowMotionCamera.h"
#include "game/turns/StartZoomCam.h"
#include "game/turns/Trajectory.h"

namespace cameras_test {

using game::Direction;
using turns_test::LevelTest;

// Drives camera and preview components frame by frame and checks what they leave behind. The
// parameterised test builds a 2 x 4 level from text, gives one swipe north and polls the time
// scale and the follow camera's priority while the shot plays, because their extremes last only
// briefly. Its rig has to exist before the level is played, as the test then expects the player
// army to hold it. The other tests play no level: each makes a world with an empty content path
// and builds by hand what its component reads.
struct SlowCase {
  const char* name;
  const char* enemies;  // the top row of a 2 x 4 board; the player walks from (0, 0) to (0, 1)
  const char* third;    // the row below it
  bool effect;
};

class SlowMotion : public LevelTest, public ::testing::WithParamInterface<SlowCase> {
 protected:
  game::SlowMotionCamera* smc = nullptr;
  engine::VirtualCamera* follow = nullptr;
  int started = 0;

  // The order matters: the rig is wired first, then the physics step is set, and only then does a
  // frame run, so that the component notes 0.02 as the step to restore. Turns are followed last
  // but still before Play, or the player's first turn would go unrecorded.
  void SetUp() override {
    engine::Object* rig = World().CreateObject("Slow Motion");
    smc = rig->AddComponent<game::SlowMotionCamera>();
    smc->playerFaction = Asset<game::Faction>("factions/player");
    smc->enemyFactions = {Asset<game::Faction>("factions/enemy")};
    follow = World().CreateObject("Follow Camera")->AddComponent<engine::VirtualCamera>();
    // The resting priority. The test looks for 5 again once the effect is over, and for 5
    // throughout when no effect is due.
    follow->priority = 5;
    smc->cam = follow;
    smc->onSlowMotionStartEvent = World().Assets().Create<engine::VoidEventChannel>("channels/test/slowMotion");
    smc->onSlowMotionStartEvent->RegisterNoPayload(this, this, [this] { ++started; });
    World().GetTime().fixedDeltaTime = 0.02f;
    World().Step(1.0f / 60);  // the camera starts and notes the physics step
    FollowTurns();
  }
};

TEST_P(SlowMotion, FollowsTheShotAtTheLastEnemyFromAfar) {
  const SlowCase& c = GetParam();
  // Rows run from the far edge to the near one, so the first is y = 3. An enemy there is two cells
  // from the player's stop at (0, 1); one in the second row, at (0, 2), is right next to it.
  ASSERT_NE(Play(std::string("board:\n  . .\n  . .\n  . .\n  . .\nend\npieces:\n  ") + c.enemies + "\n  " + c.third +
                 "\n  . .\n  P .\nend\nlegend:\n  P = soldier/player facing=N\n  E = soldier/enemy facing=S\nend\n"),
            nullptr);
  ASSERT_EQ(Player()->Smc(), smc);
  ASSERT_TRUE(RunUntilPlayerTurn());
  Swipe(Direction::N);
  engine::Time& time = World().GetTime();
  // Starts at normal speed, so a case without slow motion must end at exactly 1.
  float slowest = 1;
  int followPriority = 0;
  World().RunUntil(
      [&] {
        slowest = std::min(slowest, time.timeScale);
        followPriority = std::max(followPriority, follow->Priority());
        // The first recorded turn is the player's own, so a second entry means that the player's
        // turn is over. The enemy's death ends the wait sooner.
        return turns.size() > 1 || !EnemySoldier()->IsAlive();
      },
      900);
  // The effect can outlast the kill, so sampling goes on until the camera reports that it has
  // stopped.
  World().RunUntil(
      [&] {
        slowest = std::min(slowest, time.timeScale);
        return !smc->Running();
      },
      900);
  EXPECT_EQ(started, c.effect ? 1 : 0);
  EXPECT_FLOAT_EQ(time.timeScale, 1.0f);
  EXPECT_EQ(follow->Priority(), 5);
  if (!c.effect) {
    EXPECT_EQ(slowest, 1.0f);
    EXPECT_EQ(followPriority, 5);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f);
    return;
  }
  EXPECT_NEAR(slowest, smc->timeScale, 1e-3f);
  EXPECT_EQ(followPriority, game::SlowMotionCamera::followPriority);
  // The time scale is already back at 1 here while the physics step is still scaled.
  EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f * smc->timeScale);  // until Stop puts it back
  smc->Stop();
  EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowMotion,
                         ::testing::Values(SlowCase{"LastEnemyTwoCellsAway", "E .", ". .", true},
                                           SlowCase{"LastEnemyNextCell", ". .", "E .", false},
                                           SlowCase{"TwoEnemiesLeft", "E E", ". .", false}),
                         [](const ::testing::TestParamInfo<SlowCase>& p) { return p.param.name; });

TEST(StartZoomCam, LetsGoOfItsCameraAfterItsDuration) {
  engine::World world(turns_test::LevelConfig({}));
  engine::Object* o = world.CreateObject("Opening");
  auto* camera = o->AddComponent<engine::VirtualCamera>();
  camera->priority = 20;
  auto* zoom = o->AddComponent<game::StartZoomCam>();
  zoom->cam = camera;
  zoom->duration = 0.5f;
  world.RunFrames(27);  // 0.45 s
  EXPECT_EQ(camera->Priority(), 20);
  EXPECT_TRUE(zoom->Enabled());
  // 33 frames make 0.55 s, just past the duration of 0.5 s. Checking a few frames to either side
  // keeps the test free of rounding at the exact frame.
  world.RunFrames(6);
  EXPECT_EQ(camera->Priority(), game::StartZoomCam::releasedPriority);
  EXPECT_FALSE(zoom->Enabled());
}

TEST(Trajectory, TheArcFallsBackToTheGroundAndItsDotsFade) {
  const float theta = glm::radians(30.0f);
  // On level ground the range is v² sin(2θ) / g: 100 * 0.866 / 9.81, about 8.83. A launch from a
  // height of 2 has to carry further.
  EXPECT_NEAR(game::Trajectory::TrajectoryDistance(10, theta, 9.81f, 0), 100 * std::sin(2 * theta) / 9.81f, 1e-4f);
  EXPECT_GT(game::Trajectory::TrajectoryDistance(10, theta, 9.81f, 2), game::Trajectory::TrajectoryDistance(10, theta, 9.81f, 0));

  engine::World world(turns_test::LevelConfig({}));
  auto* faded = world.Assets().Create<engine::Variable<float>>("variables/delta", [](auto& v) { v.value = 0.2f; });
  auto* faintest = world.Assets().Create<engine::Variable<float>>("variables/faintest", [](auto& v) { v.value = 0.5f; });
  auto* radius = world.Assets().Create<engine::Variable<float>>("variables/radius", [](auto& v) { v.value = 0.1f; });
  auto* material = world.Assets().Create<engine::Material>("materials/dot");
  auto* dot = world.Assets().Create<engine::Template>("templates/dot");
  dot->CreateRoot(world, "Dot").AddComponent<engine::MeshRenderer>()->materials = {material};

  engine::Object* holder = world.CreateObject("Thrower");
  engine::Object* o = world.CreateObject("Arc", holder);
  // An offset from the origin tells the two spaces apart: line points are relative to the launch
  // point, dots stand in world space.
  o->GetTransform().SetPosition({1, 0, 0});
  auto* line = o->AddComponent<engine::LineRenderer>();
  auto* arc = o->AddComponent<game::Trajectory>();
  // Four segments, hence five points and five dots.
  arc->resolution = 4;
  arc->deltaTransparencyTrajectory = faded;
  arc->maxTransparencyTrajectory = faintest;
  arc->dotRadiusTrajectory = radius;
  arc->dotPrefab = dot;
  // Speed 10 at 30 degrees gives (0, 5, 8.66). The test sets neither value, so this also pins the
  // component's defaults.
  EXPECT_NEAR(glm::length(arc->GetLaunchVelocity() - 10.0f * glm::vec3(0, 0.5f, std::cos(theta))), 0, 1e-4f);

  arc->isTrajectoryVisible = true;
  world.RunFrames(2);
  // Taken from the world's physics, so the expected landing point follows whatever gravity is
  // configured there.
  const float g = glm::length(world.Get<engine::PhysicsWorld>().Gravity());
  ASSERT_EQ(line->PositionCount(), 5);
  EXPECT_NEAR(line->GetPosition(0).y, 0, 1e-5f);
  EXPECT_NEAR(line->GetPosition(4).z, 100 * std::sin(2 * theta) / g, 1e-3f);
  EXPECT_NEAR(line->GetPosition(4).y, 0, 1e-3f);
  EXPECT_GT(line->GetPosition(2).y, 1.0f);
  ASSERT_EQ(arc->Dots().size(), 5u);
  // Each dot loses 0.2 of its alpha until the floor of 0.5: the fourth would be 0.4 and is held at
  // 0.5.
  const float alphas[] = {1, 0.8f, 0.6f, 0.5f, 0.5f};
  for (size_t i = 0; i < 5; ++i) {
    engine::Object* d = arc->Dots()[i].Get();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->ActiveSelf());
    EXPECT_EQ(d->Parent(), holder);
    EXPECT_NEAR(glm::length(d->GetTransform().Position() - (glm::vec3(1, 0, 0) + line->GetPosition(static_cast<int>(i)))), 0,
                1e-4f);
    // The dots share one template and one material asset yet differ in alpha, so each renderer
    // needs a material instance of its own.
    EXPECT_NEAR(d->GetComponent<engine::Renderer>()->GetMaterial()->color.a, alphas[i], 1e-5f);
  }

  arc->HideTrajectory();
  world.RunFrames(1);
  // Hidden dots stay in the list and are only deactivated; showing the arc activates them again.
  for (auto& d : arc->Dots()) EXPECT_FALSE(d->ActiveSelf());
  arc->ShowTrajectory();
  world.RunFrames(1);
  EXPECT_TRUE(arc->Dots()[0]->ActiveSelf());
}

}  // namespace cameras_test
