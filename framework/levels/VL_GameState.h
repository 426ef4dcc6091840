#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace Vorlund {

// The game's top-level state, kept in a shared variable that the game manager owns.
enum class VL_GameState : int32_t {
  Loading = 0,   // a level is being unloaded or loaded
  Idle = 1,      // a level is loaded and waits for gameplay to start
  Playing = 2,   // gameplay runs
  Paused = 3,    // gameplay is paused; the time scale is 0
  GameOver = 4,  // the level was won or lost
};

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::VL_GameState, "Loading", "Idle", "Playing", "Paused", "GameOver");
