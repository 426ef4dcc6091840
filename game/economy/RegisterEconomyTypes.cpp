#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/economy/EnergyLevelStarter.h"
#include "game/economy/EnergyManager.h"

namespace game {

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<EnergyLevelStarter, engine::Asset>(registry, "EnergyLevelStarter");
  engine::RegisterClass<EnergyManager, engine::Component>(registry, "EnergyManager");
}

}  // namespace game
