#include "game/pieces/BouncingWall.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/PieceBehavior.h"

namespace game {

using namespace DirectionExtensions;

void BouncingWall::Reflect(engine::ClassBuilder<BouncingWall>& c) {
  c.Field("animator", &BouncingWall::animator)
      .Field("rotate", &BouncingWall::rotate)
      .Field("clockwise", &BouncingWall::clockwise)
      .Field("rotationDuration", &BouncingWall::rotationDuration)
      .Field("pivot", &BouncingWall::pivot);
}

void BouncingWall::Awake() {
  hitId_ = engine::Animator::StringToHash(kHitTrigger);
  hitBackId_ = engine::Animator::StringToHash(kHitBackTrigger);
}

void BouncingWall::OnBulletInteraction(Direction d, BulletHandleMode) {
  const bool back = d == facing || d == NextClockwise(facing);
  if (engine::Animator* a = animator.Get()) a->SetTrigger(back ? hitBackId_ : hitId_);
  // A hit during a turn does not start another: the wall ends one quarter further, and the
  // shooters wait for the one turn.
  if (rotate && !turn_.IsRunning() && IsActiveAndEnabled()) turn_ = StartRoutine(Turn());
}

engine::Routine BouncingWall::Turn() {
  SetInteractingWithBullet(true);
  const Direction from = facing;
  const Direction end = clockwise ? NextClockwise(from) : PrevClockwise(from);
  turnEnd_ = end;
  const float duration = rotationDuration.Value();
  float t = 0;
  while (t < 1) {
    // A turn without duration is done in one frame.
    t = duration > 0 ? t + GetWorld().GetTime().deltaTime / duration : 1.0f;
    if (engine::Object* p = pivot.Get())
      p->GetTransform().SetRotation(glm::slerp(Rotation(from), Rotation(end), Smoothstep(t)));
    co_await engine::NextFrame();
  }
  FinishTurn();
}

void BouncingWall::FinishTurn() {
  SetInteractingWithBullet(false);
  // The field only: the piece's own transform keeps its placement; the pivot shows the turn.
  facing = turnEnd_;
}

void BouncingWall::OnDisable() {
  BulletHandlerPiece::OnDisable();
  if (!turn_.IsRunning() || GetObject().ActiveInHierarchy()) return;
  if (engine::Object* p = pivot.Get()) p->GetTransform().SetRotation(Rotation(turnEnd_));
  StopRoutine(turn_);
  FinishTurn();
}

ChessboardPiece::FlyerMeeting BouncingWall::MeetFlyer(Direction& d) {
  return HandleBullet(d, false).explode ? FlyerMeeting::Blocked : FlyerMeeting::Turned;
}

bool BouncingWall::BoardGlyph(char out[2]) const {
  out[0] = '/';
  out[1] = DirectionExtensions::Arrow(Facing());
  return true;
}

}  // namespace game
