/*
 * Enters the economy classes in the type registry, each with its base class and a name given as a
 * separate string from the C++ one.
 */
#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/economy/EnergyLevelStarter.h"
#include "game/economy/EnergyManager.h"
#include "game/economy/PayButton.h"
#include "game/economy/SpawnCollectibleAtPoint.h"

namespace game {

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<EnergyLevelStarter, engine::Asset>(registry, "EnergyLevelStarter");
  engine::RegisterClass<EnergyManager, engine::Component>(registry, "EnergyManager");
  engine::RegisterClass<PayButton, engine::Component>(registry, "PayButton");
  // Registered with PointAction, the base its declaration names.
  engine::RegisterClass<SpawnCollectibleAtPoint, engine::PointAction>(registry, "SpawnCollectibleAtPoint");
}

}  // namespace game
