#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class ParticleSystem;
class VoidEventChannel;
}  // namespace engine

namespace Vorlund {

// Plays, stops and clears a particle system (its own when none is set) when the channels are raised.
class ParticlesController : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> particles;
  engine::VoidEventChannel* playChannel = nullptr;
  engine::VoidEventChannel* stopChannel = nullptr;
  engine::VoidEventChannel* clearChannel = nullptr;

  static void Reflect(engine::ClassBuilder<ParticlesController>& c);

  void Play();
  void Stop();
  void Clear();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ParticleSystem* Target();
};

}  // namespace Vorlund
