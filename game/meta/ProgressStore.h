#pragma once
#include <string>

namespace engine {
class World;
}

namespace game {

// The stored gallery choices and the unlock progress.
struct ProgressStore {
  static constexpr const char* activeItemKey = "Active_";
  static constexpr const char* currentUnlockKey = "CurrentUnlock";
  static constexpr const char* killRewardsKey = "KillRewards";

  static void SetActiveItem(engine::World& world, const std::string& variableName, const std::string& itemName);
  // Empty when nothing is stored.
  static std::string GetActiveItem(engine::World& world, const std::string& variableName);
  // Percent, 0 when missing; a stored value outside 0..100 is read as the nearest end and logged.
  static float GetCurrentUnlock(engine::World& world);
  static void SetCurrentUnlock(engine::World& world, float value);
};

}  // namespace game
