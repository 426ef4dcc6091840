#pragma once
#include "framework/pools/VL_PoolInitializer.h"

namespace game {

// The game's pool initialiser: the framework's, under the game's name.
class PoolInitializer : public Vorlund::VL_PoolInitializer {};

}  // namespace game
