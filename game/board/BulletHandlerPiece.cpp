/*
 * Decides what becomes of a bullet that meets a piece. The piece's facing and the bullet's travel
 * give the arrival side, and that side selects both the mode HandleBullet applies and the offset
 * GetDestination stops at. HandleBullet writes the new travel through its reference, so a caller
 * that wants the meeting point of the arrival must give GetDestination the direction held before
 * the turn.
 */
#include "game/board/BulletHandlerPiece.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Cell.h"
#include "engine/reflect/LoadContext.h"

namespace game {

using namespace DirectionExtensions;

float SideOffsets::For(BulletSide side) const {
  switch (side) {
    case BulletSide::Front: return front;
    case BulletSide::Back: return back;
    case BulletSide::Left: return left;
    case BulletSide::Right: return right;
    case BulletSide::None: break;
  }
  // Reached for None and for a number that is no BulletSide, which leaves the point at the centre.
  return 0;
}

void BulletHandlerPiece::Reflect(engine::ClassBuilder<BulletHandlerPiece>& c) {
  c.Field("frontBulletHandle", &BulletHandlerPiece::frontBulletHandle)
      .Field("backBulletHandle", &BulletHandlerPiece::backBulletHandle)
      .Field("leftBulletHandle", &BulletHandlerPiece::leftBulletHandle)
      .Field("rightBulletHandle", &BulletHandlerPiece::rightBulletHandle)
      .Field("hitOffsets", &BulletHandlerPiece::hitOffsets)
      .Method("SetIgnoreAllBullets", &BulletHandlerPiece::SetIgnoreAllBullets);
}

// Compares travel, not position: with facing N, a bullet travelling S arrives on Front, one
// travelling N on Back, and one travelling E comes from the west, which is Left.
BulletSide BulletHandlerPiece::SideOfArrival(Direction facing, Direction travel) {
  // A value outside the four directions is no side at all (the turns would read it as W).
  const auto valid = [](Direction d) { return static_cast<uint32_t>(d) <= static_cast<uint32_t>(Direction::W); };
  // The unsigned casts turn a negative number into a huge one, so one comparison rejects both
  // ends.
  if (!valid(facing) || !valid(travel)) return BulletSide::None;
  if (Opposite(travel) == facing) return BulletSide::Front;
  if (travel == facing) return BulletSide::Back;
  if (PrevClockwise(travel) == facing) return BulletSide::Left;
  if (NextClockwise(travel) == facing) return BulletSide::Right;
  return BulletSide::None;
}

BulletHandleMode BulletHandlerPiece::ModeFor(BulletSide side) const {
  BulletHandleMode mode = BulletHandleMode::Ignore;
  switch (side) {
    case BulletSide::Front: mode = frontBulletHandle; break;
    case BulletSide::Back: mode = backBulletHandle; break;
    case BulletSide::Left: mode = leftBulletHandle; break;
    case BulletSide::Right: mode = rightBulletHandle; break;
    case BulletSide::None: break;
  }
  // An authored number outside the modes lets the bullet pass.
  const auto value = static_cast<int32_t>(mode);
  return value >= 0 && value <= static_cast<int32_t>(BulletHandleMode::Ignore) ? mode : BulletHandleMode::Ignore;
}

BulletHandleResult BulletHandlerPiece::HandleBullet(Direction& direction, bool callback) {
  BulletHandleResult result;
  if (ignoreAllBullets_) return result;
  const BulletSide side = SideOfArrival(facing, direction);
  if (side == BulletSide::None) return result;
  const BulletHandleMode mode = ModeFor(side);
  result.handleMode = mode;
  // Runs before the switch below, because the reaction needs the arrival direction and a
  // deflection overwrites it.
  if (callback) OnBulletInteraction(direction, mode);
  switch (mode) {
    case BulletHandleMode::TakeHit:
    case BulletHandleMode::Block: result.explode = true; break;
    case BulletHandleMode::DeflectBack: direction = Opposite(direction); break;
    case BulletHandleMode::DeflectCounterclockwise: direction = PrevClockwise(direction); break;
    case BulletHandleMode::DeflectClockwise: direction = NextClockwise(direction); break;
    case BulletHandleMode::Ignore: break;
  }
  return result;
}

glm::vec3 BulletHandlerPiece::GetDestination(Direction direction) const {
  // A piece between cells (carried by a belt) is met where it stands.
  const game::Cell* c = cell.Get();
  const glm::vec3 centre = c ? c->Position() : GetTransform().Position();
  const BulletSide side = SideOfArrival(facing, direction);
  if (side == BulletSide::None) return centre;
  // Steps back against the travel: an offset of 0.3 on the arrival side gives a point 0.3 short of
  // the centre.
  return centre - hitOffsets.For(side) * WorldDirection(direction);
}

void BulletHandlerPiece::OnBulletInteraction(Direction, BulletHandleMode) {}

void BulletHandlerPiece::CopyRunningState(const engine::Component& original, const engine::CloneContext& context) {
  ChessboardPiece::CopyRunningState(original, context);
  const auto& from = static_cast<const BulletHandlerPiece&>(original);
  // Neither flag is among the reflected fields, so the running state has to carry them over here.
  ignoreAllBullets_ = from.ignoreAllBullets_;
  interactingWithBullet_ = from.interactingWithBullet_;
}

}  // namespace game
