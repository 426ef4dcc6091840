/*
 * Steps particle systems through a bare world and checks how many particles they hold, when they
 * count as playing, and how particles move and fade. Make builds a system that emits nothing by
 * itself, a test then switches on the emission it needs, and Run advances the world in frames of
 * 0.05 s. The last test uses neither helper and compares separate worlds instead.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "support/TestWorld.h"

namespace particle_test {

using engine::ParticleSystem;
using engine::World;

class ParticleTest : public ::testing::Test {
 protected:
  World world{testing_support::QuietConfig()};

  // The object is off while the fields are set, so playOnAwake is already false when the system
  // wakes. A lifetime of 100 s outlasts the runs here, so counts do not fall by age unless a test
  // shortens it.
  ParticleSystem* Make(const std::string& name, engine::Object* parent = nullptr) {
    engine::Object* o = world.CreateObject(name, parent);
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startLifetime = 100;
    o->SetActive(true);
    return ps;
  }
  // Adding 0.5 before the cut to int rounds the frame count: 0.25 s gives 5 frames and 1.5 s gives
  // 30.
  void Run(float seconds) { world.RunFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
};

TEST_F(ParticleTest, RateAndBurstsEmitTheirCountsPerCycle) {
  ParticleSystem* once = Make("Once");
  once->duration = 1;
  once->looping = false;
  once->rateOverTime = 10;
  once->bursts = {{0, 5}, {0.5f, 2}};
  ParticleSystem* loop = Make("Loop");
  loop->duration = 0.5f;
  loop->bursts = {{0, 3}};
  once->Play();
  loop->Play();
  Run(0.25f);
  // 10 per second for 0.25 s is 2.5, and only whole particles count, so 2 join the burst of 5.
  EXPECT_EQ(once->ParticleCount(), 5u + 2u) << "the burst at 0 and a quarter second of rate";
  Run(1.5f);
  // At 1.75 s the single cycle of 1 s is over: 5 and 2 from the bursts, 10 from the rate, and
  // nothing after that.
  EXPECT_EQ(once->ParticleCount(), 5u + 2u + 10u);
  EXPECT_FALSE(once->IsEmitting());
  EXPECT_TRUE(once->IsPlaying()) << "still playing while its particles live";
  EXPECT_EQ(loop->ParticleCount(), 4u * 3u) << "cycles started at 0, 0.5, 1 and 1.5 s";
}

TEST_F(ParticleTest, AFinishedSystemStopsWhenItsLastParticleDies) {
  ParticleSystem* puff = Make("Puff");
  puff->looping = false;
  puff->duration = 0.2f;
  puff->startLifetime = 0.5f;
  puff->bursts = {{0, 4}};
  puff->stopAction = engine::ParticleStopAction::Disable;
  int stopped = 0;
  puff->onStopped.AddListener([&] { ++stopped; });
  puff->Play();
  // 0.3 s is past the duration of 0.2 s but short of the 0.5 s lifetime; the next 0.4 s reach 0.7
  // s and outlast the particles.
  Run(0.3f);
  EXPECT_EQ(puff->ParticleCount(), 4u);
  Run(0.4f);
  EXPECT_EQ(puff->ParticleCount(), 0u);
  EXPECT_FALSE(puff->IsPlaying());
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(puff->GetObject().ActiveSelf()) << "its stop action put it away (back in its pool)";

  // Back from the pool it plays afresh.
  puff->playOnAwake = true;
  // playOnAwake also acts when the object is activated again, so reuse needs no call to Play.
  puff->GetObject().SetActive(true);
  Run(0.05f);
  EXPECT_TRUE(puff->IsPlaying());
  EXPECT_EQ(puff->ParticleCount(), 4u);
}

TEST_F(ParticleTest, StopClearAndChildrenAndTheParticleCap) {
  ParticleSystem* trail = Make("Trail");
  trail->rateOverTime = 20;
  ParticleSystem* sparks = Make("Sparks", &trail->GetObject());
  sparks->rateOverTime = 40;
  sparks->maxParticles = 10;
  trail->Play();
  EXPECT_TRUE(sparks->IsPlaying()) << "playing a system plays those below it";
  // One second gives the trail its 20, while the 40 of the sparks are held at their cap of 10.
  Run(1);
  EXPECT_EQ(trail->ParticleCount(), 20u);
  EXPECT_EQ(sparks->ParticleCount(), 10u);

  // False leaves out the systems below, so the sparks go on; the later call with true takes both.
  trail->Stop(false);
  EXPECT_FALSE(trail->IsPlaying());
  EXPECT_TRUE(trail->IsAlive());
  EXPECT_TRUE(sparks->IsPlaying());
  Run(0.5f);
  EXPECT_EQ(trail->ParticleCount(), 20u) << "stopping only stops the emission";
  trail->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(trail->ParticleCount(), 0u);
  EXPECT_EQ(sparks->ParticleCount(), 0u);
  EXPECT_TRUE(sparks->IsStopped());

  // Emit adds particles even to a stopped system.
  sparks->Emit(3);
  EXPECT_EQ(sparks->ParticleCount(), 3u);
  sparks->Clear();
  EXPECT_EQ(sparks->ParticleCount(), 0u);
}

TEST_F(ParticleTest, ParticlesFlyFallAndFadeInTheirSpace) {
  engine::Object* mover = world.CreateObject("Mover");
  ParticleSystem* ps = Make("Emitter", mover);
  ps->startSpeed = 0;
  ps->shapeRadius = 0;
  ps->gravityModifier = 1;
  ps->simulationSpace = engine::ParticleSimulationSpace::World;
  ps->startLifetime = 2;
  ps->endColor = glm::vec4(1, 1, 1, 0);
  ps->endSizeMultiplier = 0;
  // Born at the origin before the mover shifts to x = 5, so the place of birth and the emitter's
  // place differ.
  ps->Emit(1);
  mover->GetTransform().SetPosition({5, 0, 0});
  Run(1);
  // After 1 s of a 2 s life the particle is halfway, so alpha and size read 0.5 on their way to 0,
  // and gravity has added 9.81 * 1 s of downward speed.
  const engine::Particle& p = ps->Particles()[0];
  EXPECT_NEAR(ps->WorldPosition(p).x, 0.0f, 1e-4f) << "world particles stay where they were born";
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-3f);
  EXPECT_NEAR(ps->SizeOf(p), 0.5f, 1e-3f);

  ps->simulationSpace = engine::ParticleSimulationSpace::Local;
  EXPECT_NEAR(ps->WorldPosition(p).x, 5.0f, 1e-3f) << "local particles move with their object";
}

TEST_F(ParticleTest, EffectsRepeatBySeedAndLeaveTheGameRandomAlone) {
  // Returns the x positions followed by one draw from the game's random numbers, so the last
  // element alone tells whether the effect used them up.
  auto positions = [](World& w, bool withEffect) {
    std::vector<float> out;
    if (withEffect) {
      engine::Object* o = w.CreateObject("Fx");
      auto* ps = o->AddComponent<ParticleSystem>();
      ps->randomSeed = 42;
      ps->shape = engine::ParticleShape::Sphere;
      w.RunFrames(30);
      for (auto& p : ps->Particles()) out.push_back(p.position.x);
    }
    out.push_back(w.GetRandom().Value());
    return out;
  };
  World a(testing_support::QuietConfig()), b(testing_support::QuietConfig()), c(testing_support::QuietConfig());
  const auto first = positions(a, true);
  // More than 2 elements means there are particles to compare and not just the final draw.
  EXPECT_GT(first.size(), 2u);
  EXPECT_EQ(first, positions(b, true));
  EXPECT_EQ(first.back(), positions(c, false).back()) << "the game's random numbers are untouched";
}

}  // namespace particle_test
