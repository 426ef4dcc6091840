/*
 * Checks analytics from the text of single fields up to the JSON lines the service writes. In the
 * manager tests a raised trigger or a direct SendEvent turns event data into a service line and,
 * with ShowLogs on, a log line; Lines then reads the service's records back. Resource events
 * depend on call order, since events of one currency compare its present value with the amount
 * last reported. The last test uses the service alone, first with a save folder that works and
 * then with one that cannot be made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/platform/AnalyticsService.h"
#include "game/GameTypes.h"
#include "services/analytics/VL_AnalyticsManager.h"
#include "support/TestWorld.h"

namespace analytics_events_test {

using services::FieldType;
using services::VL_AnalyticsField;

// The service's lines as JSON.
std::vector<nlohmann::json> Lines(engine::World& world) {
  std::vector<nlohmann::json> out;
  // parse throws on malformed text, so a broken line fails the test here.
  for (auto& l : world.Get<engine::AnalyticsService>().File().Lines()) out.push_back(nlohmann::json::parse(l));
  return out;
}

TEST(AnalyticsField, FormatsEachTypeTheSameOnEveryDevice) {
  engine::World world(testing_support::QuietConfig());
  auto field = [](FieldType type) {
    VL_AnalyticsField f;
    f.type = type;
    f.name = "F";
    return f;
  };
  struct Case {
    VL_AnalyticsField f;
    std::string text;
  };
  std::vector<Case> cases;
  // set is a generic parameter because each lambda has a type of its own; it fills in the value
  // that the field type reads.
  auto add = [&](FieldType t, auto set, std::string text) {
    VL_AnalyticsField f = field(t);
    set(f);
    cases.push_back({f, std::move(text)});
  };
  add(FieldType::Int, [](auto& f) { f.intValue = -12; }, "-12");
  // Padded with zeros to three digits. The minus sign is not counted in the width, and longer
  // numbers are kept whole.
  add(FieldType::IntFormat, [](auto& f) { f.intValue = 5; }, "005");
  add(FieldType::IntFormat, [](auto& f) { f.intValue = -5; }, "-005");
  add(FieldType::IntFormat, [](auto& f) { f.intValue = 1234; }, "1234");
  add(FieldType::Float, [](auto& f) { f.floatValue = 0.5f; }, "0.5");
  add(FieldType::Float, [](auto& f) { f.floatValue = 12.25f; }, "12.25");
  add(FieldType::Float, [](auto& f) { f.floatValue = 3.0f; }, "3");
  add(FieldType::Bool, [](auto& f) { f.boolValue = true; }, "True");
  add(FieldType::Vector2, [](auto& f) { f.vector2Value = glm::vec2(1.5f, 2); }, "x1.5 y2");
  add(FieldType::Vector3, [](auto& f) { f.vector3Value = glm::vec3(0, -1, 0.25f); }, "x0 y-1 z0.25");
  add(FieldType::Timer, [](auto&) {}, "0");  // never started
  for (auto& c : cases) EXPECT_EQ(c.f.ValueToString(0), c.text) << static_cast<int>(c.f.type);

  std::map<std::string, std::shared_ptr<services::Timer>> timers;
  VL_AnalyticsField a = field(FieldType::Timer), b = field(FieldType::Timer);
  // Equal keys make both fields share one Timer through the map, so a start made through a is seen
  // by b: 3.9 - 1.0 = 2.9, shown as 2.
  a.timerKey = b.timerKey = "level";
  a.RegisterTimer(world, timers);
  b.RegisterTimer(world, timers);
  a.timerRef->Start(1.0f);
  EXPECT_EQ(b.ValueToString(3.9f), "2");  // shared, and whole seconds truncated
  VL_AnalyticsField level = field(FieldType::IntFormat);
  level.name = "Level";
  level.intValue = 7;
  EXPECT_EQ(level.ToString(0), "Level 007");
  // Without a name the field yields an empty text, even though its value is still 7.
  level.name.clear();
  EXPECT_EQ(level.ToString(0), "");
}

// A manager with a progression event and two resource events on one currency, on channels.
struct AnalyticsManagerFixture : ::testing::Test {
  engine::World world{testing_support::QuietConfig()};
  engine::LogCapture log{world.GetLog()};
  engine::VoidEventChannel* trigger = nullptr;
  engine::Variable<float>* coins = nullptr;
  services::VL_AnalyticsManager* manager = nullptr;
  services::VL_ProgressionEventData* progression = nullptr;
  services::VL_ResourceEventData *first = nullptr, *second = nullptr;

  void SetUp() override {
    auto& assets = world.Assets();
    trigger = assets.Create<engine::VoidEventChannel>("trigger");
    auto* changed = assets.Create<engine::EventChannel<float>>("coinsChanged");
    // The starting 100 is what the first resource event is measured against, so a value of 150
    // reports 50.
    coins = assets.Create<engine::Variable<float>>("coins", [](auto& v) { v.value = 100; });
    // progression02 is left unset, which gives the tests an empty part between two filled ones.
    progression = assets.Create<services::VL_ProgressionEventData>("p", [&](auto& e) {
      e.trigger = trigger;
      e.status = engine::ProgressionStatus::Complete;
      e.progression01.name = "World";
      e.progression01.type = FieldType::String;
      e.progression01.stringValue = std::string("Desert");
      e.progression03.name = "Level";
      e.progression03.type = FieldType::IntFormat;
      e.progression03.intValue = 3;
    });
    // The two events differ only in showBalance. Both point to the coins variable, so they count
    // as events of one currency.
    auto resource = [&](const char* path, bool balance) {
      return assets.Create<services::VL_ResourceEventData>(path, [&](auto& e) {
        e.trigger = changed;
        e.currency = coins;
        e.showBalance = balance;
        e.itemType = "shop";
        e.itemId = std::string("chest");
      });
    };
    first = resource("r1", true);
    second = resource("r2", false);
    manager = assets.Create<services::VL_AnalyticsManager>("manager", [&](auto& m) {
      m.progressionEvents = {progression};
      m.resourceEvents = {first, second};
    });
    world.Get<services::VL_AnalyticsState>().ShowLogs = true;
    manager->Enable();
    // Repeated so that logs are on whatever Enable does to the flag.
    world.Get<services::VL_AnalyticsState>().ShowLogs = true;
  }
};

TEST_F(AnalyticsManagerFixture, ProgressionLeavesAnEmptyPartOutOfItsLogLineButNotOutOfTheEvent) {
  trigger->Raise();
  auto lines = Lines(world);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["status"], "Complete");
  EXPECT_EQ(lines[0]["progression01"], "World Desert");
  EXPECT_EQ(lines[0]["progression02"], "");
  EXPECT_EQ(lines[0]["progression03"], "Level 003");
  EXPECT_FALSE(lines[0].contains("score"));
  EXPECT_TRUE(log.Contains("[VL] GA_ProgressionEvent Complete - World Desert - Level 003"));
}

TEST_F(AnalyticsManagerFixture, ResourceEventsOfOneCurrencyShareTheLastReportedAmount) {
  coins->SetValue(150);
  // 150 - 100 = 50 goes out as a Source, and 150 becomes the new base for both events.
  first->SendEvent();
  second->SendEvent();  // nothing changed since the first one reported
  coins->SetValue(120);
  // 120 - 150 = -30: the service line carries 30 with the flow Sink, while the log line keeps the
  // sign.
  second->SendEvent();
  auto lines = Lines(world);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["flow"], "Source");
  EXPECT_EQ(lines[0]["amount"], 50);
  EXPECT_EQ(lines[0]["fields"], nlohmann::json({{"Balance", "150"}}));
  EXPECT_EQ(lines[1]["flow"], "Sink");
  EXPECT_EQ(lines[1]["amount"], 30);
  EXPECT_FALSE(lines[1].contains("fields"));  // no custom fields and no balance: no map at all
  EXPECT_TRUE(log.Contains("[VL] GA_ResourceEvent coins Sink - Amount -30 - Type shop - Id chest - "));
  // Two events use coins, yet the currency is listed once.
  EXPECT_EQ(world.Get<engine::AnalyticsService>().resourceCurrencies, (std::vector<std::string>{"coins"}));
}

TEST_F(AnalyticsManagerFixture, DisabledManagersHearNothingAndBadIndexesWarn) {
  // The manager has one progression event, so 0 is the sole valid index; 3 must warn and send
  // nothing.
  manager->SendProgressionEvent(3);
  EXPECT_TRUE(log.Contains("GA_Manager: Progression Event index out of range: 3"));
  manager->Disable();
  trigger->Raise();
  EXPECT_TRUE(Lines(world).empty());
  EXPECT_EQ(trigger->HandlerCount(), 0u);
}

TEST(AnalyticsService, WritesOneObjectPerLineAndReportsAnUnwritableFileOnce) {
  testing_support::TempDir save;
  {
    // The world lives only in this block, so the service is destroyed and done with its file
    // before the file is read below.
    engine::WorldConfig config = testing_support::QuietConfig();
    config.saveDir = save.Path();
    engine::World world(config);
    auto& service = world.Get<engine::AnalyticsService>();
    service.AddDesignEvent("tutorial:done", 1, nullptr);
    engine::AnalyticsFields fields{{"Level", "001"}};
    service.AddAdEvent(engine::AdAction::Show, engine::AdType::Interstitial, "Net", "level_end", &fields);
  }
  std::ifstream in(save.Path() / "analytics.jsonl");
  std::string a, b;
  std::getline(in, a);
  std::getline(in, b);
  EXPECT_EQ(nlohmann::json::parse(a)["eventId"], "tutorial:done");
  EXPECT_EQ(nlohmann::json::parse(b)["fields"]["Level"], "001");

  engine::WorldConfig config = testing_support::QuietConfig();
  // Depends on the first half having made analytics.jsonl a regular file, since a folder cannot be
  // created beneath one.
  config.saveDir = save.Path() / "analytics.jsonl" / "inside-a-file";  // a folder that cannot be made
  engine::World world(config);
  engine::LogCapture log(world.GetLog());
  auto& service = world.Get<engine::AnalyticsService>();
  for (int i = 0; i < 3; ++i) service.AddDesignEvent("x", 1, nullptr);
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 1);
  EXPECT_EQ(service.File().Lines().size(), 3u);  // kept in memory
}

}  // namespace analytics_events_test
