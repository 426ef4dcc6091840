// The missions button and panel of the shipped content, on network time from a test source.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "framework/utility/VL_DateTime.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/AchievementPanelAdapter.h"
#include "game/meta/IntListStringReader.h"
#include "game/meta/UIPanelDailyAchievement.h"
#include "services/player/VL_InternetTime.h"
#include "support/ShippedContent.h"

namespace missions_panel_test {

using namespace std::chrono;

const sys_seconds kNow = sys_days(year(2026) / June / 1) + hours(8);

struct PanelFixture : ::testing::Test {
  std::unique_ptr<engine::World> world;
  bool online = true;
  engine::Object* root = nullptr;
  game::AchievementPanelAdapter* adapter = nullptr;
  game::UIPanelDailyAchievement* panel = nullptr;
  game::AchievementManager* manager = nullptr;

  // Before the first frame: the stored state the game starts from.
  void Start(const std::function<void(engine::KeyValueStore&)>& store = {}) {
    world = std::make_unique<engine::World>(testing_support::ShippedContentConfig());
    world->Get<services::VL_InternetTime>().SetSource([this](services::VL_InternetTime::Answer answer) {
      answer(online ? services::VL_InternetTimeResult{true, kNow} : services::VL_InternetTimeResult{});
    });
    if (store) store(world->Store());
    world->CreateScene("Main");
    auto* missions = world->Assets().Load<engine::Template>("templates/hud/missions");
    ASSERT_NE(missions, nullptr);
    root = world->Instantiate(*missions);
    adapter = root->GetComponent<game::AchievementPanelAdapter>();
    panel = root->GetComponentInChildren<game::UIPanelDailyAchievement>(true);
    manager = adapter->manager;
    world->RunFrames(2);
    world->Assets().Load<engine::Variable<int>>("variables/currentLevelIndex")->SetValue(3);
    adapter->ShowButton();  // as at the start of a level
    world->RunFrames(30);
  }
  engine::Button* MissionsButton() { return adapter->button.Get(); }
  std::string Timer() { return panel->textTimer->GetText(); }
  game::UIDailyTask* Row(size_t i) { return static_cast<game::UIDailyTask*>(panel->uITaskSpawn->warmed.at(i)); }
};

TEST_F(PanelFixture, RowsShowProgressStatesAndTheCountdownFromNetworkTime) {
  Start([](engine::KeyValueStore& store) {
    // Coins 30 of 30 (completed), enemies 3 of 5, wins 4 of 4 collected, stars, a level.
    store.SetString("AchievementMissions", "-2-0-30-0-1-0-3-0-0-1-4-1-5-1-7-0-6-2-0-0");
    store.SetString("AchievementTimer", Vorlund::VL_DateTime::Format(kNow + hours(1) + minutes(5) + seconds(9)));
    store.SetString("AchievementRewards", "-1-0-0");
    store.SetFloat("VL_currency_experience", 30);
    store.SetString("MissionOptions20", "7");
  });
  ASSERT_TRUE(manager->HasSet());
  EXPECT_TRUE(adapter->alert->ActiveSelf());  // a completed mission waits to be collected
  ASSERT_TRUE(MissionsButton()->IsInteractable());
  MissionsButton()->onClick.Invoke();
  world->RunFrames(1);
  ASSERT_TRUE(panel->Opened());
  EXPECT_EQ(panel->textTitle->GetText(), "Daily Tasks");
  // Half a second after the answer (the frames above): 1 h 5 min 8 s and a half are left.
  EXPECT_EQ(Timer(), "new task in: 01:05:08");
  world->RunFrames(60);
  EXPECT_EQ(Timer(), "new task in: 01:05:07");  // counted on from the network's answer
  EXPECT_EQ(panel->TimerText(3600 + 5 * 60 + 9), "new task in: 01:05:09");

  ASSERT_EQ(panel->uITaskSpawn->warmed.size(), 5u);
  EXPECT_EQ(Row(0)->State(), game::DailyTaskState::Completed);
  EXPECT_EQ(Row(0)->barText->GetText(), "completed");
  EXPECT_TRUE(Row(0)->buttonCompletedState->ActiveSelf());
  EXPECT_FALSE(Row(0)->buttonProgressState->ActiveSelf());
  EXPECT_EQ(Row(1)->barText->GetText(), "3/5");
  EXPECT_TRUE(Row(1)->buttonProgressState->ActiveSelf());
  EXPECT_EQ(Row(2)->State(), game::DailyTaskState::Collected);
  EXPECT_EQ(Row(4)->titleText->GetText(), "Reach level 7");

  // At 30 of 50 the first two markers are reached: one collected, one to claim; the last is the final one.
  world->RunFrames(240);
  const auto& markers = panel->uIRewardBar->Markers();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->State(), game::RewardBarState::Collected);
  EXPECT_EQ(markers[1]->State(), game::RewardBarState::Completed);
  ASSERT_NE(panel->uIRewardBar->FinalMarker(), nullptr);
  EXPECT_EQ(panel->uIRewardBar->FinalMarker()->AmountToCollect(), 50);
  EXPECT_EQ(panel->uIRewardBar->FinalMarker()->State(), game::RewardBarState::Progress);

