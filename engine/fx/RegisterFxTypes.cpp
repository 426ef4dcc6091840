/*
 * Describes ParticleSystem to the reflection layer and enters it in the type registry. Reflect
 * ties each authored name to a member, and RegisterFxTypes registers the class as a Component.
 * RandomRangeCodec.h is included so that the Codec specialisation for the RandomRange fields is
 * visible here.
 */
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RandomRangeCodec.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/ResponseList.h"
#include "engine/render/Material.h"

namespace engine {

void ParticleSystem::Reflect(ClassBuilder<ParticleSystem>& c) {
  // Values are bound as plain members without range checks; the simulation applies its limits on
  // use, so a duration of 0 stays 0 here and counts as 0.001 s there. randomSeed is read in Awake
  // and playOnAwake in OnEnable, so later changes wait for the next such call. Overloaded methods
  // need a cast to pick one form, and a member pointer carries no default arguments, so the longer
  // Stop takes both of its values.
  c.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeBoxSize", &ParticleSystem::shapeBoxSize)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
      .Field("material", &ParticleSystem::material)
      .Field("onStopped", &ParticleSystem::onStopped)
      .Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
      .Method("Play", static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Play))
      .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
      .Method("Stop", static_cast<void (ParticleSystem::*)(bool, ParticleStopBehavior)>(&ParticleSystem::Stop))
      .Method("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear))
      .Method("Emit", &ParticleSystem::Emit);
}

// Only Component is named as the base; ParticleSource is not passed to the registry.
void RegisterFxTypes(TypeRegistry& registry) { RegisterClass<ParticleSystem, Component>(registry, "ParticleSystem"); }

}  // namespace engine
