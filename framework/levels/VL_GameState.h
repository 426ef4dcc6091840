/*
 * Defines the top-level states of the game and their names, listed in value order.
 */
#pragma once
#include "engine/reflect/EnumNames.h"

namespace Vorlund { enum class VL_GameState { Loading = 0, Idle = 1, Playing = 2, Paused = 3, GameOver = 4 }; }
SQUAD_ENUM_NAMES(Vorlund::VL_GameState, "Loading", "Idle", "Playing", "Paused", "GameOver");
