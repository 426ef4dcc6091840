/*
 * Turns a soldier from its present heading to a board direction. The start step measures the
 * heading, finds the signed shortest turn and sets how long it lasts; updates ease along that turn
 * by the progress t they are given; the end step records the new facing. startY_ and delta_ carry
 * the turn between the steps, so the start has to come before the updates.
 */
#include "game/pieces/RotationBehavior.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

using namespace DirectionExtensions;

void RotationBehavior::Reflect(engine::ClassBuilder<RotationBehavior>& c) {
  c.Field("fixedPiece", &RotationBehavior::fixedPiece)
      .Field("pivot", &RotationBehavior::pivot)
      .Field("onRotateEvent", &RotationBehavior::onRotateEvent)
      .Field("useWalkAnimation", &RotationBehavior::useWalkAnimation);
}

float RotationBehavior::DeltaAngle(float from, float to) {
  // fmod leaves d strictly between -360 and 360, so one correction is enough: from 350 to 10 gives
  // -340, then 20.
  float d = std::fmod(to - from, 360.0f);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

void RotationBehavior::OnEnable() {
  if (engine::Object* fixed = fixedPiece.Get()) fixedRot_ = fixed->GetTransform().Rotation();
}

void RotationBehavior::OnBehaviorStart(Direction input, SoldierPiece* piece) {
  // The heading read from the forward vector: Euler angles of a half turn can come out as a
  // flip about the other two axes.
  const glm::vec3 forward = piece->GetTransform().Forward();
  startY_ = glm::degrees(std::atan2(forward.x, forward.z));
  endY_ = FacingAngle(input);
  delta_ = DeltaAngle(startY_, endY_);
  // A quarter turn takes one stepDuration, a half turn two.
  durationMultiplier = std::abs(delta_) / 90.0f;
  if (delta_ != 0) {
    if (useWalkAnimation)
      if (SoldierGraphics* g = piece->Graphics()) g->PlayAnimation(SoldierGraphics::Animation::Walk);
    if (onRotateEvent) onRotateEvent->Raise();
  }
}

void RotationBehavior::OnBehaviorUpdate(Direction, SoldierPiece* piece, float t) {
  piece->GetTransform().SetRotation(engine::EulerDegrees({0, startY_ + delta_ * Smoothstep(t), 0}));
  // Written after the soldier's own rotation, which would otherwise carry this object along if it
  // is a child of the soldier.
  if (engine::Object* fixed = fixedPiece.Get()) fixed->GetTransform().SetRotation(fixedRot_);
  if (engine::Object* p = pivot.Get()) {
    glm::vec3 angles = p->GetTransform().EulerAngles();
    angles.y = startY_ + delta_ * Smoothstep(t);
    p->GetTransform().SetEulerAngles(angles);
  }
}

void RotationBehavior::OnBehaviorEnd(Direction input, SoldierPiece* piece) {
  // The multiplier still holds the value from the start step, so Idle follows only a turn that
  // began Walk.
  if (durationMultiplier > 0 && useWalkAnimation)
    if (SoldierGraphics* g = piece->Graphics()) g->PlayAnimation(SoldierGraphics::Animation::Idle);
  piece->SetFacing(input);
}

}  // namespace game
