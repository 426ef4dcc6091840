#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/meta/OpenPanelData.h"
#include "game/meta/Reward.h"

namespace game {

// The data one spawned row shows.
struct ItemSpawBaseData {
  virtual ~ItemSpawBaseData() = default;
};

// One mission as its row shows it.
struct DailyTaskData : ItemSpawBaseData {
  std::string Task;
  int Index = 0;  // global mission index
  int XP = 0;
  int Goal = 0;
  int Progress = 0;
  std::string Icon;
  bool Collected = false;
};

// One reward of the experience bar.
struct BarRewardItemData {
  int Index = 0;
  int AmountToCollect = 0;
  std::string Icon;
  bool Collected = false;
  Reward* reward = nullptr;
};

// What the missions panel is opened and refreshed with.
struct OpenDailyAchievement : OpenPanelData {
  std::chrono::sys_seconds NextTaskDate{};
  // Network time when the data was made; nothing while network time has not answered, and
  // then the panel says it waits rather than counting from the device's clock.
  std::optional<std::chrono::sys_time<std::chrono::duration<double>>> Now;
  int MaxXP = 50;
  int CurrentXP = 0;
  std::vector<BarRewardItemData> Rewards;
  std::vector<DailyTaskData> Tasks;
};

}  // namespace game
