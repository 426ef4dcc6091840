#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/pieces/ActiveObstaclePiece.h"
#include "game/pieces/BouncingWall.h"
#include "game/pieces/UpDownWall.h"

namespace game {

void RegisterObstacleTypes(engine::TypeRegistry& registry) {
  using engine::RegisterClass;
  RegisterClass<ActiveObstaclePiece, BulletHandlerPiece>(registry, "ActiveObstaclePiece");
  RegisterClass<UpDownWall, ActiveObstaclePiece>(registry, "UpDownWall");
  RegisterClass<BouncingWall, BulletHandlerPiece>(registry, "BouncingWall");
}

}  // namespace game
