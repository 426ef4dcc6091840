/*
 * Exercises six gameplay components, each in a fresh world beside the engine component it drives
 * or listens to. The tests set public fields, call a method or raise a channel, step the world by
 * hand with fixed time steps, then read the result from the engine side, such as a noise gain, a
 * fill amount or a body's velocity. No state passes between tests, but within one test later
 * checks often build on what earlier ones left behind, so the order of the blocks matters. Step
 * counts are chosen to land clearly before or after a duration, not on its edge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/events/EventChannel.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/rig/CameraNoise.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/behaviours/CameraRigShaker.h"
#include "framework/behaviours/CollisionCallbacks.h"
#include "framework/behaviours/ImageFillSetter.h"
#include "framework/behaviours/ParticlesController.h"
#include "framework/behaviours/RigidbodyVelocityLimiter.h"
#include "framework/behaviours/WorldSpaceOverlayUI.h"
#include "support/TestWorld.h"

namespace engine_behaviours_test {

using engine::Object;
using engine::World;
using namespace Vorlund;

constexpr float kFrame = 1.0f / 60;

TEST(CameraRigShaker, AmplitudeRisesToTheIntensityAndReturnsToZero) {
  World world(testing_support::QuietConfig());
  Object* rig = world.CreateObject("rig");
  auto* noise = rig->AddComponent<engine::CameraNoise>();
  auto* shaker = rig->AddComponent<CameraRigShaker>();
  EXPECT_EQ(noise->amplitudeGain, 0.0f) << "silenced when enabled";
  world.Step(kFrame);

  struct Case {
    bool light;
    float peak;
  };
  // With an intensity of 2 the full shake peaks at 2 and the light one at half of that, 1. Both
  // cases use the same shaker, so the second also shows that a finished shake can be followed by
  // another.
  for (const Case& c : {Case{false, 2.0f}, Case{true, 1.0f}}) {
    SCOPED_TRACE(c.light ? "light" : "full");
    shaker->shakeIntensity = 2;
    shaker->shakeDuration = 1;
    c.light ? shaker->ShakeLight() : shaker->Shake();
    float highest = 0;
    // 120 frames are two seconds, twice the shake duration, so the gain has had time to rise and
    // fall and must be exactly zero afterwards.
    for (int i = 0; i < 120; ++i) {
      world.Step(kFrame);
      highest = std::max(highest, noise->amplitudeGain);
    }
    // The gain is sampled once a frame and its top can fall between two samples, hence the wide
    // tolerance.
    EXPECT_NEAR(highest, c.peak, 0.1f);
    EXPECT_EQ(noise->amplitudeGain, 0.0f);
  }

  // A shake cut short by disabling leaves the camera still.
  shaker->Shake();
  // Ten frames are about 0.17 s of a one second shake, so it is cut off while the gain is above
  // zero.
  world.RunFrames(10, kFrame);
  EXPECT_GT(noise->amplitudeGain, 0.0f);
  shaker->SetEnabled(false);
  // A full second more, so that a shake still running after the disable would show up in the gain.
  world.RunFrames(60, kFrame);
  EXPECT_EQ(noise->amplitudeGain, 0.0f);

  // Without a noise component it turns itself off.
  auto* lonely = world.CreateObject("plain")->AddComponent<CameraRigShaker>();
  EXPECT_FALSE(lonely->Enabled());
  // No check follows: calling a shaker that has no noise component only has to return without
  // crashing.
  lonely->Shake();
}

TEST(ImageFillSetter, AnimatesToTheScaledAmountAndReplacesARunningFill) {
  World world(testing_support::QuietConfig());
  Object* o = world.CreateObject("bar");
  auto* image = o->AddComponent<engine::Image>();
  image->fillAmount = 0;
  auto* setter = o->AddComponent<ImageFillSetter>();
  // Amounts are divided by this factor: SetFill(2) aims at 2 / 4 = 0.5.
  setter->scaleFactor = 4;
  setter->fillDuration = 0.25f;

  setter->SetFill(2);
  // 0.1 s of the 0.25 s fill, so the bar must be strictly between its start and its target.
  world.Step(0.1f);
  EXPECT_GT(image->fillAmount, 0.0f);
  EXPECT_LT(image->fillAmount, 0.5f);
  world.RunFrames(10, 0.05f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);

  // A new fill kills the old one, so the bar does not jump back to its end.
  setter->SetFill(4);
  // Only a fifth of the way towards 4 / 4 = 1 when the next call sends the bar back to 0.
  world.Step(0.05f);
  setter->SetFill(0);
  world.RunFrames(20, 0.05f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.0f);

  setter->SetFill(4);
  world.Step(0.05f);
  // Takes effect without a step: 1 / 4 = 0.25 is there at once. The frames after it show that the
  // earlier fill towards 1 no longer writes to the image.
  setter->SetFillNoTween(1);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
  world.RunFrames(20, 0.05f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f) << "the running fill was killed";

  setter->scaleFactor = 0;  // authored nonsense reads as no scaling
  setter->SetFillNoTween(0.6f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.6f);
}

TEST(RigidbodyVelocityLimiter, CapsSpeedAndATimedOverrideRunsOut) {
  World world(testing_support::QuietConfig());
  world.Get<engine::PhysicsWorld>();
  Object* o = world.CreateObject("ball");
  o->AddComponent<engine::SphereCollider>();
  auto* body = o->AddComponent<engine::Rigidbody>();
  // Without gravity the limiter is what changes the speed here, so the velocities can be compared
  // closely.
  body->useGravity = false;
  auto* limiter = o->AddComponent<RigidbodyVelocityLimiter>();
  limiter->maxVelocity = 10;
  // Called after the assignment so that 10 is the limit in force, held in currMaxVelocity, before
  // the first step.
  limiter->ResetMaxVelocity();

  // The speed is 50, from 30 and 40 at right angles. Capped to 10 it becomes (6, 0, 8), and 6 / 8
  // is the 0.75 checked below.
  body->SetVelocity({30, 0, 40});
  world.Step(0.02f);
  EXPECT_NEAR(glm::length(body->Velocity()), 10.0f, 1e-3f);
  EXPECT_NEAR(body->Velocity().x / body->Velocity().z, 0.75f, 1e-3f) << "direction kept";

  body->SetVelocity({0, 0, 5});
  world.Step(0.02f);
  EXPECT_NEAR(body->Velocity().z, 5.0f, 1e-3f) << "slower bodies are left alone";

  limiter->OverrideMaxVelocityFor(2, 0.5f);
  body->SetVelocity({0, 0, 5});
  // 0.1 s into an override of 0.5 s. The next run brings the total to 0.9 s, when the limit must
  // be back at 10.
  world.RunFrames(5, 0.02f);
  EXPECT_NEAR(glm::length(body->Velocity()), 2.0f, 1e-3f);
  world.RunFrames(40, 0.02f);
  EXPECT_FLOAT_EQ(limiter->currMaxVelocity, 10.0f);
  // 8 lies between the override of 2 and the normal 10, so it survives only if the limit applied
  // to the body has really returned.
  body->SetVelocity({0, 0, 8});
  world.Step(0.02f);
  EXPECT_NEAR(body->Velocity().z, 8.0f, 1e-3f);

  // A permanent override cancels a pending return.
  limiter->OverrideMaxVelocityFor(3, 0.1f);
  limiter->OverrideMaxVelocity(1);
  // 0.4 s, well past the 0.1 s of the first override. A return still pending would have put the
  // limit back to 10.
  world.RunFrames(20, 0.02f);
  EXPECT_FLOAT_EQ(limiter->currMaxVelocity, 1.0f);
}

TEST(CollisionCallbacks, ForwardsEnterStayAndExitWithTheOtherObject) {
  World world(testing_support::QuietConfig());
  world.Get<engine::PhysicsWorld>();
  Object* floor = world.CreateObject("Floor");
  // The box is one unit high and centred half a unit down, which puts its top at y = 0.
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
  Object* ball = world.CreateObject("Ball");
  ball->GetTransform().SetPosition({0, 1, 0});
  ball->AddComponent<engine::SphereCollider>();
  auto* body = ball->AddComponent<engine::Rigidbody>();
  auto* callbacks = ball->AddComponent<CollisionCallbacks>();
  std::vector<std::string> log;
  int stays = 0;
  // An empty handle is logged as "?", so a lost object shows as a readable mismatch and not as a
  // null dereference.
  callbacks->onCollisionEnter.AddListener(
      [&](const engine::Handle<Object>& o) { log.push_back("enter " + (o ? o->Name() : "?")); });
  // Stays are counted apart from the log because they repeat while the ball rests, and their
  // number depends on when it lands.
  callbacks->onCollisionStay.AddListener([&](const engine::Handle<Object>&) { ++stays; });
  callbacks->onCollisionExit.AddListener(
      [&](const engine::Handle<Object>& o) { log.push_back("exit " + (o ? o->Name() : "?")); });

  world.RunFrames(60, kFrame);
  // A single entry after a second of falling and resting: continued contact must be reported as
  // stays, not as new enters. The ASSERT stops the test here if the ball never landed.
  ASSERT_EQ(log, std::vector<std::string>{"enter Floor"});
  EXPECT_GT(stays, 0);
  body->SetVelocity({0, 20, 0});
  // With no gravity to pull it back, the ball climbs about 10 units in the next half second and
  // cannot touch the floor again.
  body->useGravity = false;
  world.RunFrames(30, kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Floor", "exit Floor"}));
}

TEST(ParticlesController, PlaysStopsAndClearsFromItsChannels) {
  World world(testing_support::QuietConfig());
  auto* play = world.Assets().Create<engine::VoidEventChannel>("play");
  auto* stop = world.Assets().Create<engine::VoidEventChannel>("stop");
  auto* clear = world.Assets().Create<engine::VoidEventChannel>("clear");
  Object* o = world.CreateObject("sparks");
  auto* particles = o->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  // Starts from a stopped system, so that playing can later be put down to the channel.
  particles->Stop();
  auto* controller = o->AddComponent<ParticlesController>();
  controller->playChannel = play;
  controller->stopChannel = stop;
  controller->clearChannel = clear;
  controller->SetEnabled(false);
  controller->SetEnabled(true);  // registers with the channels set after creation

  play->Raise();
  world.RunFrames(30, kFrame);
  EXPECT_TRUE(particles->IsPlaying());
  EXPECT_GT(particles->ParticleCount(), 0u);

  stop->Raise();
  // No frame runs between raising and checking, so the controller has to act inside the raise
  // itself.
  EXPECT_FALSE(particles->IsEmitting());
  EXPECT_GT(particles->ParticleCount(), 0u) << "stopping lets live particles finish";
  clear->Raise();
  EXPECT_EQ(particles->ParticleCount(), 0u);

  // Disabled, it no longer listens.
  controller->SetEnabled(false);
  EXPECT_EQ(play->HandlerCount(), 0u);
  play->Raise();
  // The system was stopped and emptied above, so it could be playing now only if the controller
  // still heard the channel.
  EXPECT_FALSE(particles->IsPlaying());
}

TEST(WorldSpaceOverlayUI, GivesGraphicsAnAlwaysOnTopCopyAndNamesThoseWithoutMaterial) {
  World world(testing_support::QuietConfig());
  engine::LogCapture log(world.GetLog());
  auto* shared = world.Assets().Create<engine::Material>("ui");
  // A known value to compare with later: the copy must differ from it and the shared material must
  // still hold it.
  shared->SetFloat("_ZTest", 4);
  Object* root = world.CreateObject("panel");
  auto* overlay = root->AddComponent<WorldSpaceOverlayUI>();
  (void)overlay;
  // The graphics are added after the overlay and get their materials later still, so it must pick
  // its targets no earlier than the first step.
  auto* icon = world.CreateObject("icon", root)->AddComponent<engine::Image>();
  icon->material = shared;
  world.CreateObject("bare", root)->AddComponent<engine::Image>();
  auto* label = world.CreateObject("label", root)->AddComponent<engine::Text>();
  label->material = shared;

  world.Step(kFrame);
  ASSERT_NE(icon->material, nullptr);
  EXPECT_NE(icon->material, shared) << "a copy, so other interfaces keep their depth test";
  EXPECT_EQ(icon->material->GetFloat("_ZTest"), static_cast<float>(CompareFunction::Always));
  EXPECT_EQ(shared->GetFloat("_ZTest"), 4.0f);
  EXPECT_EQ(label->material, shared) << "labels are left alone";
  std::vector<std::string> errors;
  for (const engine::LogLine& line : log.Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  // The whole list is compared, so the bare image must be reported once, as object name and
  // component type, and the icon and label must cause no error.
  EXPECT_EQ(errors, std::vector<std::string>{"WorldSpaceOverlayUI: skipping target without material bare.Image"});
}

}  // namespace engine_behaviours_test
