#pragma once
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "framework/events/VL_ValueReference.h"
#include "game/board/Direction.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {

class SoldierPiece;

// One thing a soldier does on its army's command (turn, move, shoot). The soldier runs
// PlayBehavior as a routine it hosts and waits for it (SoldierPiece::PlayBehavior).
class PieceBehavior : public engine::Component {
 public:
  // Seconds for one step: one cell, one quarter turn, one bullet cell.
  Vorlund::VL_FloatReference stepDuration{1.0f};
  // Scales the duration of the default routine.
  float durationMultiplier = 1;

  static void Reflect(engine::ClassBuilder<PieceBehavior>& c);

  // The default routine: OnBehaviorStart, then OnBehaviorUpdate with t rising from 0 to 1 over
  // stepDuration x durationMultiplier seconds, one call per frame, then OnBehaviorEnd.
  virtual engine::Routine PlayBehavior(Direction input, SoldierPiece* piece);
  virtual void OnBehaviorStart(Direction input, SoldierPiece* piece);
  virtual void OnBehaviorUpdate(Direction input, SoldierPiece* piece, float t);
  virtual void OnBehaviorEnd(Direction input, SoldierPiece* piece);

  // The routine of this behaviour while a soldier runs it; set by the soldier.
  const engine::RoutineHandle& Running() const { return running_; }
  void SetRunning(const engine::RoutineHandle& handle) { running_ = handle; }
  bool IsPlaying() const { return running_.IsRunning(); }

 protected:
  // Stops the routine the soldier runs for this behaviour, if any.
  void StopPlaying();

 private:
  engine::RoutineHandle running_;
};

// 3c^2 - 2c^3 with c = clamp(t, 0, 1).
float Smoothstep(float t);

}  // namespace game
