#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routines/Routine.h"
#include "game/meta/ItemOwnedEvent.h"
#include "game/meta/OpenPanelData.h"
#include "game/meta/Reward.h"

namespace services {
class AttributionDataEvent;
}

namespace game {

// One day of the cycle as the panel shows it.
struct DailyRewardItemData {
  bool Unlocked = false;
  bool Opened = false;
  Reward* reward = nullptr;
};

// What the daily reward panel opens with. Status says when the next reward comes, or that the
// time is not known yet.
struct OpenDailyRewards : OpenPanelData {
  std::vector<DailyRewardItemData> DailyRewards;
  int Day = 0;
  std::function<void(int)> OnCollectReward;
  std::string Status;
};

// A cycle of daily rewards. Once a day, at the time of day of the first launch by network time,
// the next reward becomes collectable until it is collected; missed days are not made up. Only
// network time counts, so a device clock moved forward earns nothing.
class DailyRewards : public engine::Asset {
 public:
  static constexpr const char* rewardsKey = "DailyRewardsData";
  static constexpr const char* timerKey = "DailyRewardsTimer";
  using TimePoint = std::chrono::sys_seconds;

  std::vector<Reward> rewards;  // day 1 first
  ItemOwnedEvent* itemOwnedEvent = nullptr;
  services::AttributionDataEvent* attributionDataEvent = nullptr;
  engine::VoidEventChannel* gaResourceEvent = nullptr;
  engine::Variable<std::string>* gaResourceId = nullptr;

  static void Reflect(engine::ClassBuilder<DailyRewards>& c);

  // Asks network time and reads the stored state; raises RewardUnlocked when the next reward is
  // due. Without an answer nothing changes. A component hosts the routine.
  engine::Routine Check();
  // Collects reward index when it is the due one (after a check found it due) and moves the
  // cycle on to the next day; anything else does nothing, so a reward is never paid twice.
  void OnCollectReward(int index);

  const std::vector<Reward>& Rewards() const { return rewards; }
  int NextReward() const { return nextReward_; }
  TimePoint NextRewardTime() const { return nextRewardTime_; }
  TimePoint LogTime() const { return logTime_; }
  // A check has had network time in this run.
  bool TimeKnown() const { return timeKnown_; }
  // The next reward is collectable (as of the last check).
  bool Unlocked() const { return timeKnown_ && logTime_ >= nextRewardTime_; }
  // A short line for the panel: the reward is ready, when it comes, or that time is unknown.
  std::string StatusText() const;

  engine::VoidEventChannel& RewardUnlocked() { return rewardUnlocked_; }

  // The state a check reads from the store at network time now (exposed for tests).
  void Read(TimePoint now);

 private:
  void Store();

  TimePoint nextRewardTime_{};
  TimePoint logTime_{};
  double checkedAt_ = 0;  // the world's running time of the last check
  int nextReward_ = 0;
  bool timeKnown_ = false;
  engine::VoidEventChannel rewardUnlocked_;
};

}  // namespace game
