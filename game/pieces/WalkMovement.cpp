#include "game/pieces/WalkMovement.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Cell.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

void WalkMovement::Reflect(engine::ClassBuilder<WalkMovement>& c) {
  c.Field("movementSteps", &WalkMovement::movementSteps).Field("mode", &WalkMovement::mode);
}

bool WalkMovement::CanMove(SoldierPiece* piece, Direction direction) {
  game::Cell* own = piece ? piece->Cell() : nullptr;
  game::Cell* next = own ? own->GetNeighbor(direction) : nullptr;
  if (!next) return false;
  ChessboardPiece* occupant = next->Occupant();
  if (!occupant || occupant == piece) return true;
  // A column of one side's soldiers moves as a whole.
  auto* soldier = dynamic_cast<SoldierPiece*>(occupant);
  return soldier && soldier->Faction() == piece->Faction() && soldier->CanMove(direction);
}

game::Cell* WalkMovement::GetDestination(game::Cell* cell, Direction forward, Direction move, int steps,
                                         int& stepsTaken, bool ignoreOtherPieces) const {
  const Direction direction = mode == MoveMode::Forward ? forward : move;
  stepsTaken = 0;
  game::Cell* current = cell;
  if (!current) return nullptr;
  for (int i = 0; i < steps; ++i) {
    game::Cell* next = current->GetNeighbor(direction);
    ChessboardPiece* occupant = next ? next->Occupant() : nullptr;
    if (!next || (occupant && !ignoreOtherPieces)) {
      // Another soldier only holds the walk up; the edge or any other piece ends it.
      if (!dynamic_cast<SoldierPiece*>(occupant)) stepsTaken = steps;
      break;
    }
    ++stepsTaken;
    current = next;
  }
  return current;
}

game::Cell* WalkMovement::GetDestination(SoldierPiece*, game::Cell* startCell, Direction move, bool ignoreOtherPieces) {
  int taken = 0;
  return GetDestination(startCell, move, move, movementSteps, taken, ignoreOtherPieces);
}

engine::Routine WalkMovement::PlayBehavior(Direction input, SoldierPiece* piece) {
  // 1.
  const int steps = stepsToTake_ > 0 ? stepsToTake_ : movementSteps;
  engine::Handle<game::Cell> oldCell(piece->Cell());
  if (!oldCell) co_return;  // a soldier off the board (on a belt) does not walk
  // The cell is given up for the way the walk goes, which need not be the move it was given.
  const Direction way = mode == MoveMode::Forward ? piece->Facing() : input;
  if (CanMove(piece, way)) oldCell->ClearOccupant();
  co_await engine::NextFrame();
  if (!oldCell) co_return;

  // 2.
  const glm::vec3 start = piece->GetTransform().Position();
  int stepsTaken = 0;
  game::Cell* endCell = GetDestination(oldCell.Get(), piece->Facing(), input, steps, stepsTaken, false);
  endCell->SetOccupant(piece);

  // 3. Held up by a soldier: the same move again next turn, with the steps still owed.
  if (stepsTaken < steps) {
    piece->SetTurnDelay(piece->TurnDelay() + 1);
    stepsToTake_ = steps - stepsTaken;
  } else {
    stepsToTake_ = 0;
  }

  // 4.
  if (endCell == oldCell.Get()) co_return;
  engine::Handle<game::Cell> target(endCell);

  // 5.
  RaiseEnterCell(endCell->Coords());
  SoldierGraphics* graphics = piece->Graphics();
  if (graphics) graphics->PlayAnimation(SoldierGraphics::Animation::Walk);

  // 6.
  const float product = stepDuration.Value() * static_cast<float>(stepsTaken);
  const float k = product > 0 ? 1.0f / product : std::numeric_limits<float>::max();
  const glm::vec3 end = endCell->Position();
  float t = 0;
  while (t < 1) {
    t = std::clamp(t + GetWorld().GetTime().deltaTime * k, 0.0f, 1.0f);
    piece->GetTransform().SetPosition(start + (end - start) * Smoothstep(t));
    co_await engine::NextFrame();
  }

  // 7.
  if ((graphics = piece->Graphics())) graphics->PlayAnimation(SoldierGraphics::Animation::Idle);
  if (target) {
    engine::Routine ride = RideIfBelt(piece, target.Get());
    co_await ride;
  }
}

}  // namespace game
