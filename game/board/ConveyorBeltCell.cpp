/*
 * Carries a piece across a belt cell and on into the next, and joins belts into chains as they are
 * laid. OnCreate links a new belt to the one before it and sets the input and output that
 * SetModel, Pivot and the ride read. MoveAlong moves the piece frame by frame in up to two legs,
 * to the exit edge and then to the middle of the next cell, makes it that cell's occupant and, if
 * that cell is a belt, awaits the same routine there.
 */
#include "game/board/ConveyorBeltCell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Chessboard.h"
#include "game/board/ChessboardPiece.h"
#include "game/board/IKillablePiece.h"

namespace game {

using namespace DirectionExtensions;

namespace {

// A turning leg runs along a quarter arc, a quarter of pi longer per unit than the straight one.
constexpr float kQuarterArc = 0.7853982f;
// Keeps the leg rates finite for a zero duration or a piece already at its goal: with size 1 the
// rate is then 1000 per second.
constexpr float kMinDivisor = 0.001f;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

IKillablePiece* Killable(ChessboardPiece* piece) { return dynamic_cast<IKillablePiece*>(piece); }

// Crushes a killable piece standing on cell (never the carried piece itself).
void KillOccupant(Cell& cell, const ChessboardPiece* carried, Direction d) {
  ChessboardPiece* occupant = cell.Occupant();
  if (!occupant || occupant == carried) return;
  if (IKillablePiece* k = Killable(occupant)) k->Kill(d);
}

}  // namespace

// Turns the direction by t of the angle and changes the length linearly: from length 1 to length 3
// at 90 degrees, t = 0.5 gives 45 degrees and length 2, and t = 1.2 runs on to 108 degrees and
// length 3.4.
glm::vec3 SlerpVectorUnclamped(const glm::vec3& from, const glm::vec3& to, float t) {
  const float la = glm::length(from), lb = glm::length(to);
  if (la < 1e-6f || lb < 1e-6f) return from + (to - from) * t;
  const glm::vec3 da = from / la, db = to / lb;
  const float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
  // Nearly parallel vectors have a cross product too short to normalize.
  if (angle < 1e-5f) return from + (to - from) * t;
  glm::vec3 axis = glm::cross(da, db);
  // Opposite vectors span no single plane, so one is chosen; the x axis serves when da is itself
  // vertical.
  if (glm::length(axis) < 1e-6f) {
    axis = glm::cross(da, glm::vec3(0, 1, 0));
    if (glm::length(axis) < 1e-6f) axis = glm::cross(da, glm::vec3(1, 0, 0));
    axis = glm::cross(axis, da);  // perpendicular to da, as close to vertical as it gets
  }
  axis = glm::normalize(axis);
  const float length = la + (lb - la) * t;
  return (glm::angleAxis(angle * t, axis) * da) * length;
}

void ConveyorBeltCell::Reflect(engine::ClassBuilder<ConveyorBeltCell>& c) {
  c.Field("conveyorMoveDuration", &ConveyorBeltCell::conveyorMoveDuration)
      .Field("onCarry", &ConveyorBeltCell::onCarry)
      .Field("rotationSpeed", &ConveyorBeltCell::rotationSpeed)
      .Field("input", &ConveyorBeltCell::input)
      .Field("output", &ConveyorBeltCell::output)
      .Field("endIn", &ConveyorBeltCell::endIn)
      .Field("endOut", &ConveyorBeltCell::endOut)
      .Field("filter", &ConveyorBeltCell::filter)
      .Field("straightMesh", &ConveyorBeltCell::straightMesh)
      .Field("leftMesh", &ConveyorBeltCell::leftMesh)
      .Field("rightMesh", &ConveyorBeltCell::rightMesh)
      .Field("startMesh", &ConveyorBeltCell::startMesh)
      .Field("endMesh", &ConveyorBeltCell::endMesh)
      .Method("SetModel", &ConveyorBeltCell::SetModel);
}

// A killable occupant does not close the cell, since the arriving piece crushes it.
bool ConveyorBeltCell::IsFreeForCarried(const Cell* cell) {
  if (!cell) return false;
  ChessboardPiece* occupant = cell->Occupant();
  return !occupant || Killable(occupant) != nullptr;
}

// On a turn this is the inner corner of the cell, the centre of the arc: entering N and leaving E
// gives the south-east corner. On a straight belt the two halves cancel and leave the cell's
// centre.
glm::vec3 ConveyorBeltCell::Pivot() const {
  const float h = Size() * 0.5f;
  return Position() + h * WorldDirection(Opposite(input)) + h * WorldDirection(output);
}

void ConveyorBeltCell::GetPositionAndRotation(float t, glm::vec3& position, glm::quat& rotation) const {
  const float h = Size() * 0.5f;
  const glm::vec3 entry = -h * WorldDirection(output);
  const glm::vec3 exit = -h * WorldDirection(Opposite(input));
  // A straight belt's entry and exit are opposite each other: its path is the line between them.
  position = Pivot() + (Turns() ? SlerpVectorUnclamped(entry, exit, t) : entry + (exit - entry) * Clamp01(t));
  rotation = glm::slerp(Rotation(input), Rotation(output), Clamp01(t));
}

void ConveyorBeltCell::SetModel() {
  MeshFilter* f = filter.Get();
  if (!f) return;
  Mesh* mesh = straightMesh;
  // A turn outranks the end flags, and a lone belt, with both flags set, shows startMesh.
  if (output == NextClockwise(input))
    mesh = rightMesh;
  else if (output == PrevClockwise(input))
    mesh = leftMesh;
  else if (endIn)
    mesh = startMesh;
  else if (endOut)
    mesh = endMesh;
  f->SetMesh(mesh);
  f->GetTransform().SetRotation(Rotation(input));
}

void ConveyorBeltCell::OnCreate(game::Chessboard&, Cell* previousCell) {
  endIn = true;
  endOut = true;
  auto* previous = dynamic_cast<ConveyorBeltCell*>(previousCell);
  if (previous && previous != this && CellDistance(coords, previous->Coords()) == 1) {
    const Direction d = ToDirection(coords - previous->Coords());
    input = output = d;
    endIn = false;
    previous->output = d;
    previous->endOut = false;
    // The first belt of a chain has no belt behind it to fix its input, so it swings round to the
    // new one; a later belt keeps its input and becomes a turn when d differs.
    if (previous->endIn) previous->input = d;
    previous->SetModel();
  }
  SetModel();
}

engine::Routine ConveyorBeltCell::MoveAlong(ChessboardPiece* carriedPiece,
                                            engine::EventChannel<glm::ivec2>* enterCellEvent) {
  // Everything can be destroyed between frames: the belt, the next cell and the piece are held
  // by handles and checked after every wait.
  engine::Handle<ConveyorBeltCell> self(this);
  engine::Handle<ChessboardPiece> piece(carriedPiece);
  if (!piece) co_return;
  engine::World& world = GetWorld();
  const Direction out = output;

  // 1. A closed exit kills a killable piece where it stands.
  Cell* firstNext = GetNeighbor(out);
  if (!IsFreeForCarried(firstNext)) {
    if (IKillablePiece* k = Killable(piece.Get())) k->Kill(out);
    co_return;
  }
  engine::Handle<Cell> next(firstNext);
  onCarry.Invoke();

  // 2. First leg: across this belt to the middle of its exit edge.
  const float size = Size();
  const float h = size * 0.5f;
  const glm::vec3 pivot = Pivot();
  const glm::quat endRotation = Rotation(out);
  const glm::quat startRotation = Rotation(input);
  const glm::vec3 start = piece->GetTransform().Position();
  const glm::vec3 exitEdge = Position() + h * WorldDirection(out);
  // The cell may already hold another piece, so it is cleared only if this one is still its
  // occupant.
  if (Cell* own = piece->Cell()) {
    if (own->Occupant() == piece.Get()) own->ClearOccupant();
  }
  piece->SetCell(nullptr);
  const float moveDuration = conveyorMoveDuration.Value();
  const float turnRate = rotationSpeed.Value();
  const bool turns = Turns();
  // On a straight leg the speed is one cell size per moveDuration whatever the distance: with size
  // 1 and duration 0.4, half a cell has rate 5 and takes 0.2 seconds.
  float rate = size / std::max(moveDuration * glm::length(start - exitEdge), kMinDivisor);
  if (turns) rate /= kQuarterArc;
  float t = 0;

  // 3.
  do {
    const float dt = world.GetTime().deltaTime;
    t += dt * rate;
    const glm::vec3 position = turns ? pivot + SlerpVectorUnclamped(start - pivot, exitEdge - pivot, t)
                                     : start + (exitEdge - start) * Clamp01(t);
    const glm::quat target = glm::slerp(startRotation, endRotation, Clamp01(t));
    engine::Transform& transform = piece->GetTransform();
    // The target follows t, while the piece closes only part of the gap each frame: turnRate 10
    // and dt 0.02 close a fifth of it.
    transform.SetPositionAndRotation(position, glm::slerp(transform.Rotation(), target, Clamp01(turnRate * dt)));
    co_await engine::NextFrame();
    if (!piece || !self || !next) co_return;
  } while (t < 1);

  // 4. Pass straight on into a chained belt whose own exit is open; otherwise stop in N.
  auto* nextBelt = dynamic_cast<ConveyorBeltCell*>(next.Get());
  // A belt entered from its side is not chained: the piece rides to its middle first and is
  // carried on from there.
  const bool chained = nextBelt && nextBelt->input == out;
  const bool blocked = nextBelt && !IsFreeForCarried(nextBelt->GetNeighbor(nextBelt->output));

  // 5. Second leg: into the middle of N.
  if (!chained || blocked) {
    const glm::vec3 from = piece->GetTransform().Position();
    const glm::vec3 to = next->Position();
    const float secondRate = size / std::max(moveDuration * glm::length(from - to), kMinDivisor);
    KillOccupant(*next, piece.Get(), out);
    t -= 1;  // keep the overshoot of the first leg
    do {
      const float dt = world.GetTime().deltaTime;
      t += dt * secondRate;
      engine::Transform& transform = piece->GetTransform();
      transform.SetPositionAndRotation(from + (to - from) * Clamp01(t),
                                       glm::slerp(transform.Rotation(), endRotation, Clamp01(turnRate * dt)));
      co_await engine::NextFrame();
      if (!piece || !self || !next) co_return;
    } while (t < 1);
  }

  // 6. Arrival in N.
  const glm::ivec2 arrived = next->Coords();
  // Handlers run before the piece becomes the occupant, so at this point it still has no cell.
  if (enterCellEvent) enterCellEvent->Raise(arrived);
  if (!piece || !next) co_return;  // a handler may have destroyed either
  // Needed again: a piece may have come during the second leg, and a chained ride skipped that leg
  // and its kill.
  KillOccupant(*next, piece.Get(), out);
  next->SetOccupant(piece.Get());
  if (auto* belt = dynamic_cast<ConveyorBeltCell*>(next.Get()))
    co_await belt->MoveAlong(piece.Get(), enterCellEvent);
  else
    piece->SetFacing(out);
}

}  // namespace game
