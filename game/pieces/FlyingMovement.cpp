/*
 * Flies a soldier in a line over the board, bending at bouncing walls, until the board ends or a
 * piece stops it, and then brings it down. GetNextCell looks ahead for the cell to head for; the
 * planning in GetDestination and the real flight in Fly both rest on it. Fly awaits take-off,
 * cells and landing in that order and hands them one Flight, which carries direction, coordinates
 * and target between them. The soldier's own cell is released before take-off, and the landing
 * cell is taken just before it comes down.
 */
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
#include "game/board/BulletHandlerPiece.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

using namespace DirectionExtensions;

namespace {

// Dealt through TakeHit when the flyer has no cell to come down on.
constexpr int kFallDamage = 1000;

// Bouncing walls can close a loop; once a search has been in every cell in every direction it
// is going round.
int SearchLimit(const Chessboard& board) {
  // The lower bound of 1 on both sides keeps the limit positive for a board without extent. Five
  // by six cells give 4 * 5 * 6 + 4 = 124 steps.
  const int width = board.EastMost() - board.WestMost() + 1;
  const int depth = board.NorthMost() - board.SouthMost() + 1;
  return 4 * std::max(width, 1) * std::max(depth, 1) + 4;
}

// The piece's own board comes first, then the board of its cell; null when it has neither.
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

// Every direction is accepted here; Fly itself ends before take-off when there is no way out.
bool FlyingMovement::CanMove(SoldierPiece*, Direction) { return true; }

// Returns the cell to head for, or the cell at coords itself when the flight cannot go on; that
// one is null over a hole. From (2,1) along x, with a hole at (3,1) and a free cell at (4,1), the
// answer is (4,1). hitInvulnerable decides whether a blocking piece is told that it stopped the
// flyer, so a mere forecast must pass false.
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
    // Walls can bend the line back over the flyer's own cell, which then counts as free.
    if (occupant && occupant != piece) {
      // MeetFlyer may turn d, and the loop's own step then follows the new way. The continue
      // statements belong to the loop, not to the switch.
      switch (occupant->MeetFlyer(d)) {
        case ChessboardPiece::FlyerMeeting::Passed:
          continue;
        case ChessboardPiece::FlyerMeeting::Turned:
          if (!firstWall) firstWall = cell;
          continue;
        case ChessboardPiece::FlyerMeeting::Blocked:
          if (hitInvulnerable) occupant->OnFlyerStopped(d);
          return here;
        // This break leaves just the switch: a piece that can be struck ends the search on its
        // cell, as a free cell does.
        case ChessboardPiece::FlyerMeeting::Struck:
          break;
      }
    }
    // A wall on the way is itself the next stop, so that the flight goes to it and bounces. This
    // is reached only if the line beyond the wall finds a cell; when it is blocked or leaves the
    // board, the flyer does not set out for the wall at all.
    return firstWall ? firstWall : cell;
  }
  return here;
}

game::Cell* FlyingMovement::GetDestination(SoldierPiece* piece, game::Cell* startCell, Direction move,
                                           bool ignoreOtherPieces) {
  return GetDestination(piece, startCell, move, false, ignoreOtherPieces);
}

// Repeats GetNextCell from cell to cell until it gives no further cell. With untilBouncingWall the
// answer is the first wall's cell; with ignoreOtherPieces, pieces that move by themselves do not
// end the line, since they may be gone by then.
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
      if (untilBouncingWall && occupant->TurnsFlyers()) break;
      // On a wall's cell this turns d, so the search below leaves the wall the new way.
      const ChessboardPiece::FlyerMeeting meeting = occupant->MeetFlyer(d);
      if (meeting == ChessboardPiece::FlyerMeeting::Struck && !(ignoreOtherPieces && occupant->MovesByItself())) break;
    }
    game::Cell* next = GetNextCell(piece, cell->Coords(), d, false);
    if (!next || next == cell) break;
    cell = next;
  }
  return cell;
}

