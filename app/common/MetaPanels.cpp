/*
 * Stands in for the player at the pop-ups of a scripted session: it looks through the world's
 * scenes for panels that are shown, clicks what can be claimed or opened, and runs frames between
 * the steps so the game can react. AnswerMetaPanels repeats such passes until one finds nothing
 * open, and returns a line for each thing done. The other two functions serve the same sessions,
 * one by replacing the source of network time, the other by listing the stored state.
 */
#include "app/common/MetaPanels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "framework/economy/VL_Currency.h"
#include "engine/content/AssetDatabase.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/Mission.h"
#include "game/meta/KeysAndChests.h"
#include "game/meta/RewardNote.h"
#include "services/player/VL_InternetTime.h"

namespace app {

namespace {

// One vector is passed to every root in every scene, so this relies on GetComponentsInChildren
// adding to it and not replacing its contents.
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

namespace {

// One pass over the pop-ups that stand open; true when one was.
bool AnswerOpenPanels(engine::World& world, std::vector<std::string>& done) {
  bool any = false;
  for (game::UIPanelDailyReward* panel : AllOfType<game::UIPanelDailyReward>(world)) {
    if (!panel->IsShown()) continue;
    any = true;
    std::string what = "daily reward panel: nothing to claim";
    // At most one unlocked day is claimed per pass. The index counts from 0, so index 2 is
    // reported as day 3.
    for (auto& b : panel->rewardButtons)
      if (b && b->State() == game::UIDailyRewardButton::ButtonState::Unlocked) {
        b->Click();
        what = "daily reward panel: claimed day " + std::to_string(b->index + 1);
        break;
      }
    // Day 7 is a separate component and not one of the buttons above, so it is tested by whether
    // its button can be pressed. If it is claimed too, its line replaces the earlier one.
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
    any = true;
    std::string what = "chest panel: opened";
    for (auto& c : panel->chests) {
      game::UIButtonChest* chest = c.Get();
      // Asked again for each chest, because opening one can use up the last key.
      if (!chest || chest->Opened() || chest->NoKey()) continue;
      const int before = panel->AmountOpened();
      chest->Click();
      world.RunFrames(kSecond);
      // An unchanged count after a second means the click opened nothing, so the remaining chests
      // are not tried.
      if (panel->AmountOpened() == before) break;
      // The number is the order of opening, not the chest's place in the panel: the first one
      // opened is chest 1.
      what += " chest " + std::to_string(before + 1);
    }
    world.RunFrames(2 * kSecond);
    // The panel may have closed by itself during the frames just run.
    if (panel->IsShown()) panel->Close();
    world.RunFrames(kSecond / 2);
    done.push_back(what);
  }
  // Completed missions are collected (the missions panel's Collect); any other pop-up that
  // stands open (the missions panel on its first showing) is closed.
  if (auto* missions = world.Assets().Load<game::AchievementManager>("missions/manager")) {
    // A copy of the list, so collecting a reward cannot disturb the loop. Collecting does not set
    // any, so on its own it does not cause another pass.
    const std::vector<game::Mission*> list = missions->Missions();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->Completed() && !list[i]->Collected) {
        missions->CollectMissionReward(static_cast<int>(i));
        done.push_back("missions: collected \"" + list[i]->Title() + "\"");
      }
  }
  for (game::UIPanelBase* panel : AllOfType<game::UIPanelBase>(world))
    if (panel->IsShown()) {
      any = true;
      // These panels are closed without a line in the result, but they count as open and so lead
      // to another pass.
      panel->Close();
      world.RunFrames(kSecond / 2);
    }
  return any;
}

}  // namespace

std::vector<std::string> AnswerMetaPanels(engine::World& world) {
  std::vector<std::string> done;
  // A pop-up may wait for another to close before it opens.
  for (int pass = 0; pass < 6; ++pass) {
    // Ten frames give a waiting pop-up time to open. The limit of six passes keeps a panel that
    // reopens each time from holding the session forever, though one may then still be open.
    world.RunFrames(kSecond / 6);
    if (!AnswerOpenPanels(world, done)) break;
  }
  return done;
}

void SetNetworkTime(engine::World& world, std::chrono::sys_seconds start) {
  engine::World* w = &world;
  // The source runs whenever the time is asked for, so it reads the world's clock then and not
  // now. Fractions of a second are dropped: a start of 08:00:00 after 90.7 seconds answers
  // 08:01:30.
  world.Get<services::VL_InternetTime>().SetSource([w, start](services::VL_InternetTime::Answer answer) {
    const auto running = std::chrono::seconds(static_cast<long long>(w->GetTime().unscaledTime));
    answer(services::VL_InternetTimeResult{true, start + running});
  });
}

// A key that was never stored gives no line, which keeps it apart from a stored 0 or an empty
// text.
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
    // Currencies are stored as floats and shown as the nearest whole number, so 2.6 is listed as
    // 3.
    if (store.HasKey(key)) lines.push_back(key + " = " + std::to_string(std::lround(store.GetFloat(key))));
  }
  return lines;
}

}  // namespace app
