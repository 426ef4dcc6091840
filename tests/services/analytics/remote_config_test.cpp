/*
 * Checks how remote values reach game variables and how attribution events are recorded. A setter
 * entry has a type, a key and a default text; the value found for its key is parsed and handed to
 * its callback, with the default as the fallback. Values come from the save folder's file, else
 * from the shipped defaults after their delay, and after a time-out the entries' own defaults
 * apply. Files must therefore be written before Make builds the world, and frames must run before
 * results are read. The last test raises attribution channels and compares the recorded names and
 * values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/events/Variable.h"
#include "engine/platform/AnalyticsService.h"
#include <nlohmann/json.hpp>
#include "game/GameTypes.h"
#include "services/analytics/AttributionEvents.h"
#include "services/analytics/VL_AnalyticsField.h"
#include "services/analytics/VL_GARemoteConfigsSetter.h"
#include "support/TestWorld.h"

namespace remote_config_test {

using Init = services::RemoteConfigInitializer;

TEST(RemoteConfigInitializer, ParsesNumbersTheSameOnEveryDevice) {
  struct IntCase {
    const char* text;
    bool ok;
    int value;
  };
  // Surrounding spaces and a sign are accepted; decimals, exponents, empty text and numbers too
  // large for an int are refused. The value is compared only on success, so v is left open after a
  // failure.
  for (const IntCase& c : std::vector<IntCase>{{"42", true, 42}, {" -7 ", true, -7}, {"+3", true, 3}, {"4.5", false, 0},
                                               {"", false, 0}, {"99999999999", false, 0}, {"1e3", false, 0}}) {
    int v = 0;
    EXPECT_EQ(Init::ParseInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  struct FloatCase {
    const char* text;
    bool ok;
    float value;
  };
  // Stricter than the integer parser: a minus sign, a leading space, an exponent or a comma is
  // refused. The digit before the point may be missing, as .5 gives 0.5.
  for (const FloatCase& c : std::vector<FloatCase>{{"0.25", true, 0.25f}, {"30", true, 30}, {".5", true, 0.5f},
                                                   {"-0.25", false, 0}, {"0,25", false, 0}, {" 1", false, 0},
                                                   {"1e2", false, 0}, {"1.2.3", false, 0}, {".", false, 0}}) {
    float v = 0;
    EXPECT_EQ(Init::ParseFloat(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
  }
}

// A setter over four keys, each setting a variable; content with shipped defaults, and a save
// folder that may hold remote-config.json.
struct RemoteFixture : ::testing::Test {
  // Members are destroyed in reverse order: the log capture first, then the world it listens to,
  // then the folders the world uses.
  testing_support::TempDir content, save;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::LogCapture> log;
  int completed = 0;

  void SetUp() override {
    // delay and order differ here from the defaults of the setter's entries, so a result tells its
    // source: 12.5 is the shipped value, 30 the entry's.
    content.Write("settings/remoteConfigDefaults.json",
                  R"({"type": "RemoteConfigDefaults", "answerSeconds": 1, "values": {"delay": "12.5", "order": "B-A"}})");
  }
  void Make(bool withDefaults = true) {
    if (!withDefaults) std::filesystem::remove(content.Path() / "settings/remoteConfigDefaults.json");
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = content.Path();
    config.saveDir = save.Path();
    config.types = game::GameTypeRegistry();
    world = std::make_unique<engine::World>(config);
    log = std::make_unique<engine::LogCapture>(world->GetLog());
    // The service is initialized here, so a test that wants a remote-config.json must write it
    // before calling Make.
    world->Get<engine::AnalyticsService>().Initialize();
  }
  services::VL_GARemoteConfigsSetter* Setter() {
    auto& assets = world->Assets();
    // A second setter in the same world reuses the variable, so both write to one place. The start
    // value -1 matches no answer or default and so reveals a callback that did not run.
    auto* delay = assets.Has("delay") ? assets.Load<engine::Variable<float>>("delay")
                                      : assets.Create<engine::Variable<float>>("delay", [](auto& v) { v.value = -1; });
    auto* order = assets.Has("order") ? assets.Load<engine::Variable<std::string>>("order")
                                      : assets.Create<engine::Variable<std::string>>("order");
    // Starts at true while the entry's default is false, so applying the default is visible.
    auto* flag = assets.Has("flag") ? assets.Load<engine::Variable<bool>>("flag")
                                    : assets.Create<engine::Variable<bool>>("flag", [](auto& v) { v.value = true; });
    auto* setter = world->CreateObject("setter")->AddComponent<services::VL_GARemoteConfigsSetter>();
    Init d{Init::Type::Float, "delay", "30"};
    // Captures the pointer to the variable, so the copy of the entry stored in the setter still
    // writes to the same asset.
    d.initializeFloat.AddListener([delay](const float& v) { delay->SetValue(v); });
    Init o{Init::Type::String, "order", "A-B"};
    o.initializeString.AddListener([order](const std::string& v) { order->SetValue(v); });
    Init f{Init::Type::Bool, "flag", "false"};
    f.initializeBool.AddListener([flag](const bool& v) { flag->SetValue(v); });
    setter->initializers = {d, o, f};
    setter->onComplete.AddListener([this] { ++completed; });
    return setter;
  }
  float Delay() { return world->Assets().Load<engine::Variable<float>>("delay")->Value(); }
  std::string Order() { return world->Assets().Load<engine::Variable<std::string>>("order")->Value(); }
  bool Flag() { return world->Assets().Load<engine::Variable<bool>>("flag")->Value(); }
};

TEST_F(RemoteFixture, TheSaveFoldersFileWinsAndBadValuesTakeTheEntrysDefault) {
  save.Write("remote-config.json", R"({"delay": "-3", "order": "C-B-A", "flag": "True"})");
  Make();
  Setter();
  // One frame is enough: the save folder's file answers without the one-second wait of the shipped
  // defaults.
  world->RunFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(Delay(), 30);  // a sign does not parse: the entry's default applies
  EXPECT_EQ(Order(), "C-B-A");
  EXPECT_FALSE(Flag());  // only "true" is true
}

TEST_F(RemoteFixture, ABadValueWithABadDefaultLeavesTheCallbackAlone) {
  save.Write("remote-config.json", R"({"delay": "0,5"})");
  Make();
  auto* setter = Setter();
  // Changed on the stored entry, before the first frame applies it. Neither "0,5" nor "soon"
  // parses, so delay keeps its -1, yet the setter still completes.
  setter->initializers[0].defaultValue = "soon";
  world->RunFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(Delay(), -1);
}

TEST_F(RemoteFixture, ACorruptFileIsReportedOnceAndTheShippedDefaultsApply) {
  // Cut off inside the second key. The delay of 5 before the break is not used either, as the file
  // is dropped as a whole.
  save.Write("remote-config.json", R"({"delay": "5", "ord)");
  Make();
  Setter();
  world->RunFrames(30);
  EXPECT_EQ(completed, 0);  // the shipped answer comes after a second
  world->RunFrames(40);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(Delay(), 12.5f);
  EXPECT_EQ(Order(), "B-A");
  EXPECT_EQ(log->CountAtLevel(engine::LogLevel::Warning), 1);
}

TEST_F(RemoteFixture, WithoutAnAnswerTheDefaultsApplyAfterTheTimeOutWithOneWarningPerRun) {
  Make(false);
  auto* a = Setter();
  auto* b = Setter();
  world->RunFrames(20, 0.25f);  // exactly five seconds is not yet more than five
  EXPECT_EQ(completed, 0);
  // The 21st frame makes 5.25 s and passes the limit for both setters, which then disable
  // themselves.
  world->RunFrames(1, 0.25f);
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(a->Enabled());
  EXPECT_FALSE(b->Enabled());
  EXPECT_FLOAT_EQ(Delay(), 30);
  EXPECT_EQ(Order(), "A-B");
  EXPECT_EQ(log->Count("VL: GA Remote Configs not connected."), 1);
}

TEST(AttributionEvents, SendsEachEventWithItsExactNameAndValues) {
  engine::World world(testing_support::QuietConfig());
  auto& assets = world.Assets();
  auto* o = world.CreateObject("attribution");
  o->SetActive(false);
  auto* events = o->AddComponent<services::AttributionEvents>();
  events->levelIndex = assets.Create<engine::Variable<int>>("level", [](auto& v) { v.value = 12; });
  auto* shown = assets.Create<engine::EventChannel<std::string>>("shown");
  auto* rewarded = assets.Create<engine::EventChannel<std::string>>("rewarded");
  auto* skin = assets.Create<engine::VoidEventChannel>("skin");
  events->adImpressionInterstitialTrigger = shown;
  events->adImpressionRewardedVideoTrigger = rewarded;
  events->skinOwnedEvent = skin;
  events->placementInterstitial = assets.Create<engine::Variable<std::string>>("pi", [](auto& v) { v.value = "level_end"; });
  events->placementRewardedVideo = assets.Create<engine::Variable<std::string>>("pr", [](auto& v) { v.value = "chest"; });
  events->skinName = assets.Create<engine::Variable<std::string>>("sn", [](auto& v) { v.value = "Cowboy"; });
  events->skinPayment = assets.Create<engine::Variable<std::string>>("sp", [](auto& v) { v.value = "coins"; });
  events->genericEvent = assets.Create<engine::EventChannel<std::string>>("generic");
  events->genericDataEvent = assets.Create<services::AttributionDataEvent>("data");
  o->SetActive(true);

  // The payload is not used: the placements sent, level_end and chest, come from the variables.
  shown->Raise("ignored");
  rewarded->Raise("ignored");
  skin->Raise();
  events->CallADImpressionBannerEvent();
  events->SendLevelCompleted();
  events->genericEvent->Raise("game_rated");
  // A data event brings its own name and values, and no level is added to them.
  events->genericDataEvent->Raise({"daily_reward", {{"day", "3"}}});
  std::vector<std::string> got;
  for (auto& line : world.Get<engine::AttributionService>().File().Lines()) {
    auto j = nlohmann::json::parse(line);
    // The default JSON object of nlohmann keeps its keys sorted, so dump puts af_level before
    // placement whatever order they were added in.
    got.push_back(j["event"].get<std::string>() + " " + j["values"].dump());
  }
  EXPECT_EQ(got, (std::vector<std::string>{
                     R"(ads_interstitial_view {"af_level":"12","placement":"level_end"})",
                     R"(ads_rv_view {"af_level":"12","placement":"chest"})",
                     R"(skin_purchased {"name":"Cowboy","payment":"coins"})",
                     R"(ads_banner_view {"af_level":"12","placement":"gameplay"})",
                     R"(af_level_achieved {"af_level":"12"})",
                     R"(game_rated {})",
                     R"(daily_reward {"day":"3"})"}));
  // Still the banner's placement: the events sent after it leave this entry as it was.
  EXPECT_EQ(events->tempDictionary.at("placement"), "gameplay");
}

}  // namespace remote_config_test
