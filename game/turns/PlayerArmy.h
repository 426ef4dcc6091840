#pragma once
#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "game/board/Direction.h"
#include "game/turns/ArmyManager.h"

namespace game {

class EnergyLevelStarter;
class InputReadingObject;
class SlowMotionCamera;

// The player's side. On its turn it waits for one swipe on the board; the swipe's direction is
// the move of every soldier at once: all turn, then all move, then all shoot.
class PlayerArmy : public ArmyManager {
 public:
  // Seconds between the phases of a turn.
  static constexpr float waitTime = 0.05f;
  // Swipes this long or shorter (world units on the board plane) are not moves.
  static constexpr float minSwipeLength = 0.1f;

  engine::Variable<int>* playerMoves = nullptr;
  EnergyLevelStarter* gameStarter = nullptr;
  engine::VoidEventChannel* startGameplayRequest = nullptr;
  engine::EventChannel<int>* onPlayerMove = nullptr;
  InputReadingObject* inputReading = nullptr;

  static void Reflect(engine::ClassBuilder<PlayerArmy>& c);

  // The army's own swipe reader, called once per frame while the army waits.
  bool ReadInput(Direction& d);
  // The move of a swipe along drag (on the board plane): longer than minSwipeLength, snapped
  // east or west when |x| > |z|, else north or south.
  static bool SwipeMove(const glm::vec3& drag, Direction& d);
  engine::Routine DoTurn(int turn) override;

  // The army's turn is under way and no swipe was read yet.
  bool WaitingForMove() const { return waitingForMove_; }
  bool Dragging() const { return dragging; }
  const glm::vec3& DragStart() const { return dragStart; }
  SlowMotionCamera* Smc() const { return smc.Get(); }

 protected:
  void Awake() override;

 private:
  glm::vec3 dragStart{0};
  bool dragging = false;
  bool waitingForMove_ = false;
  engine::Handle<SlowMotionCamera> smc;
};

}  // namespace game
