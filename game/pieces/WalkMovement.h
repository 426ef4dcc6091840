#pragma once
#include <cstdint>

#include "game/pieces/MovementBehavior.h"

namespace game {

// Walks a fixed number of cells. A walk held up by another soldier owes the steps it did not
// take and takes them with the next walk; the soldier's pattern waits a turn meanwhile.
class WalkMovement : public MovementBehavior {
 public:
  enum class MoveMode : int32_t {
    Forward = 0,       // along the soldier's facing
    TowardsInput = 1,  // along the move given to the behaviour
  };

  int32_t movementSteps = 1;
  MoveMode mode = MoveMode::Forward;

  static void Reflect(engine::ClassBuilder<WalkMovement>& c);

  engine::Routine PlayBehavior(Direction input, SoldierPiece* piece) override;
  game::Cell* GetDestination(SoldierPiece* piece, game::Cell* startCell, Direction move,
                             bool ignoreOtherPieces) override;
  bool CanMove(SoldierPiece* piece, Direction direction) override;

  // Up to steps cells from cell along forward (Forward) or move (TowardsInput). A soldier in
  // the way stops the walk with the steps counted so far; the edge or any other piece stops it
  // counting every step as taken.
  game::Cell* GetDestination(game::Cell* cell, Direction forward, Direction move, int steps, int& stepsTaken,
                             bool ignoreOtherPieces) const;

  int32_t StepsToTake() const { return stepsToTake_; }

 private:
  int32_t stepsToTake_ = 0;  // left over from a blocked walk
};

}  // namespace game

SQUAD_ENUM_NAMES(game::WalkMovement::MoveMode, "Forward", "TowardsInput");
