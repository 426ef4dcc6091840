#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/board/BulletHandleMode.h"
#include "game/board/Direction.h"
#include "game/hud/BoardMarks.h"

namespace engine {
class Material;
}

namespace game {

class AIArmy;
class BulletHandlerPiece;
class Chessboard;
class CoreLoopManager;
class PlayerArmy;

// While the player chooses a swipe, an arrow on each enemy soldier points at the cell its move
// pattern takes it to this turn (a short stub where the pattern walks it into nothing).
class EnemyIntent : public engine::Component {
 public:
  engine::Handle<AIArmy> enemy;
  engine::Handle<PlayerArmy> player;
  engine::Handle<CoreLoopManager> loop;
  engine::Material* arrowMaterial = nullptr;
  float headHeight = 1.35f;  // cells above the board, just over a soldier's helmet

  static void Reflect(engine::ClassBuilder<EnemyIntent>& c);

  // One arrow per enemy that moves this turn, over its head towards the cell it enters.
  struct Arrow {
    glm::vec3 from{0}, to{0};
    bool operator==(const Arrow&) const = default;
  };
  std::vector<Arrow> Arrows() const;
  size_t Shown() const { return shown_.size(); }

 protected:
  void LateUpdate() override;

 private:
  // What the arrows are worked out from, per enemy: while it stays, so do they, and a frame of
  // the wait asks the move patterns nothing.
  struct Seen {
    const void* soldier = nullptr;
    const void* cell = nullptr;
    const void* movement = nullptr;
    int state = 0;
    bool alive = false, moves = false;
    bool operator==(const Seen&) const = default;
  };
  BoardMarks marks_{"Intent"};
  std::vector<Arrow> shown_;
  std::vector<Seen> seen_, seeing_;
  int seenTurn_ = -1;
  bool seenShowing_ = false, seenOnce_ = false;
};

// A small mark on every side of every piece saying what a bullet arriving there does, shown
// while the shared switch reads true: a cross where it takes the hit, a bar where it blocks, a
// chevron where it goes back, a slanted mirror where it turns, two dots where it passes.
class SideGlyphs : public engine::Component {
 public:
  engine::Handle<Chessboard> board;
  engine::Variable<bool>* show = nullptr;
  engine::Material* glyphMaterial = nullptr;
  engine::Material* underlayMaterial = nullptr;

  static void Reflect(engine::ClassBuilder<SideGlyphs>& c);

  // The rule a bullet meets on the side of piece that faces side (a world direction).
  static BulletHandleMode ModeOnSide(BulletHandlerPiece& piece, Direction side);
  size_t MarksShown() const { return marks_.Used(); }
  engine::Object* Marks() const { return marks_.Holder(); }

 protected:
  void LateUpdate() override;

 private:
  struct Seen {
    const BulletHandlerPiece* piece;
    glm::ivec2 at;
    BulletHandleMode modes[4];
    float height;  // of the marks above the cell
    bool operator==(const Seen& o) const;
  };
  void Draw(const std::vector<Seen>& seen);

  BoardMarks marks_{"Glyphs"};
  std::vector<Seen> shown_;
  bool visible_ = false;
};

}  // namespace game
