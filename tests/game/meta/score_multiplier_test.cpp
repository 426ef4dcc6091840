#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/economy/VL_Currency.h"
#include "engine/ui/Text.h"
#include "game/meta/ScoreMultiplier.h"
#include "game/meta/UIShowReward.h"
#include "support/TestWorld.h"

namespace score_multiplier_test {

struct Multiplier : ::testing::Test {
  engine::World world{testing_support::QuietConfig()};
  Vorlund::VL_Currency* coins = nullptr;
  game::ScoreMultiplier* dial = nullptr;
  std::vector<std::string> journal;

  void SetUp() override {
    coins = world.Assets().Create<Vorlund::VL_Currency>("coins");
    dial = world.CreateObject("dial")->AddComponent<game::ScoreMultiplier>();
    dial->currency = coins;
    dial->baseScore = 20.0f;
  }
  engine::VoidEventChannel* Channel(const std::string& name) {
    auto* c = world.Assets().Create<engine::VoidEventChannel>("channels/" + name);
    c->RegisterNoPayload(this, c, [this, name] { journal.push_back(name); });
    return c;
  }
  // Stops the arrow with the swing clock where it leaves the arrow at angle degrees.
  void StopAt(float angle) {
    dial->arrowMaxAngle = 108;
    // Run until the arrow is within a step of the angle, on its way up from -108.
    for (int i = 0; i < 600 && dial->Angle() < angle; ++i) world.RunFrames(1);
    dial->StopArrow();
  }
};

TEST_F(Multiplier, TheZoneUnderTheArrowGivesTheMultiplier) {
  struct Case {
    float angle;
    int multiplier;
  };
  for (const Case& c : std::vector<Case>{{0, 5}, {-10, 5}, {23.9f, 5}, {24, 4}, {30, 4}, {-52.25f, 3}, {79, 2}, {-108, 2}})
    EXPECT_EQ(dial->MultiplierAt(c.angle), c.multiplier) << c.angle;
  dial->ranges.clear();
  EXPECT_EQ(dial->MultiplierAt(0), 1);
}

TEST_F(Multiplier, TheArrowSwingsOnRealTimeAndStopsOnTheZoneItIsIn) {
  world.GetTime().timeScale = 0;  // the win screen may stand over a paused game
  world.RunFrames(10);
  EXPECT_TRUE(dial->Moving());
  EXPECT_NE(dial->Angle(), 0);
  StopAt(30);
  EXPECT_FALSE(dial->Moving());
  EXPECT_EQ(dial->Multiplier(), dial->MultiplierAt(dial->Angle()));
  const float stopped = dial->Angle();
  world.RunFrames(30);
  EXPECT_EQ(dial->Angle(), stopped);
}

TEST_F(Multiplier, AWatchedVideoPaysTheMultipliedCoinsAsDropsThenMovesOn) {
  auto* spawn = world.Assets().Create<Vorlund::VL_DropSpawnDataEvent>("spawn");
  std::vector<float> drops;
  spawn->Register(this, nullptr, [&](const Vorlund::VL_DropSpawnData& d) { drops.push_back(d.value); });
  coins->dropSpawnEvent = spawn;
  coins->dropPool = coins;  // any asset stands for the pool here
  dial->closeWinScreenEvent = Channel("close");
  dial->openUnlockMenuEvent = Channel("unlock");
  dial->ga_ResourceRewardEvent = Channel("analytics");
  dial->ga_ResourceRewardID = world.Assets().Create<engine::Variable<std::string>>("id");
  dial->waitBeforeContinue = 1.0f;
  world.RunFrames(1);
  StopAt(55);
  ASSERT_EQ(dial->Multiplier(), 3);

  dial->OnRVWatched("win_multiplier");
  ASSERT_EQ(drops.size(), 15u);
  EXPECT_FLOAT_EQ(drops[0], 60);
  for (size_t i = 1; i < drops.size(); ++i) EXPECT_EQ(drops[i], 0);
  EXPECT_EQ(dial->ga_ResourceRewardID->Value(), "levelCompleteX3");
  EXPECT_EQ(journal, (std::vector<std::string>{"analytics"}));
  world.RunFrames(65);
  EXPECT_EQ(journal, (std::vector<std::string>{"analytics", "close", "unlock"}));
  // Continuing afterwards pays nothing more.
  dial->SpawnFx(false);
  EXPECT_EQ(drops.size(), 15u);
}

TEST_F(Multiplier, WithoutDropsOrAfterAFailedVideoTheCoinsArriveOnce) {
  world.RunFrames(1);
  StopAt(0);
  // The video failed: the player continues and takes the plain reward, earned at once.
  dial->SpawnFx(false);
  dial->SpawnFx(true);
  EXPECT_FLOAT_EQ(coins->Value(), 20);
  // A new showing offers a new payout.
  dial->GetObject().SetActive(false);
  dial->GetObject().SetActive(true);
  EXPECT_TRUE(dial->Moving());
  dial->SpawnFx(false);
  EXPECT_FLOAT_EQ(coins->Value(), 40);
}

// With a reward view the payout is a reward collected at once (the wallet hears of it as the
// drops arrive) and the view shows the amount, its burst of drops carrying nothing.
TEST_F(Multiplier, AReviewedPayoutIsCollectedAndShownWithItsBurstOfEmptyDrops) {
  auto* spawn = world.Assets().Create<Vorlund::VL_DropSpawnDataEvent>("spawn");
  std::vector<float> drops;
  spawn->Register(this, nullptr, [&](const Vorlund::VL_DropSpawnData& d) { drops.push_back(d.value); });
  coins->dropSpawnEvent = spawn;
  coins->dropPool = coins;
  int announced = 0;
  coins->AmountChangedEvent().Register(this, nullptr, [&](float) { ++announced; });
  engine::Object* viewObject = world.CreateObject("payout");
  viewObject->SetActive(false);
  auto* view = viewObject->AddComponent<game::UIShowReward>();
  view->textValue = viewObject->AddComponent<engine::Text>();
  dial->showReward = view;
  world.RunFrames(1);
  StopAt(30);
  ASSERT_EQ(dial->Multiplier(), 4);
  dial->OnRVWatched("win_multiplier");
  EXPECT_FLOAT_EQ(coins->Value(), 80);
  EXPECT_EQ(announced, 0);
  EXPECT_TRUE(viewObject->ActiveSelf());
  EXPECT_EQ(view->textValue->text, "$80");
  EXPECT_EQ(drops, std::vector<float>(20, 0.0f));
  dial->SpawnFx(false);
  EXPECT_FLOAT_EQ(coins->Value(), 80);
  world.RunFrames(150);
  EXPECT_FALSE(viewObject->ActiveSelf()) << "the view closes by itself";
}

}  // namespace score_multiplier_test
