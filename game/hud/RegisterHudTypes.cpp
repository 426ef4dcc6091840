#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/hud/EnergyLabel.h"
#include "game/hud/LevelLabel.h"
#include "game/hud/LevelResultBanner.h"
#include "game/hud/MovesLabel.h"
#include "game/hud/Tutorial.h"

namespace game {

void RegisterHudTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<EnergyLabel, engine::Component>(registry, "EnergyLabel");
  engine::RegisterClass<LevelLabel, engine::Component>(registry, "LevelLabel");
  engine::RegisterClass<LevelResultBanner, engine::Component>(registry, "LevelResultBanner");
  engine::RegisterClass<MovesLabel, engine::Component>(registry, "MovesLabel");
  engine::RegisterClass<Tutorial, engine::Component>(registry, "Tutorial");
}

}  // namespace game
