/*
 * Registers the classes of soldiers, their looks, behaviours and effects with the type registry,
 * giving each its base class and the name it is known by.
 */
#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/pieces/DefaultShooting.h"
#include "game/pieces/FrozenLook.h"
#include "game/pieces/JumpMovement.h"
#include "game/pieces/MovementBehavior.h"
#include "game/pieces/PieceBehavior.h"
#include "game/pieces/RotationBehavior.h"
#include "game/pieces/ShootingBehavior.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"
#include "game/pieces/SoldierSheetData.h"
#include "game/pieces/Splasher.h"
#include "game/pieces/VFXManager.h"
#include "game/pieces/WalkMovement.h"

namespace game {

// The second template argument has to match the C++ base class. Within this list a base stands
// before the classes derived from it: PieceBehavior, then MovementBehavior, then WalkMovement and
// JumpMovement. Keep that order when adding a type.
void RegisterPieceTypes(engine::TypeRegistry& registry) {
  using engine::RegisterClass;
  // The sheet data is an asset, unlike the pieces and components below.
  RegisterClass<SoldierSheetData, engine::Asset>(registry, "SoldierSheetData");
  RegisterClass<SoldierPiece, BulletHandlerPiece>(registry, "SoldierPiece");
  RegisterClass<SoldierGraphics, engine::Component>(registry, "SoldierGraphics");
  RegisterClass<FrozenLook, engine::Component>(registry, "FrozenLook");
  RegisterClass<PieceBehavior, engine::Component>(registry, "PieceBehavior");
  RegisterClass<MovementBehavior, PieceBehavior>(registry, "MovementBehavior");
  RegisterClass<WalkMovement, MovementBehavior>(registry, "WalkMovement");
  RegisterClass<JumpMovement, MovementBehavior>(registry, "JumpMovement");
  RegisterClass<RotationBehavior, PieceBehavior>(registry, "RotationBehavior");
  RegisterClass<ShootingBehavior, PieceBehavior>(registry, "ShootingBehavior");
  // Registered under ShootingBehavior rather than PieceBehavior, so the chain of bases mirrors the
  // C++ one.
  RegisterClass<DefaultShooting, ShootingBehavior>(registry, "DefaultShooting");
  RegisterClass<VFXManager, engine::Component>(registry, "VFXManager");
  RegisterClass<Splasher, engine::Component>(registry, "Splasher");
}

}  // namespace game
