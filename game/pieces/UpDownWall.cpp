/*
 * Each Behaviour call runs one Move, which slides the block between its raised and sunk positions
 * over several frames and then flips isUp_. That flag stays at its old value for the whole slide,
 * so flyer checks and the board glyph see the earlier state until the move is done.
 */
#include "game/pieces/UpDownWall.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/PieceBehavior.h"
#include "engine/reflect/LoadContext.h"

namespace game {

void UpDownWall::Reflect(engine::ClassBuilder<UpDownWall>& c) {
  c.Field("startUp", &UpDownWall::startUp)
      .Field("wall", &UpDownWall::wall)
      .Field("moveDuration", &UpDownWall::moveDuration)
      .Field("depth", &UpDownWall::depth)
      .Field("onMove", &UpDownWall::onMove)
      .Method("ApplyStartPlacement", &UpDownWall::ApplyStartPlacement);
}

void UpDownWall::ApplyStartPlacement() {
  isUp_ = startUp;
  if (engine::Object* block = wall.Get())
    block->GetTransform().SetLocalPosition(isUp_ ? glm::vec3(0) : glm::vec3(0, -depth, 0));
  SetIgnoreAllBullets(!isUp_);
}

engine::Routine UpDownWall::Behaviour() { return Move(); }

engine::Routine UpDownWall::Move() {
  onMove.Invoke();
  const float duration = moveDuration.Value();
  // At 0.5 seconds k is 2, so frames of 1/60 s finish the slide in about 30 passes. A duration of
  // zero or less gives 1000, which ends it on the first frame longer than a millisecond.
  const float k = duration > 0 ? 1.0f / duration : 1000.0f;
  const bool wasUp = isUp_;
  engine::Object* block = wall.Get();
  const glm::vec3 start = block ? block->GetTransform().LocalPosition() : glm::vec3(0);
  const glm::vec3 end = wasUp ? glm::vec3(0, -depth, 0) : glm::vec3(0);
  float t = 0;
  while (t < 1) {
    t += GetWorld().GetTime().deltaTime * k;
    // The handle is resolved again on each pass because the block may be destroyed between frames;
    // the move then still runs its time and flips the state.
    if (engine::Object* b = wall.Get()) b->GetTransform().SetLocalPosition(glm::mix(start, end, Smoothstep(t)));
    co_await engine::NextFrame();
  }
  // Sinking it still blocks; rising it still lets everything pass.
  SetIgnoreAllBullets(wasUp);
  isUp_ = !wasUp;
}

void UpDownWall::CopyRunningState(const engine::Component& original, const engine::CloneContext& context) {
  ActiveObstaclePiece::CopyRunningState(original, context);
  const auto& from = static_cast<const UpDownWall&>(original);
  isUp_ = from.isUp_;
}

}  // namespace game
