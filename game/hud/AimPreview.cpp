/*
 * Plays a swipe on a copy of the level and draws what came of it as marks on the real board.
 * PreviewSwipe runs the copy while a hook component samples the tracer, which gathers soldier
 * paths, bullet lines and hits into a SwipePreview. Each frame AimPreview turns the finger's
 * position into a direction and redraws when that changes. The previews come through For, which
 * replays a swipe only when none is cached for the present move count.
 */
#include "game/hud/AimPreview.h"

#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "framework/utility/VL_InputHelper.h"
#include "game/board/BulletHandlerPiece.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/board/Faction.h"
#include "game/pieces/DefaultShooting.h"
#include "game/pieces/SoldierPiece.h"
#include "game/turns/CoreLoopManager.h"
#include "game/turns/PlayerArmy.h"

namespace game {
namespace {

// Follows the player's soldiers and their shots frame by frame on a copy, until the turn
// passes to another side.
class SwipeTracer {
 public:
  // Must run before the swipe is played: it records each soldier's starting cell and each live
  // target's health and cell, the baseline Finish compares with.
  SwipeTracer(LevelCopy& copy, SwipePreview& out) : copy_(copy), out_(out) {
    PlayerArmy* army = copy.Army();
    for (auto& handle : army->pieces)
      if (SoldierPiece* s = handle.Get()) {
        Track t;
        t.soldier = s;
        if (s->Cell()) t.path.push_back(s->Cell()->Position());
        tracks_.push_back(std::move(t));
      }
    if (const Chessboard* board = copy.BoardComponent())
      for (auto& cell : board->Cells())
        if (auto* piece = cell ? dynamic_cast<BulletHandlerPiece*>(cell->Occupant()) : nullptr; piece && piece->IsAlive()) {
          auto* soldier = dynamic_cast<SoldierPiece*>(piece);
          targets_.push_back({piece, soldier ? soldier->CurrentHealth() : 0, cell->Position()});
        }
    if (CoreLoopManager* loop = copy.Loop(); loop && loop->onTurnChangeEvent) {
      turnChange_ = loop->onTurnChangeEvent;
      // Ending here keeps the next side's moves and shots out of the preview: done_ makes later
      // samples return at once.
      turnChange_->RegisterNoPayload(this, this, [this] { Finish(); });
    }
  }
  ~SwipeTracer() {
    if (turnChange_) turnChange_->UnregisterAllOf(this);
  }

  // Called after each frame of the copy while the player's phase runs.
  void Sample() {
    if (done_) return;
    for (Track& t : tracks_) {
      SoldierPiece* s = t.soldier.Get();
      if (!s) continue;
      // A point is added only when the cell differs from the last one, so standing on a cell for
      // ten frames leaves one point.
      if (s->Cell() && (t.path.empty() || s->Cell()->Position() != t.path.back())) t.path.push_back(s->Cell()->Position());
      auto* gun = dynamic_cast<DefaultShooting*>(s->Shooting());
      if (!gun) continue;
      if (gun->Flying()) {
        const glm::vec3 p = gun->BulletPosition();
        // A shot's line holds its start, a point per change of direction and its end: one fired
        // east and deflected north once gives three points, the middle one being the last position
        // sampled before the turn.
        if (!t.flying) {
          t.line.assign(1, p);
          t.direction = gun->BulletDirection();
        } else if (gun->BulletDirection() != t.direction) {
          t.line.push_back(t.last);  // where it turned, as near as a frame tells
          t.direction = gun->BulletDirection();
        }
        t.last = p;
        t.flying = true;
      } else if (t.flying) {
        t.line.push_back(t.last);
        t.flying = false;
        if (t.line.size() >= 2) out_.bulletLines.push_back(t.line);
      }
    }
  }

  void Finish() {
    if (done_) return;
    // Has to come before done_ is set, or Sample would return without recording this last frame.
    Sample();
    done_ = true;
    for (Track& t : tracks_) {
      if (t.flying && !t.line.empty()) {
        t.line.push_back(t.last);
        out_.bulletLines.push_back(t.line);
      }
      if (t.path.size() >= 2) out_.soldierPaths.push_back(t.path);
    }
    for (const Target& target : targets_) {
      BulletHandlerPiece* piece = target.piece.Get();
      auto* soldier = dynamic_cast<SoldierPiece*>(piece);
      // An empty handle means the piece is gone, which counts as a hit; a soldier who lives on
      // counts when health fell, from 3 to 2 say. The mark goes to the cell held before the swipe,
      // even if the piece has moved.
      const bool hurt = !piece || !piece->IsAlive() || (soldier && soldier->CurrentHealth() < target.health);
      if (hurt) out_.hits.push_back(target.at);
    }
  }

 private:
  struct Track {
    engine::Handle<SoldierPiece> soldier;
    std::vector<glm::vec3> path;
    std::vector<glm::vec3> line;
    glm::vec3 last{0};
    Direction direction = Direction::N;
    bool flying = false;
  };
  struct Target {
    engine::Handle<BulletHandlerPiece> piece;
    int health;
    glm::vec3 at;
  };
  LevelCopy& copy_;
  SwipePreview& out_;
  std::vector<Track> tracks_;
  std::vector<Target> targets_;
  engine::EventChannel<Faction*>* turnChange_ = nullptr;
  bool done_ = false;
};

// Samples the tracer after every frame of the copy's world.
class SwipeTracerHook : public engine::Component {
 public:
  SwipeTracer* tracer = nullptr;

