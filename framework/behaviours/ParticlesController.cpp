/*
 * Channels and direct callers reach the same three methods, which resolve the particle system
 * through Target and do nothing when there is none. The channels are listened to only between
 * OnEnable and OnDisable, while the reflected methods can also be called directly.
 */
#include "framework/behaviours/ParticlesController.h"

#include "engine/core/Object.h"
#include "engine/events/EventChannel.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void ParticlesController::Reflect(engine::ClassBuilder<ParticlesController>& c) {
  c.Field("particles", &ParticlesController::particles)
      .Field("playChannel", &ParticlesController::playChannel)
      .Field("stopChannel", &ParticlesController::stopChannel)
      .Field("clearChannel", &ParticlesController::clearChannel)
      .Method("Play", &ParticlesController::Play)
      .Method("Stop", &ParticlesController::Stop)
      .Method("Clear", &ParticlesController::Clear);
}

// Each channel is optional. Its pointer should not change while the component is enabled, because
// OnDisable unregisters from whatever the field holds then.
void ParticlesController::OnEnable() {
  if (playChannel) playChannel->Register<&ParticlesController::Play>(this);
  if (stopChannel) stopChannel->Register<&ParticlesController::Stop>(this);
  if (clearChannel) clearChannel->Register<&ParticlesController::Clear>(this);
}

void ParticlesController::OnDisable() {
  if (playChannel) playChannel->Unregister<&ParticlesController::Play>(this);
  if (stopChannel) stopChannel->Unregister<&ParticlesController::Stop>(this);
  if (clearChannel) clearChannel->Unregister<&ParticlesController::Clear>(this);
}

// Caches the component's own particle system when the handle is empty, and searches again on a
// later call if that one has gone.
engine::ParticleSystem* ParticlesController::Target() {
  if (!particles) particles = engine::Handle<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
  return particles.Get();
}

void ParticlesController::Play() {
  if (engine::ParticleSystem* p = Target()) p->Play();
}

void ParticlesController::Stop() {
  if (engine::ParticleSystem* p = Target()) p->Stop();
}

void ParticlesController::Clear() {
  if (engine::ParticleSystem* p = Target()) p->Clear();
}

}  // namespace Vorlund
