/*
 * Works out two sets of board marks each frame and redraws them only when they change. EnemyIntent
 * turns enemy move patterns into arrows while the player's army waits for a move; SideGlyphs asks
 * each living piece how it handles a bullet on its four sides and draws the answers. Both take a
 * snapshot in LateUpdate, compare it with the last one kept, and rebuild all their marks through
 * BoardMarks on a difference. Neither shows anything in a world without a main camera.
 */
#include "game/hud/BoardOverlays.h"

#include <algorithm>

#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/board/BulletHandlerPiece.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/pieces/MovementBehavior.h"
#include "game/pieces/SoldierPiece.h"
#include "game/turns/AIArmy.h"
#include "game/turns/CoreLoopManager.h"
#include "game/turns/PlayerArmy.h"

namespace game {
using namespace DirectionExtensions;

void EnemyIntent::Reflect(engine::ClassBuilder<EnemyIntent>& c) {
  c.Field("enemy", &EnemyIntent::enemy)
      .Field("player", &EnemyIntent::player)
      .Field("loop", &EnemyIntent::loop)
      .Field("arrowMaterial", &EnemyIntent::arrowMaterial)
      .Field("headHeight", &EnemyIntent::headHeight);
}

// Reads the level and changes no marks, so it can be called apart from LateUpdate. The result is
// empty when the enemy army or the loop is not set.
std::vector<EnemyIntent::Arrow> EnemyIntent::Arrows() const {
  std::vector<Arrow> out;
  const AIArmy* army = enemy.Get();
  const CoreLoopManager* turns = loop.Get();
  if (!army || !turns) return out;
  for (const auto& handle : army->pieces) {
    SoldierPiece* soldier = handle.Get();
    // Only living soldiers in the Normal state that have moves get an arrow; the rest are skipped,
    // so the result can be shorter than the army.
    if (!soldier || !soldier->IsAlive() || !soldier->HasMoves() || soldier->State() != SoldierState::Normal) continue;
    game::Cell* cell = soldier->Cell();
    MovementBehavior* movement = soldier->movement.Get();
    if (!cell || !movement) continue;
    const Direction move = soldier->GetMove(turns->CurrentTurn());
    const glm::vec3 from = cell->Position();
    const float size = cell->Size() > 0 ? cell->Size() : 1.0f;
    // Other pieces are ignored: the player's swipe moves them first.
    const game::Cell* next = movement->GetDestination(soldier, cell, move, true);
    // The arrow floats over the soldier's head, where no body hides it, and reaches over the
    // cell it enters; it stops short where the pattern walks into nothing.
    const glm::vec3 over(0, headHeight * size, 0);
    // With cell size 1 and the next cell one unit away, the arrow runs from 0.15 behind the centre
    // to 0.8 ahead of it. Without a next cell it ends 0.45 ahead, still inside the soldier's own
    // cell.
    const glm::vec3 to = next ? next->Position() - WorldDirection(move) * (0.2f * size) : from + WorldDirection(move) * (0.45f * size);
    out.push_back({from - WorldDirection(move) * (0.15f * size) + over, to + over});
  }
  return out;
}

namespace {
// Marks are for a world someone looks at: level copies (previews, searches) have no camera.
bool OverlaysSeen(engine::World& world) { return engine::Camera::Main(world) != nullptr; }
}  // namespace

// Two checks guard the redraw: first the inputs (soldiers, turn, showing), then the arrows worked
// out from them. New inputs that give the same arrows leave the marks untouched.
void EnemyIntent::LateUpdate() {
  const PlayerArmy* army = player.Get();
  const bool showing = army && army->WaitingForMove() && OverlaysSeen(GetWorld());
  seeing_.clear();
  if (const AIArmy* enemies = enemy.Get(); showing && enemies)
    for (const auto& handle : enemies->pieces) {
      const SoldierPiece* s = handle.Get();
      if (!s) continue;
      // The pointers are kept only to be compared, never followed, so an entry may outlive its
      // soldier. Anything new that Arrows comes to depend on must be added here, or the arrows
      // will go stale.
      seeing_.push_back({s, s->Cell(), s->movement.Get(), static_cast<int>(s->State()), s->IsAlive(), s->HasMoves()});
    }
  const CoreLoopManager* turns = loop.Get();
  const int turn = turns ? turns->CurrentTurn() : -1;
  // seenOnce_ lets the first frame through even if its snapshot equals the default values.
  if (seenOnce_ && showing == seenShowing_ && turn == seenTurn_ && seeing_ == seen_) return;
  // Swapping keeps both buffers' storage for reuse; seeing_ now holds the old snapshot and is
  // cleared next frame.
  std::swap(seen_, seeing_);
  seenShowing_ = showing;
  seenTurn_ = turn;
  seenOnce_ = true;
  std::vector<Arrow> arrows;
  // When not showing, the list stays empty, and the redraw below then hides whatever was drawn.
  if (showing) arrows = Arrows();
  if (arrows == shown_) return;
  shown_ = std::move(arrows);
  marks_.Begin();
  for (const Arrow& a : shown_) marks_.Arrow(GetObject(), a.from, a.to, 0.11f, arrowMaterial);
  marks_.End();
}

// --- side glyphs ------------------------------------------------------------------------------

void SideGlyphs::Reflect(engine::ClassBuilder<SideGlyphs>& c) {
  c.Field("board", &SideGlyphs::board)
      .Field("show", &SideGlyphs::show)
      .Field("glyphMaterial", &SideGlyphs::glyphMaterial)
      .Field("underlayMaterial", &SideGlyphs::underlayMaterial);
}

// For the N side the bullet is taken to travel S. The false argument asks for the rule alone,
// which matters because LateUpdate asks again every frame while the glyphs are on.
BulletHandleMode SideGlyphs::ModeOnSide(BulletHandlerPiece& piece, Direction side) {
  // A bullet reaching the side that faces `side` travels the opposite way; asked without reaction.
  Direction travel = Opposite(side);
  return piece.HandleBullet(travel, false).handleMode;
}

bool SideGlyphs::Seen::operator==(const Seen& o) const {
  return piece == o.piece && at == o.at && height == o.height && std::equal(modes, modes + 4, o.modes);
}

// The snapshot stays empty when the switch is off, the board is not set or no camera looks on.
// Draw then gets an empty list and hides the old glyphs.
void SideGlyphs::LateUpdate() {
  std::vector<Seen> seen;
  const Chessboard* chessboard = board.Get();
  if (show && show->Value() && chessboard && OverlaysSeen(GetWorld())) {
    for (const auto& handle : chessboard->Cells()) {
      const game::Cell* cell = handle.Get();
      auto* piece = cell ? dynamic_cast<BulletHandlerPiece*>(cell->Occupant()) : nullptr;
      if (!piece || !piece->IsAlive()) continue;
      Seen s{piece, cell->Coords(), {}, 0};
      // Soldiers leave their cell's edges free; obstacles fill theirs, so their marks sit on top.
      if (!piece->MovesByItself()) {
        std::vector<engine::Renderer*> renderers;
        piece->GetObject().GetComponentsInChildren(renderers);
        engine::Bounds box;
        for (const engine::Renderer* r : renderers) box.Encapsulate(r->WorldBounds());
        // The marks' height is the top of the joined renderer bounds above the cell, never below
        // zero. A piece with no bounds keeps height 0.
        if (!box.IsEmpty()) s.height = std::max(0.0f, box.max.y - cell->Position().y);
      }
      for (int d = 0; d < 4; ++d) s.modes[d] = ModeOnSide(*piece, static_cast<Direction>(d));
      seen.push_back(s);
    }
  }
  if (seen == shown_ && visible_ == !seen.empty()) return;
  shown_ = std::move(seen);
  visible_ = !shown_.empty();
  Draw(shown_);
}

// Rebuilds the glyphs for the whole list. A non-empty list implies a board, since LateUpdate
// gathers entries only from one; that is why the loop uses chessboard without a test.
void SideGlyphs::Draw(const std::vector<Seen>& seen) {
  engine::Object& holder = GetObject();
  marks_.Begin();
  const Chessboard* chessboard = board.Get();
  const float size = chessboard && chessboard->CellSize() > 0 ? chessboard->CellSize() : 1.0f;
  for (const Seen& s : seen) {
    const glm::vec3 centre = chessboard->GetPositionFromCoords(s.at) + glm::vec3(0, s.height, 0);
    for (int d = 0; d < 4; ++d) {
      const Direction side = static_cast<Direction>(d);
      // u points out through the side and v runs along it, both already scaled to the cell. The
      // offsets below are therefore fractions of a cell, and e lies 0.41 of a cell out from the
      // centre.
      const glm::vec3 u = WorldDirection(side) * size;
      const glm::vec3 v = WorldDirection(NextClockwise(side)) * size;
      const glm::vec3 e = centre + u * 0.41f;
      // Each glyph is drawn twice: a dark wider underlay, then the light mark a hair above it.
      for (int layer = 0; layer < 2; ++layer) {
        engine::Material* m = layer == 0 ? underlayMaterial : glyphMaterial;
        const float w = layer == 0 ? 0.075f : 0.04f;
        const glm::vec3 up(0, static_cast<float>(layer) * 0.005f, 0);
        switch (s.modes[d]) {
          case BulletHandleMode::TakeHit:
            // Two crossing diagonals centred on e. With both layers, a piece that takes hits on
            // all four sides uses 16 bars.
            marks_.Bar(holder, e - (u + v) * 0.07f + up, e + (u + v) * 0.07f + up, w, m);
            marks_.Bar(holder, e - (u - v) * 0.07f + up, e + (u - v) * 0.07f + up, w, m);
            break;
          case BulletHandleMode::Block:
            marks_.Bar(holder, e - v * 0.22f + up, e + v * 0.22f + up, w, m);
            break;
          case BulletHandleMode::DeflectBack:
            // Both arms meet at a tip 0.1 of a cell inward from e, so the chevron opens outward.
            marks_.Bar(holder, e - v * 0.13f + up, e - u * 0.1f + up, w, m);
            marks_.Bar(holder, e + v * 0.13f + up, e - u * 0.1f + up, w, m);
            break;
          case BulletHandleMode::DeflectClockwise:
          case BulletHandleMode::DeflectCounterclockwise: {
            // The mirror's line lies across the sum of the way back out and the way it turns to.
            const Direction out = s.modes[d] == BulletHandleMode::DeflectClockwise ? NextClockwise(Opposite(side))
                                                                                 : PrevClockwise(Opposite(side));
            // Side and out are a quarter turn apart, so their sum is never zero and can be
            // normalized. On the N side a clockwise turn sends a bullet travelling S out to W: n
            // points northwest and the mirror runs northeast to southwest.
            const glm::vec3 n = glm::normalize(WorldDirection(side) + WorldDirection(out));
            const glm::vec3 line(n.z, 0, -n.x);
            const glm::vec3 c = centre + u * 0.33f;
            // Unlike u and v, line has unit length, so the cell size is multiplied in here.
            marks_.Bar(holder, c - line * (0.14f * size) + up, c + line * (0.14f * size) + up, w, m);
            break;
          }
          case BulletHandleMode::Ignore:
            marks_.Dot(holder, e - v * 0.1f + up, w * 1.4f, m);
            marks_.Dot(holder, e + v * 0.1f + up, w * 1.4f, m);
            break;
        }
      }
    }
  }
  marks_.End();
}

}  // namespace game