 protected:
  void LateUpdate() override {
    if (tracer) tracer->Sample();
  }
};

}  // namespace

bool PreviewSwipe(const engine::Object& levelRoot, Direction d, SwipePreview& out, std::string* error) {
  out = SwipePreview{};
  std::unique_ptr<LevelCopy> copy = LevelCopy::Of(levelRoot, error);
  if (!copy) return false;
  bool played = false;
  {
    SwipeTracer tracer(*copy, out);
    auto* hook = copy->Root().AddComponent<SwipeTracerHook>();
    hook->tracer = &tracer;
    played = copy->Swipe(d, error);
    tracer.Finish();  // a turn that decides the level passes to no other side
    // The hook stays in the copy after the tracer's scope ends, so its pointer is cleared first.
    hook->tracer = nullptr;
  }
  out.board = copy->Board();
  out.outcome = copy->Outcome();
  return played;
}

void AimPreview::Reflect(engine::ClassBuilder<AimPreview>& c) {
  c.Field("player", &AimPreview::player)
      .Field("level", &AimPreview::level)
      .Field("pathMaterial", &AimPreview::pathMaterial)
      .Field("bulletMaterial", &AimPreview::bulletMaterial)
      .Field("hitMaterial", &AimPreview::hitMaterial);
}

// The returned pointer leads into the cache and holds until a call sees a different move count,
// which drops the cached entries. Null means no move is being awaited or the wiring is incomplete.
const SwipePreview* AimPreview::For(Direction d) {
  const PlayerArmy* army = player.Get();
  const engine::Object* root = level.Get();
  if (!army || !root || !army->WaitingForMove()) return nullptr;
  const int moves = army->playerMoves ? army->playerMoves->Value() : 0;
  if (moves != cachedMoves_) {
    for (auto& entry : cache_) entry.reset();
    cachedMoves_ = moves;
  }
  auto& entry = cache_[static_cast<size_t>(d)];
  if (!entry) {
    SwipePreview preview;
    std::string error;
    // A failure is cached too, as an empty preview, so later calls for the same move do not replay
    // it.
    if (!PreviewSwipe(*root, d, preview, &error)) preview = SwipePreview{};  // shown as nothing
    entry = std::move(preview);
  }
  return &*entry;
}

std::optional<Direction> AimPreview::DragDirection() const {
  const PlayerArmy* army = player.Get();
  engine::World& world = GetWorld();
  if (!army || !army->WaitingForMove() || !army->Dragging()) return std::nullopt;
  engine::Touch touch;
  bool overUI = false;
  engine::Camera* camera = engine::Camera::Main(world);
  if (!camera || !Vorlund::VL_InputHelper::GetTouch(world, touch, overUI) || touch.phase == engine::TouchPhase::Ended)
    return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay(touch.position);
  if (ray.direction.y == 0.0f) return std::nullopt;
  // Distance along the ray to the plane y = 0: from height 10 with direction.y -0.5 it is 20. A
  // level ray never meets the plane and was turned away above.
  const glm::vec3 p = ray.GetPoint(-ray.origin.y / ray.direction.y);
  Direction d = Direction::N;
  if (!PlayerArmy::SwipeMove(p - army->DragStart(), d)) return std::nullopt;
  return d;
}

void AimPreview::LateUpdate() { Show(DragDirection()); }

void AimPreview::Show(std::optional<Direction> d) {
  if (d == shown_) return;
  shown_ = d;
  marks_.Begin();
  if (d)
    if (const SwipePreview* preview = For(*d)) {
      engine::Object& owner = GetObject();
      for (const auto& path : preview->soldierPaths) {
        // The loop stops short of the last step, which the arrow draws: three cells give one bar
        // and one arrow. Indexing size() - 2 relies on stored paths having at least two points.
        for (size_t i = 1; i + 1 < path.size(); ++i) marks_.Bar(owner, path[i - 1], path[i], 0.1f, pathMaterial);
        marks_.Arrow(owner, path[path.size() - 2], path.back(), 0.1f, pathMaterial);
        marks_.Dot(owner, path.back(), 0.3f, pathMaterial);
      }
      for (const auto& line : preview->bulletLines)
        for (size_t i = 1; i < line.size(); ++i) {
          // Lines are drawn on the board, under the bullet's flight height.
          glm::vec3 a = line[i - 1], b = line[i];
          a.y = b.y = 0;
          marks_.Bar(owner, a, b, 0.09f, bulletMaterial);
        }
      for (const glm::vec3& hit : preview->hits) {
        // Two diagonals make a cross 0.6 wide, centred on the hit.
        marks_.Bar(owner, hit + glm::vec3(-0.3f, 0, -0.3f), hit + glm::vec3(0.3f, 0, 0.3f), 0.1f, hitMaterial);
        marks_.Bar(owner, hit + glm::vec3(-0.3f, 0, 0.3f), hit + glm::vec3(0.3f, 0, -0.3f), 0.1f, hitMaterial);
      }
    }
  marks_.End();
}

}  // namespace game
