#pragma once
#include <cstdint>  // before Routine.h, which uses the fixed-width types
#include <functional>

#include "engine/routines/Routine.h"
#include "game/board/BulletHandlerPiece.h"

namespace game {

// An obstacle that acts on the obstacles' turn (up-down walls). The turn plays Behaviour() as a
// routine on the obstacle and reports its end through the completion callback, exactly once.
class ActiveObstaclePiece : public BulletHandlerPiece {
 public:
  using Callback = std::function<void()>;

  static void Reflect(engine::ClassBuilder<ActiveObstaclePiece>& c);

  bool Executing() const { return executing_; }

  // Starts the behaviour routine when the obstacle runs and is not already executing; otherwise
  // completes at once.
  void PlayBehaviour(Callback onComplete);

  // The obstacle's own turn; none here (a missing routine costs one frame).
  virtual engine::Routine Behaviour();

 protected:
  void OnDisable() override;

 private:
  engine::Routine BehaviourRoutine();
  void Complete();

  bool executing_ = false;
  Callback pending_;  // the completion of the turn being played
};

}  // namespace game
