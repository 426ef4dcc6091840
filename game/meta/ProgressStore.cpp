/*
 * Reads and writes the chosen gallery items and the unlock percentage in the world's key-value
 * store, keeping the percentage within 0..100 both ways.
 */
#include "game/meta/ProgressStore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace game {

void ProgressStore::SetActiveItem(engine::World& world, const std::string& variableName, const std::string& itemName) {
  // Each variable has its own record: "Skin" is kept under "Active_Skin".
  world.Store().SetString(activeItemKey + variableName, itemName);
}

std::string ProgressStore::GetActiveItem(engine::World& world, const std::string& variableName) {
  return world.Store().GetString(activeItemKey + variableName, "");
}

float ProgressStore::GetCurrentUnlock(engine::World& world) {
  const float stored = world.Store().GetFloat(currentUnlockKey, 0.0f);
  // Infinities and NaN read as 0, not as the nearest end; clamp alone would let NaN through.
  const float valid = std::isfinite(stored) ? std::clamp(stored, 0.0f, 100.0f) : 0.0f;
  if (valid != stored) {
    world.GetLog().Warning(std::string("[VL] ") + currentUnlockKey + ": stored percentage " + std::to_string(stored) +
                           " is out of range, read as " + std::to_string(valid));
    // Written back so the same bad value is not reported at the next read.
    world.Store().SetFloat(currentUnlockKey, valid);
  }
  return valid;
}

void ProgressStore::SetCurrentUnlock(engine::World& world, float value) {
  world.Store().SetFloat(currentUnlockKey, std::isfinite(value) ? std::clamp(value, 0.0f, 100.0f) : 0.0f);
}

}  // namespace game
