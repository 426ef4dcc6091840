// The daily reward cycle on network time from a test source: due once a day at the first
// launch's time of day, the week wraps, missed days are not made up, unreadable or tampered
// state starts afresh, and without network time nothing unlocks.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/store/KeyValueStore.h"
#include "framework/economy/VL_Currency.h"
#include "framework/utility/VL_DateTime.h"
#include "game/GameTypes.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/DailyRewards.h"
#include "services/analytics/AttributionData.h"
#include "services/player/VL_InternetTime.h"
#include "support/TestWorld.h"

namespace daily_rewards_test {

using namespace std::chrono;
using game::DailyRewardAdapter;
using game::DailyRewards;
using services::VL_InternetTime;
using services::VL_InternetTimeResult;
using Vorlund::VL_DateTime;

// First launch at 14:30 network time.
const sys_seconds kLaunch = sys_days(year(2024) / May / 1) + hours(14) + minutes(30);

class DailyRewardsTest : public ::testing::Test {
 protected:
  testing_support::TempDir content;
  std::unique_ptr<engine::World> world;
  DailyRewards* daily = nullptr;
  Vorlund::VL_Currency* coins = nullptr;
  std::optional<sys_seconds> now = kLaunch;  // nothing: the network does not answer
  int unlocked = 0;
  std::vector<services::AttributionData> attributions;

  void SetUp() override {
    std::string rewards;
    for (int day = 1; day <= 7; ++day)
      rewards += std::string(day > 1 ? "," : "") + R"({"elements": [{"type": "Currency", "currency": "coins", "amount": )" +
                 std::to_string(day == 7 ? 1000 : day) + "}]}";
    content.Write("coins.json", R"({"type": "VL_Currency", "integerValues": true})");
    content.Write("attribution.json", R"({"type": "AttributionDataEvent"})");
    content.Write("daily.json", R"({"type": "DailyRewards", "attributionDataEvent": "attribution", "rewards": [)" + rewards + "]}");
    MakeWorld();
  }

  // A new launch on the same save.
  void MakeWorld() {
    if (world) world->Store().Save();
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = content.Path();
    config.saveDir = content.Path() / "save";
    config.types = game::GameTypeRegistry();
    world = std::make_unique<engine::World>(config);
    world->Get<VL_InternetTime>().SetSource([this](VL_InternetTime::Answer answer) {
      answer(now ? VL_InternetTimeResult{true, *now} : VL_InternetTimeResult{});
    });
    daily = world->Assets().Load<DailyRewards>("daily");
    coins = world->Assets().Load<Vorlund::VL_Currency>("coins");
    ASSERT_NE(daily, nullptr) << (world->Assets().Errors().empty() ? "" : world->Assets().Errors()[0]);
    daily->RewardUnlocked().RegisterNoPayload(this, nullptr, [this] { ++unlocked; });
    world->Assets().Load<services::AttributionDataEvent>("attribution")->Register(
        this, nullptr, [this](const services::AttributionData& a) { attributions.push_back(a); });
  }

