#pragma once
#include <cstdint>  // before Routine.h, which uses the fixed-width types

#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "framework/events/VL_ValueReference.h"
#include "game/board/BulletHandlerPiece.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace game {

// A wall that plays a hit animation for every bullet (or flyer) that touches it and, when it
// rotates, turns a quarter turn afterwards. The turn keeps InteractingWithBullet set, so the
// shooter waits for it; the new facing counts for later bullets.
class BouncingWall : public BulletHandlerPiece {
 public:
  engine::Handle<engine::Animator> animator;  // plays the hit animations
  bool rotate = false;
  bool clockwise = true;
  Vorlund::VL_FloatReference rotationDuration{0.5f};  // seconds per quarter turn
  engine::Handle<engine::Object> pivot;               // the part that turns

  static constexpr const char* kHitTrigger = "Hit";
  static constexpr const char* kHitBackTrigger = "HitBack";

  static void Reflect(engine::ClassBuilder<BouncingWall>& c);

  // "HitBack" for a bullet travelling the way the wall faces or clockwise next to it, "Hit"
  // otherwise; then the turn, when the wall rotates. The mode is not looked at.
  void OnBulletInteraction(Direction d, BulletHandleMode mode) override;

  bool Turning() const { return turn_.IsRunning(); }

  // A flyer meets the mirror's sides as a bullet does: the face turns it, the back stops it.
  FlyerMeeting MeetFlyer(Direction& d) override;
  bool TurnsFlyers() const override { return true; }
  bool BoardGlyph(char out[2]) const override;

 protected:
  void Awake() override;
  // A wall switched off mid-turn ends the turn at once, so no shooter waits for it.
  void OnDisable() override;

 private:
  engine::Routine Turn();
  void FinishTurn();

  engine::RoutineHandle turn_;
  Direction turnEnd_ = Direction::N;
  int hitId_ = 0;      // animator keys of the two triggers
  int hitBackId_ = 0;
};

}  // namespace game
