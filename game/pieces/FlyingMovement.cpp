#include "game/pieces/FlyingMovement.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/board/IKillablePiece.h"
#include "game/pieces/BouncingWall.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"
#include "game/pieces/UpDownWall.h"
#include "game/pieces/WoodenBox.h"

namespace game {

using namespace DirectionExtensions;

namespace {

constexpr int kFallDamage = 1000;

// Bouncing walls can close a loop; once a search has been in every cell in every direction it
// is going round.
int SearchLimit(const Chessboard& board) {
  const int width = board.EastMost() - board.WestMost() + 1;
  const int depth = board.NorthMost() - board.SouthMost() + 1;
  return 4 * std::max(width, 1) * std::max(depth, 1) + 4;
}

game::Chessboard* BoardOf(const SoldierPiece* piece) {
  if (!piece) return nullptr;
  if (game::Chessboard* b = piece->Chessboard()) return b;
  return piece->Cell() ? piece->Cell()->Chessboard() : nullptr;
}

}  // namespace

void FlyingMovement::Reflect(engine::ClassBuilder<FlyingMovement>& c) {
  c.Field("takeOffTime", &FlyingMovement::takeOffTime)
      .Field("height", &FlyingMovement::height)
      .Field("onTakeOff", &FlyingMovement::onTakeOff)
      .Field("onLanding", &FlyingMovement::onLanding)
      .Field("onBumpEvent", &FlyingMovement::onBumpEvent)
      .Field("hitFx", &FlyingMovement::hitFx);
}

bool FlyingMovement::CanMove(SoldierPiece*, Direction) { return true; }

game::Cell* FlyingMovement::GetNextCell(SoldierPiece* piece, glm::ivec2 coords, Direction move, bool hitInvulnerable) {
  game::Chessboard* board = BoardOf(piece);
  if (!board) return nullptr;
  game::Cell* here = board->GetCell(coords);
  Direction d = move;
  game::Cell* firstWall = nullptr;
  glm::ivec2 c = coords + CoordVector(d);
  const int limit = SearchLimit(*board);
  for (int steps = 0; steps < limit; ++steps, c += CoordVector(d)) {
    if (board->IsOutOfGrid(c)) return here;
    game::Cell* cell = board->GetCell(c);
    if (!cell) continue;  // a hole is flown over
    ChessboardPiece* occupant = cell->Occupant();
    game::Cell* stop = nullptr;
    if (!occupant || occupant == piece) {
      stop = cell;
    } else if (auto* soldier = dynamic_cast<SoldierPiece*>(occupant)) {
      if (!soldier->IsInvulnerable()) {
        stop = cell;
      } else {
        if (hitInvulnerable) soldier->TakeHit(d, 1);
        return here;
      }
    } else if (dynamic_cast<WoodenBox*>(occupant)) {
      stop = cell;
    } else if (auto* wall = dynamic_cast<BouncingWall*>(occupant)) {
      // A side that would end a bullet closes the way like any other obstacle.
      if (wall->HandleBullet(d, false).explode) return here;
      if (!firstWall) firstWall = cell;
      continue;
    } else if (auto* updown = dynamic_cast<UpDownWall*>(occupant); updown && !updown->IsUp()) {
      continue;
    } else {
      return here;
    }
    return firstWall ? firstWall : stop;
  }
  return here;
}

game::Cell* FlyingMovement::GetDestination(SoldierPiece* piece, game::Cell* startCell, Direction move,
                                           bool ignoreOtherPieces) {
  return GetDestination(piece, startCell, move, false, ignoreOtherPieces);
}

game::Cell* FlyingMovement::GetDestination(SoldierPiece* piece, game::Cell* startCell, Direction move,
                                           bool untilBouncingWall, bool ignoreOtherPieces) {
  if (!startCell) return nullptr;
  const game::Chessboard* board = startCell->Chessboard();
  const int limit = board ? SearchLimit(*board) : 1;
  Direction d = move;
  game::Cell* cell = startCell;
  for (int steps = 0; steps < limit; ++steps) {
    // The flyer itself on its start cell does not end its own flight.
    ChessboardPiece* occupant = cell->Occupant();
    if (occupant && occupant != piece) {
      if (auto* wall = dynamic_cast<BouncingWall*>(occupant)) {
        if (untilBouncingWall) break;
        wall->HandleBullet(d, false);
      } else if (dynamic_cast<WoodenBox*>(occupant)) {
        break;
      } else if (dynamic_cast<SoldierPiece*>(occupant) && !ignoreOtherPieces) {
        break;
      }
    }
    game::Cell* next = GetNextCell(piece, cell->Coords(), d, false);
    if (!next || next == cell) break;
    cell = next;
  }
  return cell;
}

engine::Routine FlyingMovement::PlayBehavior(Direction input, SoldierPiece* piece) { return Fly(input, piece); }

engine::Routine FlyingMovement::Fly(Direction input, SoldierPiece* piece) {
  // 1. Without a way out the flyer stays where it is.
  game::Chessboard* board = BoardOf(piece);
  game::Cell* own = piece ? piece->Cell() : nullptr;
  if (!board || !own) co_return;
  engine::Handle<SoldierPiece> soldier(piece);
  engine::Handle<game::Chessboard> boardHandle(board);
  glm::ivec2 coords = own->Coords();
  engine::Handle<game::Cell> next(GetNextCell(piece, coords, input, true));
  if (!next || next.Get() == own) co_return;
  // Where the flyer comes down if the cell it ends on is held by a piece it cannot replace.
  engine::Handle<game::Cell> lastFree(own);
  own->ClearOccupant();
  co_await engine::NextFrame();
  if (!soldier || !boardHandle) co_return;

  // 2. Take-off.
  engine::Transform& transform = piece->GetTransform();
  const float rise = takeOffTime.Value();
  const float flightHeight = height.Value();
  onTakeOff.Invoke();
  if (SoldierGraphics* g = piece->Graphics()) g->PlayAnimation(SoldierGraphics::Animation::Walk);
  if (rise > 0) {
    for (float t = 0; t < 1;) {
      t += GetWorld().GetTime().deltaTime / rise;
      glm::vec3 p = transform.Position();
      p.y = flightHeight * std::clamp(t, 0.0f, 1.0f);
      transform.SetPosition(p);
      co_await engine::NextFrame();
      if (!soldier || !boardHandle) co_return;
    }
  }

  // 3. Cell by cell.
  const float cellSize = board->CellSize();
  bool moving = true;
  float carry = 0;
  while (moving) {
    bool go = next && CellDistance(coords, next->Coords()) > 1;
    if (!go) {
      next = GetNextCell(piece, coords, input, true);
      go = next && next.Get() != board->GetCell(coords);
    }
    if (!go) break;

    coords += CoordVector(input);
    RaiseEnterCell(coords);
    glm::vec3 from = transform.Position();
    from.y = flightHeight;
    glm::vec3 to(static_cast<float>(coords.x) * cellSize, flightHeight, static_cast<float>(coords.y) * cellSize);
    const glm::quat startRot = transform.Rotation();
    const glm::quat endRot = Rotation(input);
    engine::Handle<game::Cell> c(board->GetCell(coords));
    engine::Handle<BouncingWall> wall(c ? dynamic_cast<BouncingWall*>(c->Occupant()) : nullptr);
    bool bounce = false;
    if (wall) {
      // Stop short of the wall by the flyer's own front.
      to = wall->GetDestination(input) - 2 * piece->HitOffsets().front * WorldDirection(input);
      to.y = flightHeight;
      bounce = true;
    }
    const float duration = glm::length(to - from) / (cellSize > 0 ? cellSize : 1.0f) * stepDuration.Value();
    const float k = 1.0f / std::max(duration, 0.01f);
    const float kr = std::max(k, 4.0f);
    float t = carry * k;
    float tr = 0;
    bool killCheck = true;
    while (t < 1) {
      const float dt = GetWorld().GetTime().deltaTime;
      t += dt * k;
      tr += dt * kr;
      transform.SetPositionAndRotation(glm::mix(from, to, std::clamp(t, 0.0f, 1.0f)),
                                       glm::slerp(startRot, endRot, Smoothstep(tr)));
      if (c) {
        if (bounce && t > 0.9f) {
          bounce = false;
          if (BouncingWall* w = wall.Get()) {
            if (w->HandleBullet(input, true).explode) {
              // The wall turned meanwhile and now closes the way: the flyer comes down in front.
              moving = false;
              next = lastFree;
            }
            if (onBumpEvent) onBumpEvent->Raise(w->GetTransform().Position());
          }
        }
        if (killCheck && t > 0.75f) {
          killCheck = false;
          ChessboardPiece* occupant = c->Occupant();
          if (auto* killable = dynamic_cast<IKillablePiece*>(occupant); killable && occupant != piece) {
            moving = false;
            next = c;  // it lands where it struck
            killable->Kill(input);
            if (engine::ParticleSystem* fx = hitFx.Get()) fx->Play();
          }
        }
      }
      co_await engine::NextFrame();
      if (!soldier || !boardHandle) co_return;
    }
    carry = (t - 1) * duration;
    if (c && !c->Occupant()) lastFree = c;
  }

  // 4. Coming down over a hole.
  if (moving && !board->GetCell(coords)) {
    piece->TakeHit(input, kFallDamage);
    co_return;
  }

  // 5. Landing. A cell held by a piece the flyer cannot replace (a wall that closed the way)
  // sends it down on the last free cell it passed.
  game::Cell* landing = next.Get();
  if (landing) {
    ChessboardPiece* occupant = landing->Occupant();
    if (occupant && occupant != piece && !dynamic_cast<SoldierPiece*>(occupant)) landing = lastFree.Get();
  }
  if (!landing || (landing->Occupant() && landing->Occupant() != piece &&
                   !dynamic_cast<SoldierPiece*>(landing->Occupant()))) {
    piece->TakeHit(input, kFallDamage);
    co_return;
  }
  if (auto* other = dynamic_cast<SoldierPiece*>(landing->Occupant()); other && other != piece)
    other->TakeHit(input, kFallDamage);
  landing->SetOccupant(piece);
  onLanding.Invoke();
  if (SoldierGraphics* g = piece->Graphics()) g->PlayAnimation(SoldierGraphics::Animation::Idle);
  const glm::vec3 air = transform.Position();
  const glm::vec3 ground = landing->Position();
  if (rise > 0) {
    for (float t = 0; t < 1;) {
      t += GetWorld().GetTime().deltaTime / rise;
      const float e = std::clamp(t, 0.0f, 1.0f);
      // Straight down where the flight ended on the cell; a flyer sent back glides over.
      const glm::vec3 flat = glm::mix(glm::vec3(air.x, 0, air.z), glm::vec3(ground.x, 0, ground.z), e);
      transform.SetPosition({flat.x, glm::mix(flightHeight, 0.0f, e), flat.z});
      co_await engine::NextFrame();
      if (!soldier) co_return;
    }
  } else {
    transform.SetPosition({ground.x, 0, ground.z});
  }

  // 6. A belt carries it on.
  engine::Routine ride = RideIfBelt(piece, landing);
  co_await ride;
}

}  // namespace game
