#include "game/meta/DailyRewards.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/economy/VL_Currency.h"
#include "game/perks/Perk.h"
#include "engine/store/KeyValueStore.h"
#include "framework/utility/VL_DateTime.h"
#include "services/analytics/AttributionData.h"
#include "services/player/VL_InternetTime.h"

namespace game {

using Vorlund::VL_DateTime;

void DailyRewards::Reflect(engine::ClassBuilder<DailyRewards>& c) {
  c.Field("rewards", &DailyRewards::rewards)
      .Field("itemOwnedEvent", &DailyRewards::itemOwnedEvent)
      .Field("attributionDataEvent", &DailyRewards::attributionDataEvent)
      .Field("gaResourceEvent", &DailyRewards::gaResourceEvent)
      .Field("gaResourceId", &DailyRewards::gaResourceId)
      .Method("OnCollectReward", &DailyRewards::OnCollectReward);
}

engine::Routine DailyRewards::Check() {
  const auto [ok, now] = co_await GetWorld().Get<services::VL_InternetTime>().GetCurrentTimeAsync();
  if (!ok) co_return;
  Read(now);
  if (Unlocked()) rewardUnlocked_.Raise();
}

void DailyRewards::Read(TimePoint now) {
  auto& store = GetWorld().Store();
  auto& log = GetWorld().GetLog();
  const int count = static_cast<int>(rewards.size());
  logTime_ = now;
  timeKnown_ = true;
  checkedAt_ = GetWorld().GetTime().unscaledTime;
  nextRewardTime_ = now;
  if (store.HasKey(timerKey)) {
    const std::string text = store.GetString(timerKey);
    if (auto stored = VL_DateTime::Parse(text)) {
      nextRewardTime_ = *stored;
    } else {
      log.Error(std::string("DailyRewards: the stored ") + timerKey + " '" + text + "' is not a date-time (" +
                VL_DateTime::kFormat + "); the cycle's timer starts afresh");
      store.SetString(timerKey, VL_DateTime::Format(now));
    }
  } else {
    // The first launch: the first reward is collectable at once, and this is its time of day.
    store.SetString(timerKey, VL_DateTime::Format(now));
  }
  // A collect sets the timer at most two days ahead of the time it was checked. Further ahead
  // it was not written by this cycle (or the network answered wrong then): the next day at its
  // time of day, so a bad timer neither pays today again nor holds the cycle for good.
  const auto day = std::chrono::days(1);
  if (nextRewardTime_ > now + 2 * day) {
    const auto timeOfDay = nextRewardTime_ - std::chrono::floor<std::chrono::days>(nextRewardTime_);
    nextRewardTime_ = std::chrono::floor<std::chrono::days>(now) + day + timeOfDay;
    log.Warning("DailyRewards: the stored timer lies more than two days ahead of network time; the next reward is due " +
                VL_DateTime::Format(nextRewardTime_));
    store.SetString(timerKey, VL_DateTime::Format(nextRewardTime_));
  }
  nextReward_ = 0;
  if (store.HasKey(rewardsKey)) {
    const int stored = store.GetInt(rewardsKey, -1);
    if (stored >= 0 && stored < count) {
      nextReward_ = stored;
    } else {
      log.Error(std::string("DailyRewards: the stored ") + rewardsKey + " is no day of the " + std::to_string(count) +
                "-day cycle; the cycle starts again at day 1");
      store.SetInt(rewardsKey, 0);
    }
  }
}

void DailyRewards::OnCollectReward(int index) {
  const int count = static_cast<int>(rewards.size());
  if (index < 0 || index >= count) return;
  // Only the due reward, once: a second tap, a stale panel or a replayed call changes nothing.
  if (!Unlocked() || index != nextReward_) return;
  Reward& reward = rewards[static_cast<size_t>(index)];
  const std::string resourceId = "daily" + std::to_string(index + 1);
  reward.Collect(
      [this](GalleryItem* item) {
        if (itemOwnedEvent) itemOwnedEvent->Raise(ItemOwnedEventData{item, "daily", "daily"});
      },
      [this, &resourceId](Vorlund::VL_Currency*) {
        if (gaResourceId) gaResourceId->SetValue(resourceId);
        engine::RaiseIfSet(gaResourceEvent);
      });
  if (attributionDataEvent)
    attributionDataEvent->Raise(services::AttributionData{"daily_reward", {{"day", std::to_string(index + 1)}}});
  nextReward_ = (nextReward_ + 1) % count;
  // The next unlock is on the day after the check, at the time of day of the first launch.
  const auto timeOfDay = nextRewardTime_ - std::chrono::floor<std::chrono::days>(nextRewardTime_);
  nextRewardTime_ = std::chrono::floor<std::chrono::days>(logTime_) + std::chrono::days(1) + timeOfDay;
  Store();
}

void DailyRewards::Store() {
  auto& store = GetWorld().Store();
  store.SetInt(rewardsKey, nextReward_);
  store.SetString(timerKey, VL_DateTime::Format(nextRewardTime_));
  store.Save();
}

std::string DailyRewards::StatusText() const {
  if (!timeKnown_) return "Waiting for network time...";
  if (Unlocked()) return "Your reward is ready!";
  // The network's time carried on by the time the game has run since.
  const double since = GetWorld().GetTime().unscaledTime - checkedAt_;
  const auto now = logTime_ + std::chrono::seconds(static_cast<long long>(since > 0 ? since : 0));
  const auto left = std::chrono::duration_cast<std::chrono::minutes>(nextRewardTime_ - now);
  if (left.count() <= 0) return "Your next reward is almost here";
  const long long hours = left.count() / 60;
  const long long minutes = left.count() % 60;
  return "Next reward in " + (hours > 0 ? std::to_string(hours) + "h " : std::string()) + std::to_string(minutes) + "m";
}

}  // namespace game
