/*
 * Caps a rigid body's speed at each physics step by scaling its velocity, which keeps its
 * direction. The overrides only change currMaxVelocity, which the next FixedUpdate reads.
 */
#include "framework/behaviours/RigidbodyVelocityLimiter.h"

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"

namespace Vorlund {

void RigidbodyVelocityLimiter::Reflect(engine::ClassBuilder<RigidbodyVelocityLimiter>& c) {
  c.Field("maxVelocity", &RigidbodyVelocityLimiter::maxVelocity)
      .Method("OverrideMaxVelocity", &RigidbodyVelocityLimiter::OverrideMaxVelocity)
      .Method("OverrideMaxVelocityFor", &RigidbodyVelocityLimiter::OverrideMaxVelocityFor)
      .Method("ResetMaxVelocity", &RigidbodyVelocityLimiter::ResetMaxVelocity);
}

void RigidbodyVelocityLimiter::FixedUpdate() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  // Written as a negation so that NaN as well as a negative limit turns the limiter off.
  if (!body || !(currMaxVelocity >= 0)) return;
  const glm::vec3 v = body->Velocity();
  const float speed = glm::length(v);
  // With a limit of 10, (12, 16, 0) has speed 20 and becomes (6, 8, 0). Speed is above zero here,
  // so the division holds.
  if (speed > currMaxVelocity) body->SetVelocity(v * (currMaxVelocity / speed));
}

void RigidbodyVelocityLimiter::OverrideMaxVelocity(float limit) {
  // Otherwise an earlier timed override would end this one early.
  restore_.Kill();
  currMaxVelocity = limit;
}

void RigidbodyVelocityLimiter::OverrideMaxVelocityFor(float limit, float seconds) {
  OverrideMaxVelocity(limit);
  // maxVelocity is read when the delay ends, not now.
  restore_ = GetWorld().Get<engine::TweenSystem>().DelayedCall(seconds, [this] { currMaxVelocity = maxVelocity; });
  restore_.SetLink(this);
}

void RigidbodyVelocityLimiter::ResetMaxVelocity() { OverrideMaxVelocity(maxVelocity); }

}  // namespace Vorlund