  // A check hosted by a component, as the adapter does; true when it found a reward due.
  bool Check() {
    const int before = unlocked;
    auto* host = world->CreateObject("host")->AddComponent<DailyRewardAdapter>();
    host->dailyRewards = daily;
    world->RunFrames(2);
    return unlocked > before;
  }
  std::string Timer() { return world->Store().GetString(DailyRewards::timerKey); }
};

// Day by day through the week: each day's reward is due at 14:30, pays once, and after the
// seventh the cycle starts again at the first.
TEST_F(DailyRewardsTest, AWeekOfDaysPaysEachOnceThenWrapsToDayOne) {
  float expected = 0;
  for (int day = 0; day < 8; ++day) {
    SCOPED_TRACE("day " + std::to_string(day + 1));
    now = kLaunch + days(day) + minutes(day == 0 ? 0 : 5);  // the first launch sets the time of day
    MakeWorld();
    ASSERT_TRUE(Check());
    const int index = day % 7;
    EXPECT_EQ(daily->NextReward(), index);
    daily->OnCollectReward(index);
    daily->OnCollectReward(index);  // a second tap pays nothing
    expected += index == 6 ? 1000.0f : static_cast<float>(index + 1);
    EXPECT_FLOAT_EQ(coins->Value(), expected);
    EXPECT_EQ(world->Store().GetInt(DailyRewards::rewardsKey), (index + 1) % 7);
    // The next one comes tomorrow at the first launch's time of day, not before.
    EXPECT_EQ(Timer(), VL_DateTime::Format(kLaunch + days(day + 1)));
    now = kLaunch + days(day + 1) - minutes(1);
    MakeWorld();
    EXPECT_FALSE(Check());
    daily->OnCollectReward((index + 1) % 7);
    EXPECT_FLOAT_EQ(coins->Value(), expected);
  }
  ASSERT_EQ(attributions.size(), 8u);
  EXPECT_EQ(attributions[6], (services::AttributionData{"daily_reward", {{"day", "7"}}}));
  EXPECT_EQ(attributions[7], (services::AttributionData{"daily_reward", {{"day", "1"}}}));
}

// Five days away: one reward is due, not five; collecting it sets the next for the day after.
TEST_F(DailyRewardsTest, AMissedWeekIsOneRewardNotMany) {
  ASSERT_TRUE(Check());
  daily->OnCollectReward(0);
  now = kLaunch + days(5) + hours(3);
  MakeWorld();
  ASSERT_TRUE(Check());
  EXPECT_EQ(daily->NextReward(), 1);
  daily->OnCollectReward(2);  // only the due day is collectable
  EXPECT_FLOAT_EQ(coins->Value(), 1);
  daily->OnCollectReward(1);
  EXPECT_FLOAT_EQ(coins->Value(), 3);
  EXPECT_EQ(Timer(), VL_DateTime::Format(kLaunch + days(6)));
  MakeWorld();
  EXPECT_FALSE(Check());
}

// Without network time nothing is read, unlocked or paid, and the panel says it waits; the
// device clock is never asked, so no setting of it earns anything.
TEST_F(DailyRewardsTest, WithoutNetworkTimeNothingUnlocks) {
  now.reset();
  EXPECT_FALSE(Check());
  EXPECT_FALSE(daily->TimeKnown());
  daily->OnCollectReward(0);
  EXPECT_FLOAT_EQ(coins->Value(), 0);
  EXPECT_FALSE(world->Store().HasKey(DailyRewards::timerKey));
  EXPECT_EQ(daily->StatusText(), "Waiting for network time...");
  now = kLaunch;  // the network comes back: the next check finds the first reward
  EXPECT_TRUE(Check());
}

// Stored state that cannot mean a day of the cycle starts it afresh with one log line; a timer
// far in the future (a clock moved back when it was saved) waits one day, never pays today twice.
TEST_F(DailyRewardsTest, BadOrTamperedStateStartsAfreshWithoutASecondClaim) {
  struct Case {
    const char* name;
    std::optional<std::string> timer;
    std::optional<int> data;
    std::optional<std::string> dataText;
    bool due;
    int next;
  };
  const Case cases[] = {
      {"unreadable timer", "next tuesday", 3, {}, true, 3},
      {"day out of the cycle", VL_DateTime::Format(kLaunch - hours(1)), 42, {}, true, 0},
      {"day stored as text", VL_DateTime::Format(kLaunch - hours(1)), {}, "-3-", true, 0},
      {"timer years ahead", VL_DateTime::Format(kLaunch + days(3650)), 2, {}, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->Store().DeleteAll();
    if (c.timer) world->Store().SetString(DailyRewards::timerKey, *c.timer);
    if (c.data) world->Store().SetInt(DailyRewards::rewardsKey, *c.data);
    if (c.dataText) world->Store().SetString(DailyRewards::rewardsKey, *c.dataText);
    EXPECT_EQ(Check(), c.due);
    EXPECT_EQ(daily->NextReward(), c.next);
    EXPECT_TRUE(VL_DateTime::Parse(Timer()).has_value());
  }
  // The far timer now stands at tomorrow's time of day: not due today, due tomorrow.
  EXPECT_EQ(Timer(), VL_DateTime::Format(kLaunch + days(1)));
  now = kLaunch + days(1);
  MakeWorld();
  EXPECT_TRUE(Check());
}

}  // namespace daily_rewards_test
