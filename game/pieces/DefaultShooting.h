#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "game/pieces/ShootingBehavior.h"

namespace engine {
class Object;
}
namespace Vorlund {
class VL_PoolObject;
}

namespace game {

class BulletHandlerPiece;
class Cell;

// Fires one bullet along the soldier's facing. The bullet travels a cell per stepDuration; at
// each piece that answers bullets it flies to the side it meets and the side rule decides:
// hit, block, pass, or turn. The shot ends once every piece the bullet touched has finished
// reacting.
class DefaultShooting : public ShootingBehavior {
 public:
  engine::EventChannel<glm::ivec2>* enterCellEvent = nullptr;  // each cell the bullet enters
  Vorlund::VL_PoolObject* bulletPool = nullptr;
  engine::EventChannel<glm::vec3>* onBulletHit = nullptr;      // a side touched, the bullet flies on
  engine::EventChannel<glm::vec3>* onBulletBlock = nullptr;    // a side that blocks stopped it
  engine::EventChannel<glm::vec3>* onBulletExplode = nullptr;  // where the bullet ends
  engine::Handle<engine::Object> startPoint;                   // muzzle: start, rotation, flight height
  Vorlund::VL_IntReference travelOutOfBoundsCells{2};
  float animationDuration = 0.5f;  // of the shoot animation before the bullet leaves

  static void Reflect(engine::ClassBuilder<DefaultShooting>& c);

  engine::Routine PlayBehavior(Direction input, SoldierPiece* piece) override;
  bool EnemyInSight(Direction direction, SoldierPiece* piece, int& distance) override;
  // Stops the bullet where it is; the shot ends as if it had exploded.
  void ExplodeBullet() { fly_ = false; }

  // The bullet while it exists and is active.
  engine::Object* Bullet() const;
  Direction BulletDirection() const { return bulletDirection_; }
  game::Cell* BulletCell() const { return bulletCell_.Get(); }
  bool Flying() const { return fly_; }
  // Where the bullet is, also when the pool gave no object.
  glm::vec3 BulletPosition() const { return bulletPosition_; }
  const std::vector<engine::Handle<BulletHandlerPiece>>& Handlers() const { return handlers_; }

 protected:
  void OnDisable() override;

 private:
  engine::Routine FlyToPosition(glm::vec3 position, float speed, float height);
  void ReturnBullet();

  engine::Handle<engine::Object> bullet_;
  engine::Handle<game::Cell> bulletCell_;
  Direction bulletDirection_ = Direction::N;
  bool fly_ = false;
  glm::vec3 bulletPosition_{0};
  std::vector<engine::Handle<BulletHandlerPiece>> handlers_;
};

}  // namespace game
