/*
 * Plays one shot as a routine and can tell beforehand whether such a shot would meet an enemy.
 * PlayBehavior steps from cell to cell and leaves each leg to FlyToPosition, which moves
 * bulletPosition_ and the pooled object; the HandleBullet of a piece on the way then turns the
 * direction or ends the flight. The shared fly_ flag stops both the current leg and the cell loop
 * when cleared. EnemyInSight steps through cells by the same rule without flying.
 */
#include "game/pieces/DefaultShooting.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

using namespace DirectionExtensions;

namespace {

// The board plane point of a coordinate, on the board or beyond it.
glm::vec3 CellPoint(glm::ivec2 c, float cellSize) {
  // Grid y becomes world z, and the height stays 0 because FlyToPosition adds it: (3, 2) with
  // cells of size 2 gives (6, 0, 4).
  return {static_cast<float>(c.x) * cellSize, 0, static_cast<float>(c.y) * cellSize};
}

}  // namespace

void DefaultShooting::Reflect(engine::ClassBuilder<DefaultShooting>& c) {
  c.Field("enterCellEvent", &DefaultShooting::enterCellEvent)
      .Field("bulletPool", &DefaultShooting::bulletPool)
      .Field("onBulletHit", &DefaultShooting::onBulletHit)
      .Field("onBulletBlock", &DefaultShooting::onBulletBlock)
      .Field("onBulletExplode", &DefaultShooting::onBulletExplode)
      .Field("startPoint", &DefaultShooting::startPoint)
      .Field("travelOutOfBoundsCells", &DefaultShooting::travelOutOfBoundsCells)
      .Field("animationDuration", &DefaultShooting::animationDuration)
      .Method("ExplodeBullet", &DefaultShooting::ExplodeBullet);
}

engine::Object* DefaultShooting::Bullet() const {
  engine::Object* b = bullet_.Get();
  return b && b->ActiveInHierarchy() ? b : nullptr;
}

void DefaultShooting::OnDisable() {
  StopPlaying();
  fly_ = false;
  ReturnBullet();
}

// Clearing the handle makes a second call harmless, which matters because both the end of a shot
// and OnDisable come here. bulletPosition_ keeps its last value.
void DefaultShooting::ReturnBullet() {
  engine::Object* b = bullet_.Get();
  if (b && bulletPool) bulletPool->Recycle(b);
  bullet_ = nullptr;
  bulletCell_ = nullptr;
}

// Moves the bullet in a straight line from where it is, so successive legs join up even after an
// overshoot. Clearing fly_ ends the leg early, with the bullet left where it was.
engine::Routine DefaultShooting::FlyToPosition(glm::vec3 position, float speed, float height) {
  const glm::vec3 start = bulletPosition_;
  const glm::vec3 end = position + glm::vec3(0, height, 0);
  const glm::vec3 path = end - start;
  const glm::quat aim = glm::length(path) > 1e-6f ? engine::LookRotation(path) : glm::quat(1, 0, 0, 0);
  // Without a speed the leg takes a hundredth of a second instead of dividing by zero; the turn
  // factor below is then 0, so the object keeps its rotation.
  const float duration = speed > 0 ? glm::length(path) / speed : 0.01f;
  float t = 0;
  while (t < 1 && fly_) {
    const float dt = GetWorld().GetTime().deltaTime;
    t += duration > 0 ? dt / duration : 1.0f;
    // Not clamped: the last frame may overshoot by up to one frame of travel.
    bulletPosition_ = start + path * t;
    if (engine::Object* b = bullet_.Get()) {
      engine::Transform& transform = b->GetTransform();
      transform.SetPositionAndRotation(bulletPosition_,
                                       glm::slerp(transform.Rotation(), aim, std::clamp(speed * dt, 0.0f, 1.0f)));
    }
    co_await engine::NextFrame();
  }
}

