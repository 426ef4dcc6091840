/*
 * Adds the obstacle pieces, walls and turret behaviours to a type registry, pairing a class with
 * its name and the base it is registered under.
 */
#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/pieces/ActiveObstaclePiece.h"
#include "game/pieces/BouncingWall.h"
#include "game/pieces/FlyingMovement.h"
#include "game/pieces/RailWall.h"
#include "game/pieces/SeekerTurretColorSwitch.h"
#include "game/pieces/SeekerTurretShooting.h"
#include "game/pieces/UpDownWall.h"
#include "game/pieces/WoodenBox.h"

namespace game {

void RegisterObstacleTypes(engine::TypeRegistry& registry) {
  using engine::RegisterClass;
  RegisterClass<ActiveObstaclePiece, BulletHandlerPiece>(registry, "ActiveObstaclePiece");
  // The base named here was registered on the line before, so within this list a base precedes the
  // type derived from it.
  RegisterClass<UpDownWall, ActiveObstaclePiece>(registry, "UpDownWall");
  RegisterClass<BouncingWall, BulletHandlerPiece>(registry, "BouncingWall");
  RegisterClass<RailWall, BulletHandlerPiece>(registry, "RailWall");
  RegisterClass<WoodenBox, BulletHandlerPiece>(registry, "WoodenBox");
  // MovementBehavior and ShootingBehavior, the bases of this entry and the next, are registered by
  // RegisterPieceTypes.
  RegisterClass<FlyingMovement, MovementBehavior>(registry, "FlyingMovement");
  RegisterClass<SeekerTurretShooting, ShootingBehavior>(registry, "SeekerTurretShooting");
  RegisterClass<SeekerTurretColorSwitch, engine::Component>(registry, "SeekerTurretColorSwitch");
}

}  // namespace game
