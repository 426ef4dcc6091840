#pragma once
#include "engine/reflect/ResponseList.h"
#include "game/pieces/PieceBehavior.h"

namespace game {

// How a soldier shoots. The base sees no enemy; kinds that fire along the board say otherwise.
class ShootingBehavior : public PieceBehavior {
 public:
  // Seconds from the start of the behaviour to the shot (for turrets, the aiming time).
  Vorlund::VL_FloatReference shootDelay{0.65f};
  engine::ResponseList<> onFire;  // when the shot leaves

  static void Reflect(engine::ClassBuilder<ShootingBehavior>& c);

  engine::ResponseList<>& OnFire() { return onFire; }
  // Whether a shot along direction would hit an enemy; distance is the cells travelled.
  virtual bool EnemyInSight(Direction direction, SoldierPiece* piece, int& distance);
};

}  // namespace game