engine::Routine FlyingMovement::PlayBehavior(Direction input, SoldierPiece* piece) { return Fly(input, piece); }

// One flight, shared by its steps.
struct FlyingMovement::Flight {
  engine::Handle<SoldierPiece> soldier;
  engine::Handle<game::Chessboard> board;
  Direction direction = Direction::N;
  glm::ivec2 coords{0};
  engine::Handle<game::Cell> next;      // the cell the flight heads for
  engine::Handle<game::Cell> lastFree;  // where it comes down if the cell it ends on is held
  float rise = 0;                       // seconds to rise and to land
  float height = 0;
  bool moving = true;  // false once something ended the flight in the air
  float carry = 0;     // seconds of the last cell's step left over for the next
  // The steps take raw pointers out of the handles and ask this after a wait before using them
  // again. Once the landing has begun, the soldier alone is checked.
  bool Lost() const { return !soldier || !board; }
};

engine::Routine FlyingMovement::Fly(Direction input, SoldierPiece* piece) {
  // 1. Without a way out the flyer stays where it is.
  game::Chessboard* board = BoardOf(piece);
  game::Cell* own = piece ? piece->Cell() : nullptr;
  if (!board || !own) co_return;
  // The steps hold references to this local, so each must be awaited here before Fly ends.
  Flight flight;
  flight.soldier = piece;
  flight.board = board;
  flight.direction = input;
  flight.coords = own->Coords();
  // With true, a piece that blocks the very first cell is told about it even though the flight
  // then does not start.
  flight.next = GetNextCell(piece, flight.coords, input, true);
  if (!flight.next || flight.next.Get() == own) co_return;
  flight.lastFree = own;
  flight.rise = takeOffTime.Value();
  flight.height = height.Value();
  own->ClearOccupant();
  co_await engine::NextFrame();
  if (flight.Lost()) co_return;

  // 2. Take-off, 3. cell by cell.
  engine::Routine rise = TakeOff(flight);
  co_await rise;
  if (flight.Lost()) co_return;
  engine::Routine cells = FlyOverCells(flight);
  co_await cells;
  if (flight.Lost()) co_return;

  // 4. Coming down over a hole (travelling the way the last bounce sent it).
  const Direction last = flight.direction;
  // moving is still set when the flight simply ran out of way. A strike or a closed wall clears it
  // and names a cell to land on, so those go to the landing below.
  if (flight.moving && !board->GetCell(flight.coords)) {
    piece->TakeHit(last, kFallDamage);
    co_return;
  }

  // 5. Landing.
  game::Cell* landing = LandingCell(flight);
  // Both the target and the last free cell are held by pieces that cannot be landed on, or are
  // gone.
  if (!landing) {
    piece->TakeHit(last, kFallDamage);
    co_return;
  }
  // The piece underneath hears of the landing while it is still the occupant; the next line
  // replaces it.
  if (ChessboardPiece* other = landing->Occupant(); other && other != piece) other->OnLandedOn(last);
  // Taken before the descent, which can last many frames, so the cell counts as occupied during
  // it.
  landing->SetOccupant(piece);
  onLanding.Invoke();
  if (SoldierGraphics* g = piece->Graphics()) g->PlayAnimation(SoldierGraphics::Animation::Idle);
  engine::Routine down = Land(flight, *landing);
  co_await down;
  if (!flight.soldier) co_return;

  // 6. A belt carries it on.
  engine::Routine ride = RideIfBelt(piece, landing);
  co_await ride;
}

engine::Routine FlyingMovement::TakeOff(Flight& flight) {
  SoldierPiece* piece = flight.soldier.Get();
  engine::Transform& transform = piece->GetTransform();
  onTakeOff.Invoke();
  if (SoldierGraphics* g = piece->Graphics()) g->PlayAnimation(SoldierGraphics::Animation::Walk);
  // No lift is needed without a rise time: FlyIntoCell puts the flyer at full height by itself.
  if (flight.rise <= 0) co_return;
  for (float t = 0; t < 1;) {
    t += GetWorld().GetTime().deltaTime / flight.rise;
    glm::vec3 p = transform.Position();
    p.y = flight.height * std::clamp(t, 0.0f, 1.0f);
    transform.SetPosition(p);
    co_await engine::NextFrame();
    if (flight.Lost()) co_return;
  }
}

