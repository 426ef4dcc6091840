#include "engine/events/RegisterEvents.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/levels/VL_GameManager.h"
#include "framework/levels/VL_GameState.h"
#include "framework/levels/VL_LevelManager.h"
#include "framework/levels/VL_LevelPack.h"
#include "framework/levels/VL_LevelsSettings.h"
#include "framework/levels/VL_LoadingManager.h"

namespace Vorlund {

void RegisterLevelTypes(engine::TypeRegistry& registry) {
  engine::RegisterEventKinds<VL_GameState>(registry, "VL_GameState");
  engine::RegisterClass<VL_LevelPack, engine::Asset>(registry, "VL_LevelPack");
  engine::RegisterClass<VL_LevelsSettings, engine::Asset>(registry, "VL_LevelsSettings");
  engine::RegisterClass<VL_LevelManager, engine::Component>(registry, "VL_LevelManager");
  engine::RegisterClass<VL_GameManager, engine::Component>(registry, "VL_GameManager");
  engine::RegisterClass<VL_LoadingManager, engine::Component>(registry, "VL_LoadingManager");
}

}  // namespace Vorlund