engine::Routine DefaultShooting::PlayBehavior(Direction, SoldierPiece* piece) {
  // 1. The bullet leaves along the soldier's facing, whatever the move.
  bulletDirection_ = piece->Facing();
  bulletCell_ = piece->Cell();
  const Chessboard* board = piece->Chessboard();
  if (!board && bulletCell_) board = bulletCell_->Chessboard();
  if (!board) co_return;
  engine::Handle<const Chessboard> boardHandle(board);
  glm::ivec2 coords = bulletCell_ ? bulletCell_->Coords() : board->GetCoordsFromPosition(piece->GetTransform().Position());

  // 2. and 3.
  const float lead = shootDelay.Value() - animationDuration;
  // The animation ends as the bullet leaves: a delay of 0.8 with an animation of 0.5 waits 0.3
  // first. A delay shorter than the animation gives no lead, and the bullet still waits for the
  // whole animation.
  if (lead > 0) co_await engine::WaitSeconds(lead);
  if (SoldierGraphics* g = piece->Graphics()) g->PlayAnimation(SoldierGraphics::Animation::Shoot);
  if (animationDuration > 0) co_await engine::WaitSeconds(animationDuration);
  // The board may have gone during the waits, so the handle is asked before the raw pointer is
  // used again.
  if (!boardHandle) co_return;

  // 4.
  engine::Object* muzzle = startPoint.Get();
  const glm::vec3 muzzlePosition = muzzle ? muzzle->GetTransform().Position() : piece->GetTransform().Position();
  const glm::quat muzzleRotation = muzzle ? muzzle->GetTransform().Rotation() : piece->GetTransform().Rotation();
  // Without a bullet object (no pool, or a pool that hands out nothing) the shot still plays
  // out: the flight is followed by position alone.
  bullet_ = bulletPool ? bulletPool->Get(muzzlePosition, muzzleRotation) : nullptr;
  bulletPosition_ = muzzlePosition;
  onFire.Invoke();
  const float height = muzzlePosition.y;
  fly_ = true;
  const float cellSize = board->CellSize();
  const float step = stepDuration.Value();
  // Cells of size 2 at 0.5 seconds per step give a speed of 4 units per second.
  const float speed = step > 0 ? cellSize / step : 0.0f;
  handlers_.clear();

  // 5.
  while (fly_) {
    coords += CoordVector(bulletDirection_);
    if (enterCellEvent) enterCellEvent->Raise(coords);
    if (!boardHandle) break;
    if (board->IsOutOfGrid(coords)) {
      bulletCell_ = nullptr;
      // coords is already one cell outside here, so with x = 8 just past the edge, a step of +1
      // and a setting of 2, the bullet ends at x = 10.
      const glm::ivec2 far = coords + travelOutOfBoundsCells.Value() * CoordVector(bulletDirection_);
      engine::Routine flight = FlyToPosition(CellPoint(far, cellSize), speed, height);
      co_await flight;
      fly_ = false;
      break;
    }
    game::Cell* cell = board->GetCell(coords);
    bulletCell_ = cell;
    auto* handler = cell ? dynamic_cast<BulletHandlerPiece*>(cell->Occupant()) : nullptr;
    if (handler) {
      // The flight spans several frames in which the piece can be destroyed, so a handle watches
      // it.
      engine::Handle<BulletHandlerPiece> h(handler);
      engine::Routine flight = FlyToPosition(handler->GetDestination(bulletDirection_), speed, height);
      co_await flight;
      // One that died (or went) meanwhile is passed through.
      if (fly_ && h && h->IsAlive()) {
        // A deflected bullet can meet the same piece twice; it is listed once for the wait at the
        // end.
        if (std::find(handlers_.begin(), handlers_.end(), h) == handlers_.end()) handlers_.push_back(h);
        const BulletHandleResult result = h->HandleBullet(bulletDirection_, true);
        fly_ = !result.explode;
        if (!result.explode && result.handleMode != BulletHandleMode::Ignore && onBulletHit)
          onBulletHit->Raise(bulletPosition_);
        if (result.handleMode == BulletHandleMode::Block && onBulletBlock) onBulletBlock->Raise(bulletPosition_);
      }
    } else {
      engine::Routine flight = FlyToPosition(CellPoint(coords, cellSize), speed, height);
      co_await flight;
    }
  }

  // 6.
  if (onBulletExplode) onBulletExplode->Raise(bulletPosition_);
  // The bullet goes back before the wait below, so it does not linger while walls are still
  // moving.
  ReturnBullet();

  // 7. Pieces still reacting (turning or sliding walls) hold the shot open.
  const auto reacting = [this] {
    return std::any_of(handlers_.begin(), handlers_.end(), [](const engine::Handle<BulletHandlerPiece>& h) {
      return h && h->InteractingWithBullet();
    });
  };
  do {
    co_await engine::NextFrame();
  } while (reacting());
}

// Counts cells up to the first soldier that would take the hit, so an enemy on the neighbouring
// cell gives distance 1. A soldier of the same faction ends the search with false. On false,
// distance holds the cells stepped so far, or 0 when there was no board.
bool DefaultShooting::EnemyInSight(Direction direction, SoldierPiece* piece, int& distance) {
  distance = 0;
  game::Cell* own = piece ? piece->Cell() : nullptr;
  const Chessboard* board = own ? own->Chessboard() : nullptr;
  if (!board) return false;
  glm::ivec2 c = own->Coords();
  Direction d = direction;
  // Deflectors closing a loop would keep the line going for ever: once the line has been in
  // every cell in every direction, it is going round.
  const int width = board->EastMost() - board->WestMost() + 1;
  const int depth = board->NorthMost() - board->SouthMost() + 1;
  // An 8 by 8 board allows 4 * 64 + 1 = 257 steps.
  const int limit = 4 * width * depth + 1;
  while (distance < limit) {
    ++distance;
    c += CoordVector(d);
    if (board->IsOutOfGrid(c)) return false;
    game::Cell* cell = board->GetCell(c);
    auto* h = cell ? dynamic_cast<BulletHandlerPiece*>(cell->Occupant()) : nullptr;
    if (!h) continue;
    // Deflectors change d through this call, so the next step follows the turned line.
    const BulletHandleResult result = h->HandleBullet(d, false);
    if (result.handleMode == BulletHandleMode::TakeHit) {
      if (auto* soldier = dynamic_cast<SoldierPiece*>(h)) return soldier->Faction() != piece->Faction();
    }
    if (result.explode) return false;
  }
  return false;
}

}  // namespace game