engine::Routine FlyingMovement::FlyOverCells(Flight& flight) {
  SoldierPiece* piece = flight.soldier.Get();
  game::Chessboard* board = flight.board.Get();
  while (flight.moving) {
    // A bounce changes flight.direction: the next cells follow the new way.
    bool go = flight.next && CellDistance(flight.coords, flight.next->Coords()) > 1;
    // A target further than one cell away means holes in between, which are crossed without a new
    // search. From (2,1) to (4,1) the flyer enters (3,1) directly, then searches again from there.
    // The fresh search also sees pieces that came or left during the flight.
    if (!go) {
      flight.next = GetNextCell(piece, flight.coords, flight.direction, true);
      go = flight.next && flight.next.Get() != board->GetCell(flight.coords);
    }
    if (!go) co_return;
    flight.coords += CoordVector(flight.direction);
    // Raised as the flyer sets out for the cell, not when it arrives.
    RaiseEnterCell(flight.coords);
    engine::Routine step = FlyIntoCell(flight);
    co_await step;
    if (flight.Lost()) co_return;
  }
}

engine::Routine FlyingMovement::FlyIntoCell(Flight& flight) {
  SoldierPiece* piece = flight.soldier.Get();
  game::Chessboard* board = flight.board.Get();
  const Direction input = flight.direction;
  engine::Transform& transform = piece->GetTransform();
  const float cellSize = board->CellSize();
  glm::vec3 from = transform.Position();
  from.y = flight.height;
  glm::vec3 to(static_cast<float>(flight.coords.x) * cellSize, flight.height,
               static_cast<float>(flight.coords.y) * cellSize);
  const glm::quat startRot = transform.Rotation();
  const glm::quat endRot = Rotation(input);
  engine::Handle<game::Cell> c(board->GetCell(flight.coords));
  ChessboardPiece* occupant = c ? c->Occupant() : nullptr;
  engine::Handle<BulletHandlerPiece> wall(occupant && occupant->TurnsFlyers() ? dynamic_cast<BulletHandlerPiece*>(occupant)
                                                                              : nullptr);
  bool bounce = false;
  if (wall) {
    // Stop short of the wall by the flyer's own front.
    to = wall->GetDestination(input) - 2 * piece->HitOffsets().front * WorldDirection(input);
    to.y = flight.height;
    bounce = true;
  }
  // The time follows the real distance, so a short way to a wall is flown at the usual pace: 1
  // unit with cells of 2 and a step of 0.4 seconds takes 0.2. The floor in the next line keeps the
  // rate finite when there is no distance or no step time.
  const float duration = glm::length(to - from) / (cellSize > 0 ? cellSize : 1.0f) * stepDuration.Value();
  const float k = 1.0f / std::max(duration, 0.01f);
  // The turn takes a quarter second at most: in a step of 0.5 seconds k is 2 and kr is 4, so the
  // flyer faces its way at the middle of the step.
  const float kr = std::max(k, 4.0f);
  // Time left over from the last cell goes in here, which keeps the speed even across cells. A
  // step of 0.4 seconds that ended at t = 1.05 leaves 0.02 seconds, and an equal step then starts
  // at 0.05.
  float t = flight.carry * k;
  float tr = 0;
  bool killCheck = true;
  while (t < 1) {
    const float dt = GetWorld().GetTime().deltaTime;
    t += dt * k;
    tr += dt * kr;
    transform.SetPositionAndRotation(glm::mix(from, to, std::clamp(t, 0.0f, 1.0f)),
                                     glm::slerp(startRot, endRot, Smoothstep(tr)));
    if (c) {
      // The flag makes the bounce happen once, near the end of the step. It changes
      // flight.direction, but this step keeps its end point and rotation.
      if (bounce && t > 0.9f) {
        bounce = false;
        Bounce(flight, wall.Get());
      }
      // The strike comes at three quarters of the way, before the flyer is over the cell's middle.
      // The step still runs to its end; FlyOverCells then stops because moving is false.
      if (killCheck && t > 0.75f) {
        killCheck = false;
        Strike(flight, *c);
      }
    }
    co_await engine::NextFrame();
    if (flight.Lost()) co_return;
  }
  flight.carry = (t - 1) * duration;
  // Checked on arrival, so a cell that was filled during the step does not become the fallback.
  if (c && !c->Occupant()) flight.lastFree = c;
}

