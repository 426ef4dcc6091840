/*
 * Runs a timed action through start, update and end hooks that derived behaviours fill in, and can
 * stop the one a soldier is running.
 */
#include "game/pieces/PieceBehavior.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace game {

float Smoothstep(float t) {
  const float c = std::clamp(t, 0.0f, 1.0f);
  return 3 * c * c - 2 * c * c * c;
}

void PieceBehavior::Reflect(engine::ClassBuilder<PieceBehavior>& c) {
  c.Field("stepDuration", &PieceBehavior::stepDuration).Field("durationMultiplier", &PieceBehavior::durationMultiplier);
}

engine::Routine PieceBehavior::PlayBehavior(Direction input, SoldierPiece* piece) {
  OnBehaviorStart(input, piece);
  const float product = stepDuration.Value() * durationMultiplier;
  // A duration of zero or less gives 1000 per second, so a frame of 1 ms or longer finishes in a
  // single update.
  const float k = product > 0 ? 1.0f / product : 1000.0f;
  float t = 0;
  while (t < 1) {
    // The clamp makes the last update receive exactly 1.
    t = std::clamp(t + GetWorld().GetTime().deltaTime * k, 0.0f, 1.0f);
    OnBehaviorUpdate(input, piece, t);
    co_await engine::NextFrame();
  }
  OnBehaviorEnd(input, piece);
}

void PieceBehavior::OnBehaviorStart(Direction, SoldierPiece*) {}
void PieceBehavior::OnBehaviorUpdate(Direction, SoldierPiece*, float) {}
void PieceBehavior::OnBehaviorEnd(Direction, SoldierPiece*) {}

void PieceBehavior::StopPlaying() {
  if (running_.IsRunning()) GetWorld().Routines().Stop(running_);
  // Dropping the handle makes IsPlaying false from here on.
  running_ = {};
}

}  // namespace game
