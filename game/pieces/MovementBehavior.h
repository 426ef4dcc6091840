#pragma once
#include <glm/glm.hpp>

#include "engine/events/EventChannel.h"
#include "game/pieces/PieceBehavior.h"

namespace game {

class Cell;
class ConveyorBeltCell;

// How a soldier moves: where a move takes it and whether it can leave its cell. A move that
// ends on a conveyor belt hands the soldier to the belt (ConveyorMovement).
class MovementBehavior : public PieceBehavior {
 public:
  // Raised with each cell coordinate the soldier enters; may be missing.
  engine::EventChannel<glm::ivec2>* enterCellEvent = nullptr;

  static void Reflect(engine::ClassBuilder<MovementBehavior>& c);

  // The cell the soldier would end on moving from startCell; ignoreOtherPieces relaxes the
  // occupancy tests as each kind says.
  virtual game::Cell* GetDestination(SoldierPiece* piece, game::Cell* startCell, Direction move,
                                     bool ignoreOtherPieces) = 0;
  // Whether the soldier will be able to leave its cell in that direction this turn.
  virtual bool CanMove(SoldierPiece* piece, Direction direction) = 0;

  // Runs the belt's carrying with this behaviour's enterCellEvent; ends when the carrying does.
  engine::Routine ConveyorMovement(SoldierPiece* piece, ConveyorBeltCell* cell);

 protected:
  // Runs ConveyorMovement when cell is a belt; nothing otherwise.
  engine::Routine RideIfBelt(SoldierPiece* piece, game::Cell* cell);
  void RaiseEnterCell(glm::ivec2 coords) const {
    if (enterCellEvent) enterCellEvent->Raise(coords);
  }
};

}  // namespace game
