#pragma once
#include <cstdint>

#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace testing_support {

// A quiet, offline world over the shipped content (content/) with every class of the program:
// what the game itself starts with, in memory.
inline engine::WorldConfig ShippedContentConfig(uint64_t seed = 1) {
  engine::WorldConfig config = QuietConfig();
  config.contentDir = SQUAD_CONTENT_DIR;
  config.types = game::GameTypeRegistry();
  config.seed = seed;
  return config;
}

}  // namespace testing_support
