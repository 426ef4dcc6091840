#pragma once
#include <cstdint>

#include "engine/core/EnabledList.h"
#include "engine/core/System.h"

namespace engine {

class ParticleSystem;

// Steps the world's enabled particle systems after the late updates, in the order they were enabled.
class ParticleSimulation : public System {
 public:
  explicit ParticleSimulation(World& world);
  void Add(ParticleSystem* system) { systems_.Add(system); }
  void Remove(ParticleSystem* system) { systems_.Remove(system); }
  EnabledList<ParticleSystem>& Systems() { return systems_; }
  // Seeds for systems without their own: a sequence of the world's seed, independent of the
  // game's random numbers.
  uint64_t NextSeed();
  void Animate(float dt) override;

 private:
  EnabledList<ParticleSystem> systems_;
  uint64_t seedState_;
};

}  // namespace engine
