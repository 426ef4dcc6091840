/*
 * Makes the level framework's types known to a type registry under string names. A single call
 * registers the event kinds for VL_GameState, then two asset types, then eight component types,
 * each class together with its engine base.
 */
#include "engine/events/RegisterEvents.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/levels/VL_EndLevelMenu.h"
#include "framework/levels/VL_FadeManager.h"
#include "framework/levels/VL_GameManager.h"
#include "framework/levels/VL_GameState.h"
#include "framework/levels/VL_LevelManager.h"
#include "framework/levels/VL_LevelPack.h"
#include "framework/levels/VL_LevelsSettings.h"
#include "framework/levels/VL_LoadingManager.h"
#include "framework/levels/VL_LevelLabel.h"
#include "framework/levels/VL_PauseMenu.h"
#include "framework/levels/VL_WinPanel.h"

namespace Vorlund {

// The names are plain literals, so renaming a C++ class leaves its registered name as it was. A
// new level type needs its own line here.
void RegisterLevelTypes(engine::TypeRegistry& registry) {
  engine::RegisterEventKinds<VL_GameState>(registry, "VL_GameState");
  // The second template argument is the base the class is registered under: Asset for these two,
  // Component for the rest.
  engine::RegisterClass<VL_LevelPack, engine::Asset>(registry, "VL_LevelPack");
  engine::RegisterClass<VL_LevelsSettings, engine::Asset>(registry, "VL_LevelsSettings");
  engine::RegisterClass<VL_LevelManager, engine::Component>(registry, "VL_LevelManager");
  engine::RegisterClass<VL_GameManager, engine::Component>(registry, "VL_GameManager");
  engine::RegisterClass<VL_LoadingManager, engine::Component>(registry, "VL_LoadingManager");
  engine::RegisterClass<VL_FadeManager, engine::Component>(registry, "VL_FadeManager");
  engine::RegisterClass<VL_EndLevelMenu, engine::Component>(registry, "VL_EndLevelMenu");
  engine::RegisterClass<VL_WinPanel, engine::Component>(registry, "VL_WinPanel");
  engine::RegisterClass<VL_PauseMenu, engine::Component>(registry, "VL_PauseMenu");
  engine::RegisterClass<VL_LevelLabel, engine::Component>(registry, "VL_LevelLabel");
}

}  // namespace Vorlund
