/*
 * Update scales the object along a sine wave around its starting scale, and DoPulsations enables
 * that for a whole number of waves before a routine calls Stop. Stop is the shared way out: it
 * restores the scale and disables the component.
 */
#include "framework/behaviours/PulsingObject.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void PulsingObject::Reflect(engine::ClassBuilder<PulsingObject>& c) {
  c.Field("pulseIntensity", &PulsingObject::pulseIntensity)
      .Field("pulseFrequency", &PulsingObject::pulseFrequency)
      .Method("DoPulsations", &PulsingObject::DoPulsations)
      .Method("Stop", &PulsingObject::Stop);
}

void PulsingObject::Awake() { startScale_ = GetTransform().LocalScale(); }

void PulsingObject::Update() {
  // Unscaled time keeps the pulse going at its own pace when game time is slowed.
  time_ += GetWorld().GetTime().unscaledDeltaTime;
  const float wave = std::sin(glm::two_pi<float>() * pulseFrequency * time_);
  GetTransform().SetLocalScale(startScale_ * (1 + pulseIntensity * wave));
}

void PulsingObject::DoPulsations(int count) {
  SetEnabled(true);
  StopRoutine(stopper_);
  // This also keeps a zero frequency out of the division below.
  if (!(pulseFrequency > 0) || count < 1) {
    Stop();
    return;
  }
  // Three pulses at frequency 2 take 1.5 s.
  const float seconds = static_cast<float>(count) / pulseFrequency;
  engine::Handle<PulsingObject> self(this);
  stopper_ = StartRoutine(engine::FromLambda([self, seconds]() -> engine::Routine {
    co_await engine::WaitRealSeconds(seconds);
    if (self) self->Stop();
  }));
}

void PulsingObject::Stop() {
  StopRoutine(stopper_);
  stopper_ = {};
  time_ = 0;
  GetTransform().SetLocalScale(startScale_);
  SetEnabled(false);
}

}  // namespace Vorlund
