#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/hud/EnergyLabel.h"
#include "game/hud/LevelLabel.h"
#include "game/hud/LevelResultBanner.h"

namespace game {

void RegisterHudTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<EnergyLabel, engine::Component>(registry, "EnergyLabel");
  engine::RegisterClass<LevelLabel, engine::Component>(registry, "LevelLabel");
  engine::RegisterClass<LevelResultBanner, engine::Component>(registry, "LevelResultBanner");
}

}  // namespace game
