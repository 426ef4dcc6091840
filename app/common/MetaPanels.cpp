#include "app/common/MetaPanels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "framework/economy/VL_Currency.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/AchievementPanelAdapter.h"
#include "game/meta/KeysAndChests.h"
#include "game/meta/RewardNote.h"
#include "game/meta/UIPanelDailyAchievement.h"
#include "services/player/VL_InternetTime.h"

namespace app {

namespace {

template <class T>
std::vector<T*> AllOfType(engine::World& world) {
  std::vector<T*> found;
  for (size_t s = 0; s < world.SceneCount(); ++s) {
    engine::Scene* scene = world.SceneAt(s);
    for (size_t r = 0; r < scene->RootCount(); ++r) scene->Root(r)->GetComponentsInChildren(found, true);
  }
  return found;
}

constexpr int kSecond = 60;  // frames

}  // namespace

std::vector<std::string> AnswerMetaPanels(engine::World& world) {
  std::vector<std::string> done;
  for (game::UIPanelDailyReward* panel : AllOfType<game::UIPanelDailyReward>(world)) {
    if (!panel->IsShown()) continue;
    std::string what = "daily reward panel: nothing to claim";
    for (auto& b : panel->rewardButtons)
      if (b && b->State() == game::UIDailyRewardButton::ButtonState::Unlocked) {
        b->Click();
        what = "daily reward panel: claimed day " + std::to_string(b->index + 1);
        break;
      }
    if (game::UIDailyRewardDay7* day7 = panel->dailyRewardDay7.Get())
      if (engine::Button* button = day7->button.Get(); button && button->IsInteractable()) {
        day7->Click();
        what = "daily reward panel: claimed day 7";
      }
    world.RunFrames(2 * kSecond);
    panel->Close();
    world.RunFrames(kSecond / 2);
    done.push_back(what);
  }
  for (game::UIPanelChest* panel : AllOfType<game::UIPanelChest>(world)) {
    if (!panel->IsShown()) continue;
    std::string what = "chest panel: opened";
    for (auto& c : panel->chests) {
      game::UIButtonChest* chest = c.Get();
      if (!chest || chest->Opened() || chest->NoKey()) continue;
      const int before = panel->AmountOpened();
      chest->Click();
      world.RunFrames(kSecond);
      if (panel->AmountOpened() == before) break;
      what += " chest " + std::to_string(before + 1);
    }
    world.RunFrames(2 * kSecond);
    if (panel->IsShown()) panel->Close();
    world.RunFrames(kSecond / 2);
    done.push_back(what);
  }
  // A marked missions button says a task waits: the player opens the panel.
  for (game::AchievementPanelAdapter* adapter : AllOfType<game::AchievementPanelAdapter>(world)) {
    engine::Button* button = adapter->button.Get();
    engine::Object* alert = adapter->alert.Get();
    if (button && button->IsInteractable() && alert && alert->ActiveInHierarchy()) {
      button->onClick.Invoke();
      world.RunFrames(kSecond / 2);
    }
  }
  for (game::UIPanelDailyAchievement* panel : AllOfType<game::UIPanelDailyAchievement>(world)) {
    if (!panel->IsShown()) continue;
    world.RunFrames(3 * kSecond);  // the bar fills and its markers show
    int tasks = 0, rewards = 0;
    if (game::UITaskSpawnManager* rows = panel->uITaskSpawn.Get())
      for (game::UIItemSpawnBase* item : rows->warmed) {
        auto* row = dynamic_cast<game::UIDailyTask*>(item);
        if (!row || !row->GetObject().ActiveSelf() || row->State() != game::DailyTaskState::Completed) continue;
        row->OnClickCollect();
        world.RunFrames(kSecond / 2);
        ++tasks;
      }
    world.RunFrames(3 * kSecond);
    if (game::UIRewardBar* bar = panel->uIRewardBar.Get()) {
      std::vector<game::UIRewardBarItem*> markers = bar->Markers();
      markers.push_back(bar->FinalMarker());
      for (game::UIRewardBarItem* marker : markers)
        if (marker && marker->GetObject().ActiveSelf() && marker->State() == game::RewardBarState::Completed) {
          marker->ClickCollect();
          world.RunFrames(kSecond);
          ++rewards;
        }
    }
    panel->Close();
    world.RunFrames(kSecond / 2);
    done.push_back("missions panel: collected " + std::to_string(tasks) + " tasks, claimed " + std::to_string(rewards) +
                   " bar rewards");
  }
  return done;
}

void SetNetworkTime(engine::World& world, std::chrono::sys_seconds start) {
  engine::World* w = &world;
  world.Get<services::VL_InternetTime>().SetSource([w, start](services::VL_InternetTime::Answer answer) {
    const auto running = std::chrono::seconds(static_cast<long long>(w->GetTime().unscaledTime));
    answer(services::VL_InternetTimeResult{true, start + running});
  });
}

std::vector<std::string> DailyMetaKeys(engine::World& world) {
  auto& store = world.Store();
  std::vector<std::string> lines;
  auto text = [&](const std::string& key) {
    if (store.HasKey(key)) lines.push_back(key + " = \"" + store.GetString(key) + "\"");
  };
  auto whole = [&](const std::string& key) {
    if (store.HasKey(key)) lines.push_back(key + " = " + std::to_string(store.GetInt(key)));
  };
  whole(game::DailyRewards::rewardsKey);
  text(game::DailyRewards::timerKey);
  for (const char* key : {"AchievementMissions", "AchievementOldMissions", "AchievementRewards", "AchievementTimer"}) text(key);
  whole("FirstTimeOpenAchievement");
  for (const char* currency : {"keys", "coins", "experience"}) {
    const std::string key = std::string(Vorlund::VL_Currency::key) + currency;
    if (store.HasKey(key)) lines.push_back(key + " = " + std::to_string(std::lround(store.GetFloat(key))));
  }
  return lines;
}

}  // namespace app
