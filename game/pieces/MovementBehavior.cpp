/*
 * Passes a soldier that ended its move on a conveyor belt to that belt and waits for the carrying,
 * so the move's own routine does not end before it.
 */
#include "game/pieces/MovementBehavior.h"

#include "engine/reflect/ClassBuilder.h"
#include "game/board/ConveyorBeltCell.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

void MovementBehavior::Reflect(engine::ClassBuilder<MovementBehavior>& c) {
  c.Field("enterCellEvent", &MovementBehavior::enterCellEvent);
}

engine::Routine MovementBehavior::ConveyorMovement(SoldierPiece* piece, ConveyorBeltCell* cell) {
  if (!piece || !cell) co_return;
  engine::Routine carrying = cell->MoveAlong(piece, enterCellEvent);
  co_await carrying;
}

engine::Routine MovementBehavior::RideIfBelt(SoldierPiece* piece, game::Cell* cell) {
  // A null cell casts to null too, so it ends here like an ordinary cell.
  auto* belt = dynamic_cast<ConveyorBeltCell*>(cell);
  if (!belt) co_return;
  engine::Routine ride = ConveyorMovement(piece, belt);
  co_await ride;
}

}  // namespace game
