#pragma once
#include <glm/glm.hpp>

#include "game/board/BulletHandleMode.h"
#include "game/board/ChessboardPiece.h"

namespace game {

// The side of a piece a bullet arrives on, relative to the way the piece faces.
enum class BulletSide { Front, Back, Left, Right, None };

// World units from the cell centre at which a bullet arriving on each side stops or turns.
struct SideOffsets {
  float front = 0;
  float back = 0;
  float left = 0;
  float right = 0;

  float For(BulletSide side) const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("front", &SideOffsets::front)
        .Field("back", &SideOffsets::back)
        .Field("left", &SideOffsets::left)
        .Field("right", &SideOffsets::right);
  }
};

struct BulletHandleResult {
  bool explode = false;  // the bullet ends at this piece
  BulletHandleMode handleMode = BulletHandleMode::Ignore;
};

// A piece that bullets meet. Each side has a rule for bullets arriving on it.
class BulletHandlerPiece : public ChessboardPiece {
 public:
  BulletHandleMode frontBulletHandle = BulletHandleMode::TakeHit;
  BulletHandleMode backBulletHandle = BulletHandleMode::TakeHit;
  BulletHandleMode leftBulletHandle = BulletHandleMode::TakeHit;
  BulletHandleMode rightBulletHandle = BulletHandleMode::TakeHit;
  SideOffsets hitOffsets;

  static void Reflect(engine::ClassBuilder<BulletHandlerPiece>& c);

  // Front when the bullet comes at the face, back when it travels the way the piece faces, left
  // when it comes from the piece's left; None for a value outside the four directions.
  static BulletSide SideOfArrival(Direction facing, Direction travel);

  // What happens to a bullet arriving while travelling in direction; direction becomes the
  // bullet's new travel direction. With callback, the piece reacts (OnBulletInteraction) with
  // the arrival direction.
  BulletHandleResult HandleBullet(Direction& direction, bool callback);
  // Where a bullet travelling in direction stops or turns: on the arrival side, that side's
  // offset from the centre of the piece's cell.
  glm::vec3 GetDestination(Direction direction) const;

  const SideOffsets& HitOffsets() const { return hitOffsets; }
  bool IgnoreAllBullets() const { return ignoreAllBullets_; }
  // While set, every bullet passes and no reaction runs.
  void SetIgnoreAllBullets(bool value) { ignoreAllBullets_ = value; }
  // Set by a subclass while its reaction to a bullet still plays; shooters wait for it.
  bool InteractingWithBullet() const { return interactingWithBullet_; }

  virtual void OnBulletInteraction(Direction d, BulletHandleMode mode);
  virtual bool IsAlive() const { return true; }

 protected:
  void CopyRunningState(const engine::Component& original, const engine::CloneContext& context) override;
  void SetInteractingWithBullet(bool value) { interactingWithBullet_ = value; }

 private:
  BulletHandleMode ModeFor(BulletSide side) const;

  bool ignoreAllBullets_ = false;
  bool interactingWithBullet_ = false;
};

}  // namespace game
