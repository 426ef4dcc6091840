/*
 * Gives shooting behaviours their shared reflected fields and a default sight check that reports
 * no enemy at distance 0.
 */
#include "game/pieces/ShootingBehavior.h"

#include "engine/reflect/ClassBuilder.h"

namespace game {

void ShootingBehavior::Reflect(engine::ClassBuilder<ShootingBehavior>& c) {
  c.Field("shootDelay", &ShootingBehavior::shootDelay).Field("onFire", &ShootingBehavior::onFire);
}

bool ShootingBehavior::EnemyInSight(Direction, SoldierPiece*, int& distance) {
  distance = 0;
  return false;
}

}  // namespace game
