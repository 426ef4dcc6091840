/*
 * Moves a soldier through the air to the cell two steps away, or to the neighbour when the far
 * cell cannot take it. CanMove is the forecast and counts on soldiers ahead moving off;
 * GetDestination takes the cells as they stand at take-off. PlayBehavior uses both in turn: it
 * gives up the old cell, waits, claims the landing cell, flies the arc and then rides a belt if it
 * came down on one.
 */
#include "game/pieces/JumpMovement.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

using namespace DirectionExtensions;

namespace {

// The cell two steps from cell towards d, over whatever lies between (a hole included).
game::Cell* TwoAway(const game::Cell* cell, Direction d) {
  const Chessboard* board = cell ? cell->Chessboard() : nullptr;
  return board ? board->GetCell(cell->Coords() + 2 * CoordVector(d)) : nullptr;
}

}  // namespace

void JumpMovement::Reflect(engine::ClassBuilder<JumpMovement>& c) {
  c.Field("jumpHeight", &JumpMovement::jumpHeight).Field("animationDelay", &JumpMovement::animationDelay);
}

bool JumpMovement::CanMove(SoldierPiece* piece, Direction direction) {
  game::Cell* own = piece ? piece->Cell() : nullptr;
  if (!own) return false;
  const auto landable = [&](game::Cell* c) {
    if (!c) return false;
    ChessboardPiece* occupant = c->Occupant();
    if (!occupant || occupant == piece) return true;
    // A soldier in the way is no obstacle if it can itself move in this direction, so the question
    // passes along a line of soldiers. Other pieces block.
    auto* soldier = dynamic_cast<SoldierPiece*>(occupant);
    return soldier && soldier->CanMove(direction);
  };
  return landable(TwoAway(own, direction)) || landable(own->GetNeighbor(direction));
}

game::Cell* JumpMovement::GetDestination(SoldierPiece*, game::Cell* startCell, Direction move, bool ignoreOtherPieces) {
  if (!startCell) return nullptr;
  const auto landable = [&](game::Cell* c) {
    if (!c) return false;
    ChessboardPiece* occupant = c->Occupant();
    return !occupant || (ignoreOtherPieces && dynamic_cast<SoldierPiece*>(occupant));
  };
  if (game::Cell* far = TwoAway(startCell, move); landable(far)) return far;
  if (game::Cell* near = startCell->GetNeighbor(move); landable(near)) return near;
  return startCell;
}

engine::Routine JumpMovement::PlayBehavior(Direction input, SoldierPiece* piece) {
  // 1.
  engine::Handle<game::Cell> oldCell(piece->Cell());
  if (!oldCell) co_return;
  // Vacated before the frame's wait, so soldiers that look for a destination after it find this
  // cell free.
  if (CanMove(piece, input)) oldCell->ClearOccupant();
  co_await engine::NextFrame();

  // 2.
  if (SoldierGraphics* g = piece->Graphics()) g->PlayAnimation(kJumpTrigger);
  co_await engine::WaitSeconds(animationDelay.Value());
  if (!oldCell) co_return;

  // 3.
  const glm::vec3 start = piece->GetTransform().Position();
  // Chosen only after the delay, when others may have moved. It is never null here, since the
  // fallback is the old cell, and claiming it before the flight keeps others from choosing it
  // meanwhile.
  game::Cell* endCell = GetDestination(piece, oldCell.Get(), input, false);
  endCell->SetOccupant(piece);
  if (endCell == oldCell.Get()) co_return;
  engine::Handle<game::Cell> target(endCell);

  // 4.
  RaiseEnterCell(endCell->Coords());
  const float duration = stepDuration.Value();
  const float h = jumpHeight.Value();
  const glm::vec3 end = endCell->Position();

  // 5. A parabola over the board plane: vertical speed 4h/T, gravity 8h/T^2.
  float t = 0;
  bool landed = false;
  while (t < 1) {
    t += duration > 0 ? GetWorld().GetTime().deltaTime / duration : 1.0f;
    const float e = std::clamp(t, 0.0f, 1.0f);
    // The height is absolute: with h = 1.5 it is 1.125 at e = 0.25 and 1.5 at e = 0.5. Because e
    // is clamped, the last pass sets the soldier exactly on the target at height 0.
    piece->GetTransform().SetPosition({start.x + (end.x - start.x) * e, 4 * h * e * (1 - e),
                                       start.z + (end.z - start.z) * e});
    if (!landed && t > 0.75f) {
      landed = true;
      if (SoldierGraphics* g = piece->Graphics()) g->PlayAnimation(kLandTrigger);
    }
    co_await engine::NextFrame();
  }

  // 6.
  if (target) {
    engine::Routine ride = RideIfBelt(piece, target.Get());
    co_await ride;
  }
}

}  // namespace game
