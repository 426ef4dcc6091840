/*
 * Slides a wall block along its rail one step at a time and lays the rail pieces under it. Bullet
 * hits and the two authoring switches end in Push, which sets forward_ and, when no slide is under
 * way, starts BulletInteractionBehavior. For each step that routine enters a cell, builds a
 * Segment and awaits Slide, which reads forward_ afresh every frame, so a push reverses a moving
 * block without a second routine. currentStep_ and t together give the block's place: t rises from
 * 0 to 1 going forward and falls from 1 to 0 going back. InteractingWithBullet marks a slide under
 * way.
 */
#include "game/pieces/RailWall.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/board/ConveyorBeltCell.h"
#include "game/board/IKillablePiece.h"
#include "game/pieces/DefaultShooting.h"
#include "engine/reflect/LoadContext.h"

namespace game {

using namespace DirectionExtensions;

namespace {
// A quarter arc of radius half a cell is pi/4 of a cell long.
constexpr float kQuarterArc = 0.7853982f;
// A push counts when it runs along the block's axis within about 45 degrees.
constexpr float kAxisAlignment = 0.7f;
}  // namespace

// forward_ and currentStep_ are not fields here; CopyRunningState carries them to a copy.
void RailWall::Reflect(engine::ClassBuilder<RailWall>& c) {
  c.Field("wall", &RailWall::wall)
      .Field("wheels", &RailWall::wheels)
      .Field("wheelsRotationSpeed", &RailWall::wheelsRotationSpeed)
      .Field("dustFx", &RailWall::dustFx)
      .Field("straightRailPrefab", &RailWall::straightRailPrefab)
      .Field("leftRailPrefab", &RailWall::leftRailPrefab)
      .Field("rightRailPrefab", &RailWall::rightRailPrefab)
      .Field("unitTravelTime", &RailWall::unitTravelTime)
      .Field("path", &RailWall::path)
      .Field("rails", &RailWall::rails)
      .Field("MOVE_FORWARD", &RailWall::MOVE_FORWARD)
      .Field("MOVE_BACKWARD", &RailWall::MOVE_BACKWARD)
      .Method("GenerateRail", &RailWall::GenerateRail);
}

// With a path of 3 steps, step 3 is the end after a push forward and step 0 after a push back. An
// empty path is at its end for either push, so no slide starts on it.
bool RailWall::IsEnd() const {
  const auto last = static_cast<int32_t>(path.size());
  if (forward_ > 0) return currentStep_ == last;
  if (forward_ < 0) return currentStep_ == 0;
  return false;
}

// The shooters are gathered once, so a DefaultShooting created later is not in the list KillOnCell
// goes through.
void RailWall::Start() {
  shootingBehaviors_.clear();
  if (engine::Scene* scene = GetObject().GetScene()) {
    std::vector<DefaultShooting*> found;
    for (size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->GetComponentsInChildren(found, true);
    for (DefaultShooting* s : found) shootingBehaviors_.emplace_back(s);
  }
  GenerateRail();
}

void RailWall::Update() {
  if (MOVE_FORWARD) {
    // Cleared before the push, so one setting gives one push. With both switches set, the backward
    // push comes second and decides the direction.
    MOVE_FORWARD = false;
    Push(+1);
  }
  if (MOVE_BACKWARD) {
    MOVE_BACKWARD = false;
    Push(-1);
  }
}

// The slide clears InteractingWithBullet when it runs off an end of the rail. If deactivation left
// the flag set, Push would never start another slide.
void RailWall::OnDisable() {
  BulletHandlerPiece::OnDisable();
  // Disabling the component alone lets the slide run on; deactivation stops it.
  if (!GetObject().ActiveInHierarchy()) SetInteractingWithBullet(false);
}

void RailWall::OnBulletInteraction(Direction d, BulletHandleMode) {
  const engine::Object* block = wall.Get();
  // The axis is read from the block as it stands now, so it turns with the block at corners.
  // Midway round one the product with either rail direction is about 0.707, just above the limit,
  // and both still push; a hit square across the axis gives 0.
  const glm::vec3 axis = block ? block->GetTransform().Forward() : GetTransform().Forward();
  const float a = glm::dot(WorldDirection(d), axis);
  if (std::abs(a) > kAxisAlignment) Push(a > 0 ? +1 : -1);
}

void RailWall::Push(int32_t direction) {
  forward_ = direction;
  // A slide under way follows the new direction by itself.
  if (!InteractingWithBullet() && IsActiveAndEnabled()) StartRoutine(BulletInteractionBehavior());
}

// Without a board the occupant is still killed, but bullets cannot be matched to the cell and are
// left alone.
void RailWall::KillOnCell(game::Cell* target, Direction d) {
  if (!target) return;
  if (auto* killable = dynamic_cast<IKillablePiece*>(target->Occupant())) killable->Kill(d);
  const game::Chessboard* board = target->Chessboard();
  if (!board) return;
  for (const engine::Handle<DefaultShooting>& handle : shootingBehaviors_) {
    DefaultShooting* shooter = handle.Get();
    if (!shooter || !shooter->Flying()) continue;
    if (board->GetCoordsFromPosition(shooter->BulletPosition()) != target->Coords()) continue;
    shooter->ExplodeBullet();
    // The bullet's push may turn forward_ round while EnterNextCell is still running. That is
    // harmless to the step in hand, as EnterNextCell has already worked out its direction and
    // coords.
    OnBulletInteraction(shooter->BulletDirection(), BulletHandleMode::Block);
  }
}

void RailWall::GenerateRail() {
  // Returning before the old rails are destroyed keeps them when there is nothing to lay. The test
  // for an empty path also protects last - 1 below from wrapping round.
  if (path.empty() || !straightRailPrefab || !leftRailPrefab || !rightRailPrefab) return;
  engine::World& world = GetObject().GetWorld();
  const bool running = GetObject().GetScene() != nullptr;
  for (const engine::Handle<engine::Object>& rail : rails) {
    if (engine::Object* o = rail.Get()) {
      if (running)
        world.Destroy(o);
      else
        world.DestroyImmediate(o);
    }
  }
  rails.clear();
  const size_t last = path.size();
  // A piece being destroyed at the end of the frame must not be taken for a new one.
  rails.reserve(last + 1);
  const game::Chessboard* board = Chessboard();
  glm::ivec2 c = Cell() ? Cell()->Coords() : glm::ivec2(0);
  for (size_t i = 0; i <= last; ++i) {
    const engine::Template* prefab = straightRailPrefab;
    // A path of L steps touches L + 1 cells. The last cell has no step of its own and takes the
    // direction of the step that led to it.
    const Direction along = path[std::min(i, last - 1)];
    // The two end cells stay straight, since a corner needs both a step in and a step out.
    if (i > 0 && i < last) {
      if (path[i] == NextClockwise(path[i - 1]))
        prefab = rightRailPrefab;
      else if (path[i] == PrevClockwise(path[i - 1]))
        prefab = leftRailPrefab;
    }
    const glm::vec3 position = board ? board->GetPositionFromCoords(c) : glm::vec3(0);
    rails.emplace_back(world.Instantiate(*prefab, position, Rotation(along), &GetObject()));
    c += CoordVector(along);
  }
}

void RailWall::PlayDust() {
  for (const engine::Handle<engine::ParticleSystem>& fx : dustFx)
    if (engine::ParticleSystem* p = fx.Get()) p->Play();
}

RailWall::Segment RailWall::SegmentAt(int32_t s, const glm::vec3& centreOfCell, float halfCell) const {
  // Step s runs over the cell reached after s steps: half cells at the two ends of the rail
  // (crossed at twice the pace), a quarter arc round a corner, else the cell's length.
  const auto last = static_cast<int32_t>(path.size());
  auto along = [this](int32_t i) { return path[static_cast<size_t>(i)]; };
  const glm::vec3& P = centreOfCell;
  Segment g;
  if (s == 0) {
    g.from = P;
    g.fromRailEnd = true;
  } else if (s == last || along(s - 1) == along(s)) {
    g.from = P - halfCell * WorldDirection(along(s == last ? last - 1 : s));
  } else {
    g.from = P - halfCell * WorldDirection(along(s - 1));
    g.startRotation = Rotation(along(s - 1));
    g.endRotation = Rotation(along(s));
    g.curved = true;
  }
  if (s == last) {
    g.to = P;
    g.toRailEnd = true;
  } else {
    g.to = P + halfCell * WorldDirection(along(s));
  }
  // The pivot is the inner corner of the cell, half a cell from both ends of the arc. With P at 0,
  // half a cell 0.5, coming in along +x and leaving along +z, from is (-0.5, 0), to is (0, 0.5)
  // and the pivot is (-0.5, 0.5).
  if (g.curved) g.pivot = g.from + halfCell * WorldDirection(along(s));
  return g;
}

// With 0.8 s per cell cellPace is 1.25: a rail end runs at 2.5 and takes 0.4 s, a corner at about
// 1.59 and takes about 0.63 s, so the block keeps the same speed along the rail.
float RailWall::Segment::Pace(float cellPace) const {
  float k = cellPace;
  if (fromRailEnd)
    k *= 2;
  else if (curved)
    k /= kQuarterArc;
  if (toRailEnd) k *= 2;
  return k;
}

void RailWall::EnterNextCell(int32_t s, glm::ivec2& coords) {
  const auto last = static_cast<int32_t>(path.size());
  // Going forward at step 0, or back at the last step, the block already stands on that cell and
  // enters nothing.
  if (!((forward_ > 0 && s > 0) || (forward_ < 0 && s < last))) return;
  if (game::Cell* own = Cell(); own && own->Occupant() == this) own->ClearOccupant();
  // With 2 steps, reaching step 1 going forward follows path[0]; reaching it going back undoes
  // path[1].
  const Direction d = forward_ > 0 ? path[static_cast<size_t>(s - 1)] : Opposite(path[static_cast<size_t>(s)]);
  coords += CoordVector(d);
  const game::Chessboard* board = Chessboard();
  if (game::Cell* entered = board ? board->GetCell(coords) : nullptr) {
    // The kill must come before SetOccupant, or the block would find itself as the occupant.
    KillOnCell(entered, d);
    entered->SetOccupant(this);
  }
}

engine::Routine RailWall::Slide(const Segment& segment, float& t, float pace) {
  // A t already outside the range on entry skips the loop. After a long frame the caller thus runs
  // through several steps at once, still entering each cell.
  while (t >= 0 && t <= 1) {
    if (engine::Object* block = wall.Get()) {
      engine::Transform& transform = block->GetTransform();
      if (segment.curved) {
        transform.SetPosition(segment.pivot + SlerpVectorUnclamped(segment.from - segment.pivot, segment.to - segment.pivot, t));
        transform.SetRotation(glm::slerp(segment.startRotation, segment.endRotation, t));
      } else {
        transform.SetPosition(glm::mix(segment.from, segment.to, t));
      }
    }
    const float dt = GetWorld().GetTime().deltaTime;
    if (engine::Object* w = wheels.Get()) {
      const float degrees = wheelsRotationSpeed * dt * (forward_ < 0 ? -1.0f : 1.0f);
      engine::Transform& transform = w->GetTransform();
      transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
    }
    co_await engine::NextFrame();
    // t is left past the end of the range on purpose, as the caller carries the excess into the
    // next step.
    t += GetWorld().GetTime().deltaTime * pace * static_cast<float>(forward_);
  }
}

engine::Routine RailWall::BulletInteractionBehavior() {
  const auto last = static_cast<int32_t>(path.size());
  glm::ivec2 coords = Cell() ? Cell()->Coords() : glm::ivec2(0);
  // A push towards the end the block already rests at stops here, before the flag is set, so
  // nobody waits for it.
  if (IsEnd()) co_return;
  SetInteractingWithBullet(true);
  const game::Chessboard* board = Chessboard();
  const float h = (board ? board->CellSize() : 1.0f) * 0.5f;
  float t = forward_ > 0 ? 0.0f : 1.0f;
  while (true) {
    if (currentStep_ < 0 || currentStep_ > last) {
      PlayDust();
      SetInteractingWithBullet(false);
      // The step has run one past the rail, to -1 or last + 1. Clamping it lets IsEnd recognise
      // the resting place at the next push.
      currentStep_ = std::clamp(currentStep_, 0, last);
      co_return;
    }
    const int32_t s = currentStep_;
    const float travel = unitTravelTime.Value();
    EnterNextCell(s, coords);
    const glm::vec3 P = Cell() ? Cell()->Position() : (board ? board->GetPositionFromCoords(coords) : glm::vec3(0));
    const Segment segment = SegmentAt(s, P, h);
    const float pace = segment.Pace(travel > 0 ? 1.0f / travel : 1000.0f);
    // Slide takes segment and t by reference. Both live in this routine's frame, which outlasts
    // the slide because it is awaited here.
    engine::Routine slide = Slide(segment, t, pace);
    co_await slide;

    // Slide leaves without drawing the position past the range, so the block stops slightly short.
    // The exact rotation is set here, or the exact position at a rail end.
    if (segment.curved) {
      const bool back = forward_ < 0;
      if (engine::Object* block = wall.Get())
        block->GetTransform().SetRotation(back ? segment.startRotation : segment.endRotation);
      facing = back ? path[static_cast<size_t>(s - 1)] : path[static_cast<size_t>(s)];
    } else if (IsEnd()) {
      if (engine::Object* block = wall.Get()) block->GetTransform().SetPosition(forward_ < 0 ? segment.from : segment.to);
    }
    // Going forward, 1.05 becomes 0.05 of the next step; going back, -0.05 becomes 0.95 of the
    // previous one. No travel is lost between steps.
    t -= static_cast<float>(forward_);
    currentStep_ += forward_;
  }
}

void RailWall::CopyRunningState(const engine::Component& original, const engine::CloneContext& context) {
  BulletHandlerPiece::CopyRunningState(original, context);
  const auto& from = static_cast<const RailWall&>(original);
  forward_ = from.forward_;
  currentStep_ = from.currentStep_;
}

}  // namespace game
