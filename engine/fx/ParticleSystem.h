#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ResponseList.h"
#include "engine/render/ParticleSource.h"

namespace engine {

template <class T>
class ClassBuilder;
class Material;

// A value drawn uniformly between two bounds each time it is used; authored as a number or [min, max].
struct RandomRange {
  float min = 0;
  float max = 0;
  RandomRange() = default;
  RandomRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
  RandomRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  template <class B>
  static void Reflect(B& b) {
    b.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3 };
enum class ParticleSimulationSpace { Local = 0, World = 1 };
// What happens once a played system has stopped and its last particle died.
enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2 };
enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

struct Particle {
  glm::vec3 position{0};  // in the system's simulation space
  glm::vec3 velocity{0};
  glm::vec4 startColor{1};
  float startSize = 1;
  float age = 0;  // seconds
  float lifetime = 1;
};

// A simple emitter: particles are points with a velocity, a lifetime, a size and a colour that
// a renderer draws as camera-facing quads. Emission runs in cycles of `duration` seconds:
// `rateOverTime` particles per second plus the bursts of the cycle; a looping system starts a
// new cycle, a non-looping one stops emitting. Each system draws from its own random sequence,
// so effects never disturb the game's random numbers.
class ParticleSystem : public Component, public ParticleSource {
 public:
  // --- main ---
  float duration = 5;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the component is enabled
  float startDelay = 0;     // seconds before the first cycle
  RandomRange startLifetime{5};
  RandomRange startSpeed{5};
  RandomRange startSize{1};
  glm::vec4 startColor{1};
  float gravityModifier = 0;  // times the physics gravity
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  bool useUnscaledTime = false;
  ParticleStopAction stopAction = ParticleStopAction::None;
  uint32_t randomSeed = 0;  // 0: a seed of the world's own sequence of effect seeds
  // --- emission ---
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  // --- shape (in the object's space; cones open along +Z) ---
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;  // degrees, for cones
  glm::vec3 shapeBoxSize{1};
  // --- over lifetime ---
  glm::vec4 endColor{1};       // colour multiplier reached at the end of a particle's life
  float endSizeMultiplier = 1;  // size multiplier reached at the end of a particle's life
  // --- drawing ---
  Material* material = nullptr;
  // Called when a played system has stopped and its last particle died.
  ResponseList<> onStopped;

  static void Reflect(ClassBuilder<ParticleSystem>& c);

  // With children: also the particle systems of active descendants.
  void Play() { Play(true); }
  void Play(bool withChildren);
  void Stop() { Stop(true); }
  void Stop(bool withChildren, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear() { Clear(true); }
  void Clear(bool withChildren);
  // Emits count particles at once, playing or not.
  void Emit(int count);
  // Playing from Play() until Stop(), or until a finished non-looping system has no particle left.
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsEmitting() const { return emitting_ && !paused_; }
  bool IsStopped() const { return !playing_ && particles_.empty(); }
  // Playing or with live particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Seconds into the current cycle.
  float Time() const { return cycleTime_; }

  glm::vec3 WorldPosition(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  glm::vec4 ColorOf(const Particle& p) const;
  void AppendParticles(std::vector<ParticleItem>& out) const override;

  // One simulation step; called by the world's particle simulation.
  void Simulate(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void EmitOne();
  void Finish();

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  float emitCarry_ = 0;  // fractional particles owed by the rate
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::ParticleShape, "Sphere", "Hemisphere", "Cone", "Box");
SQUAD_ENUM_NAMES(engine::ParticleSimulationSpace, "Local", "World");
SQUAD_ENUM_NAMES(engine::ParticleStopAction, "None", "Disable", "Destroy");
SQUAD_ENUM_NAMES(engine::ParticleStopBehavior, "StopEmitting", "StopEmittingAndClear");
