/*
 * Keeps the missions button in step with the achievement manager and network time. Countdown waits
 * for a time answer and a set with a refresh time, then turns active_ on; Update adds frame time
 * until the refresh is due, asks the manager for new missions and starts Countdown again. Panel
 * data is built afresh from the manager for each open or update event. Clicks inside the panel
 * come back as index events, which are passed on to the manager and, for collected rewards, to
 * analytics.
 */
#include "game/meta/AchievementPanelAdapter.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "game/hud/HudPop.h"
#include "game/meta/AchievementManager.h"
#include "services/analytics/AttributionData.h"
#include "services/player/VL_InternetTime.h"

namespace game {

void AchievementPanelAdapter::Reflect(engine::ClassBuilder<AchievementPanelAdapter>& c) {
  c.Field("inUse", &AchievementPanelAdapter::inUse)
      .Field("startFromLevel", &AchievementPanelAdapter::startFromLevel)
      .Field("currentLevel", &AchievementPanelAdapter::currentLevel)
      .Field("button", &AchievementPanelAdapter::button)
      .Field("alert", &AchievementPanelAdapter::alert)
      .Field("waitingLabel", &AchievementPanelAdapter::waitingLabel)
      .Field("waitingText", &AchievementPanelAdapter::waitingText)
      .Field("manager", &AchievementPanelAdapter::manager)
      .Field("openEvent", &AchievementPanelAdapter::openEvent)
      .Field("updateEvent", &AchievementPanelAdapter::updateEvent)
      .Field("xpCurrency", &AchievementPanelAdapter::xpCurrency)
      .Field("variantSprites", &AchievementPanelAdapter::variantSprites)
      .Field("rewardsSprites", &AchievementPanelAdapter::rewardsSprites)
      .Field("attributionDataEvent", &AchievementPanelAdapter::attributionDataEvent)
      .Field("onReplaceMission", &AchievementPanelAdapter::onReplaceMission)
      .Field("onCollectMissionReward", &AchievementPanelAdapter::onCollectMissionReward)
      .Field("onCollectXpReward", &AchievementPanelAdapter::onCollectXpReward)
      .Method("ShowButton", &AchievementPanelAdapter::ShowButton)
      .Method("HideButton", &AchievementPanelAdapter::HideButton)
      .Method("OpenPanel", &AchievementPanelAdapter::OpenPanel)
      .Method("UpdatePanel", &AchievementPanelAdapter::UpdatePanel);
}

void AchievementPanelAdapter::Awake() {
  // A null inUse counts as in use; only a variable that holds false switches the object off.
  if (inUse && !inUse->Value()) GetObject().SetActive(false);
}

void AchievementPanelAdapter::Start() {
  // These three channels stay registered from Start to OnDestroy, so they outlast a disable,
  // unlike the manager's listeners, which come and go with OnEnable and OnDisable.
  if (onReplaceMission) onReplaceMission->Register<&AchievementPanelAdapter::OnReplace>(this);
  if (onCollectMissionReward) onCollectMissionReward->Register<&AchievementPanelAdapter::OnCollectMission>(this);
  if (onCollectXpReward) onCollectXpReward->Register<&AchievementPanelAdapter::OnCollectXp>(this);
  registered_ = true;
}

void AchievementPanelAdapter::OnDestroy() {
  // An object destroyed before its Start ran has registered nothing, so there is nothing to undo.
  if (!registered_) return;
  if (onReplaceMission) onReplaceMission->Unregister<&AchievementPanelAdapter::OnReplace>(this);
  if (onCollectMissionReward) onCollectMissionReward->Unregister<&AchievementPanelAdapter::OnCollectMission>(this);
  if (onCollectXpReward) onCollectXpReward->Unregister<&AchievementPanelAdapter::OnCollectXp>(this);
  registered_ = false;
}

void AchievementPanelAdapter::OnEnable() {
  if (engine::Button* b = button.Get()) clickListener_ = b->onClick.AddListener([this] { OpenPanel(); });
  // listening_ keeps the pair from being registered twice, which would build and raise the panel
  // data twice for one change.
  if (manager && !listening_) {
    manager->DataChanged().Register<&AchievementPanelAdapter::UpdatePanel>(this);
    manager->DataChanged().Register<&AchievementPanelAdapter::CheckAlert>(this);
    listening_ = true;
  }
  // A routine left from an earlier enable is stopped first, so that two countdowns never write the
  // same fields. The button also stays non-interactive until the new one has its answer.
  StopCountdown();
  StartCountdown();
}

void AchievementPanelAdapter::OnDisable() {
  if (engine::Button* b = button.Get()) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
  if (manager && listening_) {
    manager->DataChanged().Unregister<&AchievementPanelAdapter::UpdatePanel>(this);
    manager->DataChanged().Unregister<&AchievementPanelAdapter::CheckAlert>(this);
  }
  listening_ = false;
}

void AchievementPanelAdapter::SetWaiting(bool waiting) {
  if (engine::Button* b = button.Get()) b->SetInteractable(!waiting);
  if (engine::Text* label = waitingLabel.Get()) {
    label->SetText(waitingText);
    label->GetObject().SetActive(waiting);
  }
}

void AchievementPanelAdapter::StopCountdown() {
  active_ = false;
  GetWorld().Routines().Stop(countdown_);
  if (engine::Button* b = button.Get()) b->SetInteractable(false);
}

void AchievementPanelAdapter::StartCountdown() { countdown_ = StartRoutine(Countdown()); }

// Waits for network time (asking again at growing intervals while there is none) and for a
// set of missions, then counts the seconds to the refresh.
engine::Routine AchievementPanelAdapter::Countdown() {
  float wait = kRetryFirstSeconds;
  for (;;) {
    SetWaiting(true);
    // HasSet and NextRefreshTime are asked further down, so a load still in progress has to end
    // first.
    if (manager && manager->Loading()) {
      engine::WaitUntil loaded([this] { return !manager->Loading(); }, "missions loaded");
      co_await loaded;
    }
    const auto [ok, now] = co_await GetWorld().Get<services::VL_InternetTime>().GetCurrentTimeAsync();
    if (ok && manager && !manager->HasSet()) {
      // No set was loaded without network time: load it now that there is an answer.
      manager->RefreshMissions();
      engine::WaitUntil loaded([this] { return !manager->Loading(); }, "missions loaded");
      co_await loaded;
    }
    // If one of these is missing, the loop falls through to the wait below and starts over, so a
    // missing set is retried in the same way as a missing time answer.
    if (ok && manager && manager->HasSet() && manager->NextRefreshTime()) {
      networkTimed_ = true;
      countdownStart_ = now;
      // Seconds from now to the refresh: at 17:58:30 with a refresh at 18:00:00 this is 90. A
      // refresh time already past gives a negative number, and the next Update then refreshes at
      // once.
      requiredTime_ = static_cast<double>((*manager->NextRefreshTime() - now).count());
      time_ = 0;
      SetWaiting(false);
      // Set before UpdatePanel, because BuildData fills Now only while active_ is true.
      active_ = true;
      CheckAlert();
      UpdatePanel();
      co_return;
    }
    co_await engine::WaitRealSeconds(wait);
    // The waits double up to the cap: 15, 30, 60, 120, 240, 480, then 600 seconds each time.
    wait = std::min(wait * 2, kRetryMaxSeconds);
  }
}

void AchievementPanelAdapter::Update() {
  if (!active_) return;
  time_ += GetWorld().GetTime().deltaTime;
  if (time_ <= requiredTime_) return;
  // The refresh is requested before the countdown restarts, so the new routine meets the manager
  // already loading or holding its new refresh time. Clearing active_ keeps the following frames
  // from requesting it again.
  if (manager) manager->RefreshMissions();
  if (engine::Button* b = button.Get()) b->SetInteractable(false);
  active_ = false;
  StartCountdown();
}

void AchievementPanelAdapter::ShowButton() {
  // Without a level variable the level counts as 0, which is below the default startFromLevel of
  // 1, so the button is not shown.
  const int level = currentLevel ? currentLevel->Value() : 0;
  if (level < startFromLevel.Value() || (inUse && !inUse->Value())) return;
  auto& store = GetWorld().Store();
  // The first visit shows the panel once, when a set can be drawn on network time.
  if (level == startFromLevel.Value() && !store.HasKey(firstTimeKey) && manager && manager->HasSet()) {
    manager->PickNewMissions();
    OpenPanel();
    store.SetInt(firstTimeKey, 1);
  }
  CheckAlert();
  if (engine::Button* b = button.Get()) HudPopIn(b->GetObject());
}

void AchievementPanelAdapter::HideButton() {
  if (engine::Button* b = button.Get()) HudPopOut(b->GetObject());
}

void AchievementPanelAdapter::CheckAlert() {
  // Without a manager the mark is hidden.
  if (engine::Object* a = alert.Get()) a->SetActive(manager && manager->HasUncollectedMissions());
}

void AchievementPanelAdapter::OpenPanel() {
  if (openEvent) openEvent->Raise(BuildData());
}

void AchievementPanelAdapter::UpdatePanel() {
  if (updateEvent) updateEvent->Raise(BuildData());
}

int AchievementPanelAdapter::MissionXP(const Mission& mission) const {
  if (!mission.Active) return 0;
  // The first matching element decides; later ones in the same currency are not added. The amount
  // is cut to a whole number, so 7.9 would give 7.
  for (const RewardElement& element : mission.Reward().reward.elements)
    if (element.type == RewardElement::Type::Currency && element.currency == xpCurrency)
      return static_cast<int>(element.amount.Value());
  return 0;
}

OpenDailyAchievement AchievementPanelAdapter::BuildData() const {
  OpenDailyAchievement data;
  if (!manager) return data;
  if (manager->NextRefreshTime()) data.NextTaskDate = *manager->NextRefreshTime();
  // The current time is the network time at the start plus the frame time counted since, so no new
  // request is needed. Outside a running countdown Now stays empty, which tells the panel to wait.
  if (networkTimed_ && active_)
    data.Now = countdownStart_ + std::chrono::duration<double>(time_);
  data.MaxXP = 50;
  data.CurrentXP = xpCurrency ? static_cast<int>(Vorlund::VL_Currency::RoundHalfToEven(xpCurrency->Value())) : 0;
  std::vector<RewardWithRequirement>& rewards = manager->Rewards();
  for (size_t i = 0; i < rewards.size(); ++i) {
    BarRewardItemData bar;
    bar.Index = static_cast<int>(i);
    bar.AmountToCollect = static_cast<int>(rewards[i].requirement);
    // A reward with no sprite at its index keeps an empty icon.
    if (i < rewardsSprites.size()) bar.Icon = rewardsSprites[i];
    bar.Collected = rewards[i].reward.Collected;
    // Points into the manager's own list, so the panel data must not be used after that list is
    // resized or destroyed.
    bar.reward = &rewards[i].reward;
    data.Rewards.push_back(bar);
  }
  const std::vector<Mission*> missions = manager->Missions();
  for (size_t i = 0; i < missions.size(); ++i) {
    const Mission& mission = *missions[i];
    DailyTaskData task;
    task.Task = mission.Title();
    task.Index = static_cast<int>(i);
    task.XP = MissionXP(mission);
    task.Goal = static_cast<int>(mission.required);
    task.Progress = static_cast<int>(mission.achieved);
    const int variant = mission.ActiveVariantIndex;
    // A negative variant, or one without a sprite, leaves the icon empty.
    if (variant >= 0 && variant < static_cast<int>(variantSprites.size())) task.Icon = variantSprites[variant];
    task.Collected = mission.Collected;
    data.Tasks.push_back(task);
  }
  return data;
}

void AchievementPanelAdapter::OnReplace(const int& index) {
  if (manager) manager->ReplaceMission(index);
}

void AchievementPanelAdapter::OnCollectMission(const int& index) {
  if (!manager) return;
  const std::vector<Mission*> before = manager->Missions();
  // Read before collecting, so the event reports the variant the mission had at the click,
  // whatever collecting does to the list. An index outside the list gives -1.
  const int variant = index >= 0 && index < static_cast<int>(before.size()) ? before[index]->ActiveVariantIndex : -1;
  manager->CollectMissionReward(index);
  CheckAlert();
  if (attributionDataEvent) {
    // Variant 1 is reported as "medium"; anything outside 0 to 2 sends an empty difficulty, and
    // the event is still raised.
    static const char* const kDifficulty[] = {"easy", "medium", "hard"};
    attributionDataEvent->Raise(services::AttributionData{
        "task_completed", {{"difficulty", variant >= 0 && variant < 3 ? kDifficulty[variant] : ""}}});
  }
}

void AchievementPanelAdapter::OnCollectXp(const int& index) {
  if (!manager) return;
  manager->CollectXpReward(index);
  CheckAlert();
  // The goal is reported counting from one: index 0 is sent as "1".
  if (attributionDataEvent)
    attributionDataEvent->Raise(services::AttributionData{"goal_achieved", {{"goal", std::to_string(index + 1)}}});
}

}  // namespace game
