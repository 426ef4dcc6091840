#pragma once
#include "game/pieces/MovementBehavior.h"

namespace game {

// Jumps two cells, over whatever stands between; lands on the neighbour when the far cell is
// taken or missing.
class JumpMovement : public MovementBehavior {
 public:
  Vorlund::VL_FloatReference jumpHeight{1.5f};      // apex above the board plane
  Vorlund::VL_FloatReference animationDelay{0.2f};  // from the jump animation to take-off

  static constexpr const char* kJumpTrigger = "Jump";
  static constexpr const char* kLandTrigger = "Land";

  static void Reflect(engine::ClassBuilder<JumpMovement>& c);

  engine::Routine PlayBehavior(Direction input, SoldierPiece* piece) override;
  game::Cell* GetDestination(SoldierPiece* piece, game::Cell* startCell, Direction move,
                             bool ignoreOtherPieces) override;
  bool CanMove(SoldierPiece* piece, Direction direction) override;
};

}  // namespace game
