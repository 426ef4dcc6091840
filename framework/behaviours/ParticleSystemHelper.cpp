/*
 * Looks the particle system up on each call and plays it only if it is idle; an object without one
 * is left alone.
 */
#include "framework/behaviours/ParticleSystemHelper.h"

#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void ParticleSystemHelper::Reflect(engine::ClassBuilder<ParticleSystemHelper>& c) {
  c.Method("PlayIfNotPlaying", &ParticleSystemHelper::PlayIfNotPlaying);
}

void ParticleSystemHelper::PlayIfNotPlaying() {
  engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>();
  if (particles && !particles->IsPlaying()) particles->Play();
}

}  // namespace Vorlund