  // Collecting the mission pays its experience; the row follows the refreshed data.
  auto* xp = world->Assets().Load<Vorlund::VL_Currency>("currencies/experience");
  Row(0)->OnClickCollect();
  world->RunFrames(1);
  EXPECT_FLOAT_EQ(xp->Value(), 35);
  EXPECT_EQ(Row(0)->State(), game::DailyTaskState::Collected);
  EXPECT_FALSE(adapter->alert->ActiveSelf());
  // Claiming the second marker pays the bar reward once the claim has shown.
  auto* coins = world->Assets().Load<Vorlund::VL_Currency>("currencies/coins");
  const float coinsBefore = coins->Value();
  markers[1]->collectButton->onClick.Invoke();
  world->RunFrames(60);
  EXPECT_TRUE(manager->Rewards()[1].reward.Collected);
  EXPECT_FLOAT_EQ(coins->Value(), coinsBefore + 25);
  EXPECT_EQ(world->Store().GetString("AchievementRewards"), "-1-1-0");
}

TEST_F(PanelFixture, AWatchedVideoReplacesTheRowsMission) {
  Start();
  MissionsButton()->onClick.Invoke();
  world->RunFrames(5);
  ASSERT_TRUE(panel->Opened());
  const int packBefore = game::IntListStringReader::ReadString(world->Store().GetString("AchievementMissions"), '-')[4];
  auto* replace = Row(1)->buttonProgressState->GetComponentInChildren<engine::Button>(true);
  ASSERT_NE(replace, nullptr);
  replace->onClick.Invoke();  // asks for a video
  world->Assets().Load<engine::EventChannel<std::string>>("channels/ads/onRVComplete")->Raise(std::string("mission_replace"));
  world->RunFrames(1);
  const int packAfter = game::IntListStringReader::ReadString(world->Store().GetString("AchievementMissions"), '-')[4];
  EXPECT_NE(packAfter, packBefore);
  EXPECT_EQ(Row(1)->titleText->GetText(), manager->Missions()[1]->Title());
  EXPECT_EQ(Row(1)->barText->GetText(), "0/" + std::to_string(static_cast<int>(manager->Missions()[1]->required)));
}

TEST_F(PanelFixture, WithoutNetworkTimeTheButtonWaitsAndSaysSoUntilTheNetworkAnswers) {
  online = false;
  Start();
  EXPECT_FALSE(manager->HasSet());
  EXPECT_FALSE(MissionsButton()->IsInteractable());
  engine::Text* waiting = adapter->waitingLabel.Get();
  ASSERT_NE(waiting, nullptr);
  EXPECT_TRUE(waiting->GetObject().ActiveSelf());
  EXPECT_EQ(waiting->GetText(), "waiting for network time");
  // A panel given data without network time says it waits instead of counting.
  game::OpenDailyAchievement data = adapter->BuildData();
  EXPECT_FALSE(data.Now.has_value());
  panel->Open(data);
  world->RunFrames(1);
  EXPECT_EQ(Timer(), "waiting for network time");
  panel->Close();

  online = true;
  world->RunFrames(static_cast<int>(60 * (game::AchievementPanelAdapter::kRetryFirstSeconds + 1)));
  EXPECT_TRUE(manager->HasSet());
  EXPECT_TRUE(MissionsButton()->IsInteractable());
  EXPECT_FALSE(waiting->GetObject().ActiveSelf());
}

}  // namespace missions_panel_test
