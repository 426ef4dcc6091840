#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/Tween.h"

namespace Vorlund {

// Each physics step, slows the object's rigid body down to currMaxVelocity when it is faster.
// maxVelocity is the limit it starts with and returns to after a timed override.
class RigidbodyVelocityLimiter : public engine::Component {
 public:
  float maxVelocity = 10;  // metres per second
  float currMaxVelocity = 10;

  static void Reflect(engine::ClassBuilder<RigidbodyVelocityLimiter>& c);

  // For good (until the next override or reset).
  void OverrideMaxVelocity(float limit);
  // For seconds of game time, then the initial limit returns.
  void OverrideMaxVelocityFor(float limit, float seconds);
  void ResetMaxVelocity();

 protected:
  void Awake() override { currMaxVelocity = maxVelocity; }
  void FixedUpdate() override;

 private:
  engine::TweenHandle restore_;
};

}  // namespace Vorlund
