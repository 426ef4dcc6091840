/*
 * Awake fixes the base height and the direction, and Update derives the height from game time
 * through Offset, which keeps no state.
 */
#include "framework/behaviours/PingPongMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void PingPongMover::Reflect(engine::ClassBuilder<PingPongMover>& c) {
  c.Field("speed", &PingPongMover::speed)
      .Field("magnitude", &PingPongMover::magnitude)
      .Field("randomReverse", &PingPongMover::randomReverse);
}

float PingPongMover::Offset(double t, float speed, bool reversed) {
  // Ping-pong between 0 and 1: up for a unit of time, then down.
  const double x = std::fmod(std::fabs(t * speed), 2.0);
  float p = static_cast<float>(1.0 - std::fabs(x - 1.0));
  if (reversed) p = 1 - p;
  const float c = std::clamp(p, 0.0f, 1.0f);
  return 3 * c * c - 2 * c * c * c;
}

void PingPongMover::Awake() {
  startHeight_ = GetTransform().LocalPosition().y;
  reversed_ = randomReverse && GetWorld().GetRandom().Value() < 0.5f;
}

void PingPongMover::Update() {
  glm::vec3 p = GetTransform().LocalPosition();
  p.y = startHeight_ + Offset(GetWorld().GetTime().time, speed, reversed_) * magnitude;
  GetTransform().SetLocalPosition(p);
}

}  // namespace Vorlund
