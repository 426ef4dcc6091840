/*
 * Simulates point particles on the CPU and hands them out as items to draw. The world's
 * ParticleSimulation calls Simulate on each enabled system; a step first ages and moves the living
 * particles, then emits new ones, then checks whether the system has finished. Play, Stop and
 * Pause only change the flags and counters that the next step reads. Randomness comes from a
 * generator seeded once in Awake, so that has to run before anything is emitted.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSimulation.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The seed state is a member of its own, so handing out effect seeds advances no other random
// sequence.
ParticleSimulation::ParticleSimulation(World& world) : System(world), seedState_(world.Config().seed ^ 0x9E3779B97F4A7C15ull) {}

uint64_t ParticleSimulation::NextSeed() {
  // splitmix64: well spread seeds from a plain counter.
  uint64_t z = (seedState_ += 0x9E3779B97F4A7C15ull);
  // Each of these steps can be inverted modulo 2^64 (the multipliers are odd), so different
  // counter states never give the same result.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void ParticleSimulation::Animate(float dt) {
  const float unscaled = GetWorld().GetTime().unscaledDeltaTime;
  // A step may end in Finish, which can disable the object, so systems_ may be changed while this
  // loop runs.
  systems_.ForEach([&](ParticleSystem& s) { s.Simulate(s.useUnscaledTime ? unscaled : dt); });
}

void ParticleSystem::Awake() {
  // Seeding happens here and not in OnEnable, so a system that is switched off and on continues
  // its sequence instead of repeating it.
  random_.Seed(randomSeed != 0 ? randomSeed : GetWorld().Get<ParticleSimulation>().NextSeed());
}

void ParticleSystem::OnEnable() {
  GetWorld().Get<ParticleSimulation>().Add(this);
  // Children are left out because each has its own OnEnable and playOnAwake; including them would
  // start a child whose flag is off.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  GetWorld().Get<ParticleSimulation>().Remove(this);
  // An effect taken out of play (a pooled effect parked) starts afresh when it comes back.
  playing_ = emitting_ = paused_ = false;
  // playing_ has to be false by now, or the Play in the next OnEnable would return early. Finish
  // is not called, so onStopped stays silent.
  particles_.clear();
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  std::vector<ParticleSystem*> all;
  GetObject().GetComponentsInChildren(all);
  // The system itself is handled even when the search does not return it.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  for (ParticleSystem* s : all) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // A paused system resumes where it was; its delay, cycle time and carry are not reset.
    if (s.paused_) {
      s.paused_ = false;
      return;
    }
    if (s.playing_) return;
    s.playing_ = true;
    s.emitting_ = true;
    s.delayLeft_ = std::max(s.startDelay, 0.0f);
    s.cycleTime_ = 0;
    s.emitCarry_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
    // Simulate returns at once while paused, so the flag must drop for the remaining particles to
    // live out their time.
    s.paused_ = false;
    s.emitting_ = false;
    s.playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // An idle system is not marked, since the next Play would then only lift the pause and not
    // start it.
    if (s.IsAlive()) s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // Particles over the limit are dropped, not postponed, and draw no random numbers.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  const float twoPi = glm::two_pi<float>();
  // A direction and a start point in the object's space.
  glm::vec3 dir(0, 0, 1), pos(0);
  switch (shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      // A uniform height and a uniform angle spread directions evenly over the sphere. A height of
      // 0.6 gives a ring of radius 0.8; max guards the root against rounding below zero.
      const float z = random_.Range(-1.0f, 1.0f);
      const float a = random_.Range(0.0f, twoPi);
      const float r = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = glm::vec3(r * std::cos(a), z, r * std::sin(a));
      if (shape == ParticleShape::Hemisphere) dir.y = std::fabs(dir.y);
      // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius, which
      // encloses an eighth of the volume.
      pos = dir * (shapeRadius * std::cbrt(random_.Value()));
      break;
    }
    case ParticleShape::Cone: {
      const float a = random_.Range(0.0f, twoPi);
      // The square root fills the disc evenly: a draw of 0.25 lands at half the radius.
      const float r = std::sqrt(random_.Value());
      const glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
      pos = glm::vec3(disc * shapeRadius, 0);
      // The tilt grows from zero at the centre to shapeAngle at the rim. The clamp keeps the angle
      // short of 90 degrees, where the tangent has no finite value.
      const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
      dir = glm::normalize(glm::vec3(disc * spread, 1));
      break;
    }
    case ParticleShape::Box:
      pos = glm::vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) * shapeBoxSize;
      break;
  }
  const float speed = startSpeed.Pick(random_);
  p.velocity = dir * speed;
  p.position = pos;
  // World particles are placed once, at birth, and do not follow the object afterwards. Velocity
  // is only rotated, so the object's scale does not change the speed.
  if (simulationSpace == ParticleSimulationSpace::World) {
    const Transform& t = GetTransform();
    p.position = t.TransformPoint(pos);
    p.velocity = t.Rotation() * p.velocity;
  }
  // The lower bound keeps the division by lifetime in SizeOf and ColorOf valid.
  p.lifetime = std::max(startLifetime.Pick(random_), 1e-4f);
  p.startSize = startSize.Pick(random_);
  p.startColor = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  // Moving comes before emitting, so new particles end the step at age zero and at their start
  // point.
  if (!particles_.empty()) {
    glm::vec3 gravity(0, -9.81f, 0);
    if (auto* physics = GetWorld().Find<PhysicsWorld>()) gravity = physics->Gravity();
    glm::vec3 pull = gravity * gravityModifier * dt;
    // Gravity pulls along world down; local particles feel it in the object's frame.
    if (simulationSpace == ParticleSimulationSpace::Local) pull = glm::inverse(GetTransform().Rotation()) * pull;
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity += pull;
      p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (emitting_) {
    float step = dt;
    if (delayLeft_ > 0) {
      // Only the part of the step left after the delay emits: with 0.01 s of delay and a 0.016 s
      // step, 0.006 s remain.
      const float used = std::min(delayLeft_, step);
      delayLeft_ -= used;
      step -= used;
    }
    // A step is split at cycle ends. With duration 1, cycle time 0.9 and a step of 0.3, the first
    // pass covers 0.1 and a looping system spends 0.2 in the next cycle.
    while (step > 0 && emitting_) {
      const float cycleLeft = std::max(duration, 1e-3f) - cycleTime_;
      const float part = std::min(step, cycleLeft);
      const float from = cycleTime_;
      cycleTime_ += part;
      step -= part;
      emitCarry_ += rateOverTime * part;
      // A hair of slack so that rate x time summed in float steps gives whole counts.
      const int due = static_cast<int>(emitCarry_ + 1e-4f);
      // The fraction is carried over: rate 10 with steps of 0.016 s adds 0.16 each time, so the
      // seventh step reaches 1.12, emits one and keeps 0.12. The slack can leave the carry
      // slightly negative.
      emitCarry_ -= static_cast<float>(due);
      // The window includes its start and excludes its end, so a burst on the border between two
      // steps fires once. Bursts go before the rate and take the room under maxParticles first.
      for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < cycleTime_) Emit(b.count);
      Emit(due);
      if (cycleTime_ >= std::max(duration, 1e-3f)) {
        if (looping) {
          cycleTime_ = 0;
        } else {
          cycleTime_ = duration;
          emitting_ = false;
        }
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
  // Lowered before the handlers run, so that one of them can call Play and start again. The stop
  // action still follows.
  playing_ = false;
  onStopped.Invoke();
  switch (stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Disable: GetObject().SetActive(false); break;
    case ParticleStopAction::Destroy: GetWorld().Destroy(&GetObject()); break;
  }
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  // Local particles go through the current transform on every call, so they move with the object.
  return simulationSpace == ParticleSimulationSpace::World ? p.position : GetTransform().TransformPoint(p.position);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // With start size 2 and an end multiplier of 0.5, a particle halfway through its life has size
  // 1.5.
  return p.startSize * (1 + (endSizeMultiplier - 1) * t);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // The multiplier works per channel, alpha included, so an endColor alpha of 0 fades the particle
  // out.
  return p.startColor * (glm::vec4(1) + (endColor - glm::vec4(1)) * t);
}

void ParticleSystem::AppendParticles(std::vector<ParticleItem>& out) const {
  for (const Particle& p : particles_) out.push_back({WorldPosition(p), SizeOf(p), ColorOf(p), material, this});
}

}  // namespace engine