// The flyer is treated as a bullet: HandleBullet gets flight.direction itself and turns it, and
// FlyOverCells steps on from the wall's cell the new way. The bump event is raised whether the
// wall turns the flyer or stops it.
void FlyingMovement::Bounce(Flight& flight, BulletHandlerPiece* wall) {
  if (!wall) return;
  if (wall->HandleBullet(flight.direction, true).explode) {
    // The wall turned meanwhile and now closes the way: the flyer comes down in front.
    flight.moving = false;
    flight.next = flight.lastFree;
  }
  if (onBumpEvent) onBumpEvent->Raise(wall->GetTransform().Position());
}

void FlyingMovement::Strike(Flight& flight, game::Cell& cell) {
  ChessboardPiece* occupant = cell.Occupant();
  // Looked up now, not when the step began, so a piece that has left is not struck. An empty cell
  // gives null here as well.
  auto* killable = dynamic_cast<IKillablePiece*>(occupant);
  if (!killable || occupant == flight.soldier.Get()) return;
  flight.moving = false;
  flight.next = &cell;  // it lands where it struck
  killable->Kill(flight.direction);
  if (engine::ParticleSystem* fx = hitFx.Get()) fx->Play();
}

game::Cell* FlyingMovement::LandingCell(const Flight& flight) const {
  // A cell held by a piece the flyer cannot come down on (a wall that closed the way) sends it
  // down on the last free cell it passed.
  const SoldierPiece* piece = flight.soldier.Get();
  auto held = [piece](const game::Cell* cell) {
    const ChessboardPiece* occupant = cell->Occupant();
    return occupant && occupant != piece && !occupant->CanBeLandedOn();
  };
  game::Cell* landing = flight.next.Get();
  if (landing && held(landing)) landing = flight.lastFree.Get();
  // The fallback is tested too, since another piece may have moved onto it after the flyer passed.
  // Null makes Fly treat the end as a fall.
  return landing && !held(landing) ? landing : nullptr;
}

engine::Routine FlyingMovement::Land(Flight& flight, game::Cell& landing) {
  engine::Transform& transform = flight.soldier->GetTransform();
  const glm::vec3 air = transform.Position();
  const glm::vec3 ground = landing.Position();
  // Without a rise time the flyer is set down at once, which also avoids dividing by zero below.
  if (flight.rise <= 0) {
    transform.SetPosition({ground.x, 0, ground.z});
    co_return;
  }
  for (float t = 0; t < 1;) {
    t += GetWorld().GetTime().deltaTime / flight.rise;
    const float e = std::clamp(t, 0.0f, 1.0f);
    // Straight down where the flight ended on the cell; a flyer sent back glides over.
    const glm::vec3 flat = glm::mix(glm::vec3(air.x, 0, air.z), glm::vec3(ground.x, 0, ground.z), e);
    // Height falls evenly while the flat position moves: from a height of 2, a quarter of the way
    // gives 1.5.
    transform.SetPosition({flat.x, glm::mix(flight.height, 0.0f, e), flat.z});
    co_await engine::NextFrame();
    if (!flight.soldier) co_return;
  }
}

}  // namespace game
