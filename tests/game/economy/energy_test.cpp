#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/events/RegisterEvents.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkTypes.h"
#include "framework/economy/VL_Currency.h"
#include "framework/levels/VL_GameState.h"
#include "framework/utility/VL_DateTime.h"
#include "game/GameTypes.h"
#include "game/economy/EnergyLevelStarter.h"
#include "game/economy/EnergyManager.h"
#include "game/hud/EnergyLabel.h"
#include "services/ServicesTypes.h"
#include "services/player/VL_InternetTime.h"
#include "support/LocalHttpServer.h"
#include "support/TestWorld.h"

namespace energy_test {

using namespace std::chrono;
using game::EnergyLevelStarter;
using game::EnergyManager;
using services::VL_InternetTime;
using services::VL_InternetTimeResult;
using Vorlund::VL_Currency;
using Vorlund::VL_DateTime;
using Vorlund::VL_GameState;

// The program's classes plus the game-state kinds, which the state machine's area registers.
std::shared_ptr<const engine::TypeRegistry> Types() {
  static const std::shared_ptr<const engine::TypeRegistry> registry = [] {
    auto r = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*r);
    Vorlund::RegisterFrameworkTypes(*r);
    services::RegisterServicesTypes(*r);
    game::RegisterGameTypes(*r);
    if (!r->Find("VL_GameStateVariable")) engine::RegisterEventKinds<VL_GameState>(*r, "VL_GameState");
    return r;
  }();
  return registry;
}

const sys_seconds T0 = sys_days(year(2024) / May / 1) + hours(12);

class EnergyTest : public ::testing::Test {
 protected:
  testing_support::TempDir content;
  std::unique_ptr<engine::World> world;
  VL_Currency* energy = nullptr;
  EnergyLevelStarter* starter = nullptr;
  engine::Variable<VL_GameState>* gameState = nullptr;
  int gameplayRequests = 0;
  int insufficient = 0;

  // The network time source: answers at once with `now`, or keeps the answers for the test.
  bool answerAtOnce = true;
  VL_InternetTimeResult now{true, T0};
  std::vector<VL_InternetTime::Answer> asked;

  void SetUp() override {
    content.Write("currencies/energy.json", R"({"type": "VL_Currency", "startAmount": 5, "integerValues": true,
        "onSpentEvent": "channels/energySpent", "onInsufficientAmountEvent": "channels/energyInsufficient"})");
    content.Write("channels/energySpent.json", R"({"type": "VL_CurrencyTransactionEvent"})");
    content.Write("channels/energyInsufficient.json", R"({"type": "VL_CurrencyTransactionEvent"})");
    content.Write("channels/requestGameplayStart.json", R"({"type": "VoidEventChannel"})");
    content.Write("variables/gameState.json", R"({"type": "VL_GameStateVariable", "value": "Idle"})");
    content.Write("settings/energyStarter.json", R"({"type": "EnergyLevelStarter", "energy": "currencies/energy",
        "startGameplayRequest": "channels/requestGameplayStart", "gameState": "variables/gameState"})");
  }

  void MakeWorld(bool authoredEndpoint = false) {
    engine::WorldConfig config = testing_support::QuietConfig();
    if (authoredEndpoint) config.settings.erase("internetTime.endpoint");
    config.contentDir = content.Path();
    config.types = Types();
    world = std::make_unique<engine::World>(config);
    world->GetTime().maximumDeltaTime = 86400;  // lets one frame stand for hours of play
    world->GetTime().fixedDeltaTime = 0;       // without physics steps for those minutes
    starter = world->Assets().Load<EnergyLevelStarter>("settings/energyStarter");
    ASSERT_NE(starter, nullptr);
    EXPECT_TRUE(world->Assets().Errors().empty()) << world->Assets().Errors().front();
    energy = starter->energy;
    gameState = starter->gameState;
    starter->startGameplayRequest->RegisterNoPayload(this, nullptr, [this] { ++gameplayRequests; });
    world->Assets().Load<Vorlund::VL_CurrencyTransactionEvent>("channels/energyInsufficient")
        ->Register(this, nullptr, [this](const float&) { ++insufficient; });
    world->Get<VL_InternetTime>().SetSource([this](VL_InternetTime::Answer answer) {
      if (answerAtOnce)
        answer(now);
      else
        asked.push_back(std::move(answer));
    });
  }

  EnergyManager* AddManager(int max = 5, int delay = 30) {
    auto* manager = world->CreateObject("energy")->AddComponent<EnergyManager>();
    manager->energy = energy;
    manager->maxEnergy = max;
    manager->minutesDelay = delay;
    manager->energySpentEvent = world->Assets().Load<Vorlund::VL_CurrencyTransactionEvent>("channels/energySpent");
    return manager;
  }
  void StoreLastTime(sys_seconds t) { world->Store().SetString("EnergyTimer", VL_DateTime::Format(t)); }
  std::string StoredLastTime() { return world->Store().GetString("EnergyTimer"); }
  void Frame(double seconds = 1.0 / 60) { world->Step(static_cast<float>(seconds)); }
};

TEST_F(EnergyTest, MissedUnitsArriveOnePerFrameAndThePartialPeriodIsKept) {
  MakeWorld();
  energy->SetValue(3);
  StoreLastTime(T0);
  now = {true, T0 + minutes(75)};
  EnergyManager* manager = AddManager();

  Frame();
  EXPECT_TRUE(manager->NetworkTimed());
  EXPECT_FLOAT_EQ(energy->Value(), 4);
  EXPECT_EQ(manager->LastTime(), T0 + minutes(30));
  Frame();
  EXPECT_FLOAT_EQ(energy->Value(), 5);
  EXPECT_EQ(manager->LastTime(), T0 + minutes(60));
  EXPECT_EQ(StoredLastTime(), VL_DateTime::Format(T0 + minutes(60)));

  // At the cap the clock runs on but the partial period stands still.
  const auto clock = manager->CurrentTime();
  Frame(600);
  EXPECT_FLOAT_EQ(energy->Value(), 5);
  EXPECT_NEAR(duration<double>(manager->CurrentTime() - clock).count(), 600, 1e-3);
  EXPECT_EQ(manager->SecondsToNextUnit(), std::nullopt);

  // Below it again (not by a spend), the 15 minutes left over count: 15 more give a unit.
  energy->SetValue(4);
  Frame(14 * 60);
  EXPECT_FLOAT_EQ(energy->Value(), 4);
  Frame(60);
  EXPECT_FLOAT_EQ(energy->Value(), 5);
  EXPECT_EQ(manager->LastTime(), T0 + minutes(100));
}

TEST_F(EnergyTest, ASpendFromFullRestartsThePeriodAtTheClockWithoutAskingAgain) {
  MakeWorld();
  StoreLastTime(T0 - hours(10));
  now = {true, T0};
  EnergyManager* manager = AddManager();
  Frame(3600);
  EXPECT_FLOAT_EQ(energy->Value(), 5);
  ASSERT_TRUE(manager->NetworkTimed());

  answerAtOnce = false;
  Frame(7200);
  ASSERT_TRUE(energy->Pay(1));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(manager->LastTime(), T0 + hours(2));
  EXPECT_EQ(StoredLastTime(), VL_DateTime::Format(T0 + hours(2)));

  // A further spend leaves the running period alone.
  ASSERT_TRUE(energy->Pay(1));
  Frame(30 * 60);
  EXPECT_FLOAT_EQ(energy->Value(), 4);
  EXPECT_EQ(manager->LastTime(), T0 + hours(2) + minutes(30));
}

// A moment ahead of the network's answer came from an answer that was ahead: the units it gave
// are paid back by waiting, but never longer than a full refill (5 x 30 minutes here).
TEST_F(EnergyTest, AStoredMomentAheadOfNetworkTimeIsWaitedForAtMostAFullRefill) {
  MakeWorld();
  energy->SetValue(4);
  EnergyManager* fresh = AddManager();
  Frame();
  EXPECT_EQ(fresh->LastTime(), T0);
  EXPECT_EQ(StoredLastTime(), VL_DateTime::Format(T0));
  world->Destroy(&fresh->GetObject());
  Frame();

  StoreLastTime(T0 + hours(1));
  EnergyManager* ahead = AddManager();
  Frame();
  EXPECT_EQ(ahead->LastTime(), T0 + hours(1));
  EXPECT_NEAR(*ahead->SecondsToNextUnit(), 90 * 60, 1);
  Frame(89 * 60);
  EXPECT_FLOAT_EQ(energy->Value(), 4);
  Frame(61);
  EXPECT_FLOAT_EQ(energy->Value(), 5);
  world->Destroy(&ahead->GetObject());
  Frame();

  energy->SetValue(4);
  StoreLastTime(T0 + years(1));
  EnergyManager* farAhead = AddManager();
  Frame();
  EXPECT_EQ(farAhead->LastTime(), T0 + minutes(150));
  EXPECT_EQ(StoredLastTime(), VL_DateTime::Format(T0 + minutes(150)));
}

// The clock moved both ways between runs: a year ahead refills what a year would give; back at
// the true time, the moment it left is paid back, bounded, and never turned into another refill.
TEST_F(EnergyTest, NetworkTimeAheadThenBackGivesNoSecondRefill) {
  MakeWorld();
  energy->SetValue(0);
  StoreLastTime(T0);
  now = {true, T0 + years(1)};
  EnergyManager* first = AddManager();
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_FLOAT_EQ(energy->Value(), 5);
  energy->Pay(1);  // from full: the period restarts a year ahead
  world->Destroy(&first->GetObject());
  Frame();

  now = {true, T0 + minutes(1)};
  energy->SetValue(0);
  EnergyManager* second = AddManager();
  Frame();
  EXPECT_EQ(second->LastTime(), T0 + minutes(1) + minutes(150));
  Frame(150 * 60);
  EXPECT_FLOAT_EQ(energy->Value(), 0);
  Frame(30 * 60);
  EXPECT_FLOAT_EQ(energy->Value(), 1);
}

// Offline, energy comes back by the time the game runs; network time is asked again at growing
// intervals, and once it answers the time the game was closed is credited.
TEST_F(EnergyTest, OfflineEnergyRegeneratesByRunningTimeAndClosedTimeIsCreditedWhenNetworkTimeReturns) {
  MakeWorld();
  energy->SetValue(2);
  StoreLastTime(T0 - hours(10));
  now = {false, VL_DateTime::MinValue()};
  int queries = 0;
  world->Get<VL_InternetTime>().SetSource([&](VL_InternetTime::Answer answer) {
    ++queries;
    answer(now);
  });
  EnergyManager* manager = AddManager();
  for (bool expected : {true, true, false}) {
    gameState->SetValue(VL_GameState::Idle);
    EXPECT_EQ(starter->TryStartWithEnergy(), expected);
  }
  EXPECT_EQ(gameplayRequests, 2);
  EXPECT_EQ(insufficient, 1);
  EXPECT_FLOAT_EQ(energy->Value(), 0);

  // Asked at 0, 15, 45 and 105 seconds of running time.
  for (int second = 0; second < 200; ++second) Frame(1);
  EXPECT_EQ(queries, 4);
  EXPECT_FALSE(manager->NetworkTimed());
  EXPECT_TRUE(manager->Loaded());
  EXPECT_EQ(manager->LastTime(), T0 - hours(10));
  Frame(30 * 60 - 190);
  EXPECT_FLOAT_EQ(energy->Value(), 1);
  EXPECT_EQ(StoredLastTime(), VL_DateTime::Format(T0 - hours(10) + minutes(30)));
  // Much later the intervals stop growing at ten minutes.
  queries = 0;
  for (int minute = 0; minute < 60; ++minute) Frame(60);
  EXPECT_GE(queries, 5);
  EXPECT_LE(queries, 7);

  // Network time returns: ten hours since the stored moment, most of it with the game closed.
  now = {true, T0};
  for (int i = 0; i < 12 && !manager->NetworkTimed(); ++i) Frame(60);
  ASSERT_TRUE(manager->NetworkTimed());
  Frame();
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(energy->Value(), 5);
}

// A player who has never been online still gets energy back while playing; a restart of the
// period before any network time is moved into it when it answers, without credit for the wait.
TEST_F(EnergyTest, ANewPlayerOfflineRegeneratesAndIsShiftedNotCreditedWhenOnline) {
  MakeWorld();
  now = {false, VL_DateTime::MinValue()};
  EnergyManager* manager = AddManager();
  Frame();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(energy->Pay(1));
  EXPECT_FALSE(world->Store().HasKey(EnergyManager::key));  // nothing in network time to keep
  Frame(29 * 60);
  EXPECT_FLOAT_EQ(energy->Value(), 0);
  EXPECT_NEAR(*manager->SecondsToNextUnit(), 60, 1);
  Frame(60);
  EXPECT_FLOAT_EQ(energy->Value(), 1);

  now = {true, T0 + years(1)};
  Frame(600);  // the next retry answers
  ASSERT_TRUE(manager->NetworkTimed());
  Frame();
  EXPECT_FLOAT_EQ(energy->Value(), 1);
  EXPECT_NEAR(*manager->SecondsToNextUnit(), 30 * 60 - 600, 2);
  EXPECT_TRUE(world->Store().HasKey(EnergyManager::key));
}

TEST_F(EnergyTest, AnUnreadableStoredMomentIsLoggedAndCountingStartsAfresh) {
  MakeWorld();
  energy->SetValue(1);
  world->Store().SetString("EnergyTimer", "31/12/2024 10:00:00");
  engine::LogCapture log(world->GetLog());
  EnergyManager* manager = AddManager();
  Frame();
  EXPECT_TRUE(manager->NetworkTimed());
  ASSERT_EQ(log.CountAtLevel(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("EnergyTimer"));
  EXPECT_EQ(StoredLastTime(), VL_DateTime::Format(T0));
  EXPECT_FLOAT_EQ(energy->Value(), 1);
  Frame(30 * 60);
  EXPECT_FLOAT_EQ(energy->Value(), 2);
}

// Energy as the frame step rounds it and the wait the label shows agree, also between units.
TEST_F(EnergyTest, TheWaitAndTheFrameStepAgreeForFractionalEnergy) {
  MakeWorld();
  energy->integerValues = false;
  EnergyManager* manager = AddManager(5, 30);
  Frame();
  for (float value : {4.4f, 4.5f, 4.6f, 3.5f, 5.0f}) {
    energy->SetValue(value);
    const bool atCap = VL_Currency::RoundHalfToEven(value) >= 5;
    EXPECT_EQ(manager->AtCap(), atCap) << value;
    EXPECT_EQ(manager->SecondsToNextUnit().has_value(), !atCap) << value;
  }
  energy->SetValue(4.4f);
  const double left = *manager->SecondsToNextUnit();
  Frame(left - 1);
  EXPECT_FLOAT_EQ(energy->Value(), 4.4f);
  Frame(2);
  EXPECT_FLOAT_EQ(energy->Value(), 5.4f);
}

TEST_F(EnergyTest, AQueryCutShortByDeactivationIsAskedAgainOnReactivation) {
  MakeWorld();
  energy->SetValue(3);
  StoreLastTime(T0);
  answerAtOnce = false;
  EnergyManager* manager = AddManager();
  Frame();
  ASSERT_EQ(asked.size(), 1u);
  manager->GetObject().SetActive(false);
  asked[0]({true, T0 + minutes(31)});  // arrives for a routine that is gone
  manager->GetObject().SetActive(true);
  ASSERT_EQ(asked.size(), 2u);
  asked[1]({true, T0 + minutes(31)});
  Frame();  // the answer is taken in the routine phase, after this frame's update
  EXPECT_TRUE(manager->NetworkTimed());
  Frame();
  EXPECT_FLOAT_EQ(energy->Value(), 4);
}

// The player sees the energy, the wait for the next unit, and why a swipe was refused.
TEST_F(EnergyTest, TheLabelShowsTheEnergyTheWaitAndARefusal) {
  MakeWorld();
  AddManager(5, 30);
  auto* o = world->CreateObject("label");
  o->SetActive(false);
  auto* text = o->AddComponent<engine::Text>();
  auto* label = o->AddComponent<game::EnergyLabel>();
  label->energy = energy;
  label->label = text;
  label->onInsufficientEvent = world->Assets().Load<Vorlund::VL_CurrencyTransactionEvent>("channels/energyInsufficient");
  o->SetActive(true);
  Frame();
  EXPECT_EQ(text->GetText(), "Energy 5/5");

  gameState->SetValue(VL_GameState::Idle);
  ASSERT_TRUE(starter->TryStartWithEnergy());
  Frame(61);  // a minute of the thirty
  EXPECT_EQ(text->GetText(), "Energy 4/5  +1 in 28:59");

  energy->SetValue(0);
  gameState->SetValue(VL_GameState::Idle);
  EXPECT_FALSE(starter->TryStartWithEnergy());
  Frame();
  EXPECT_EQ(text->GetText().rfind("No energy left  +1 in ", 0), 0u) << text->GetText();
  Frame(3);
  EXPECT_EQ(text->GetText().rfind("Energy 0/5", 0), 0u) << text->GetText();
}

TEST_F(EnergyTest, StartingALevelChargesOneUnitOnlyWhileIdle) {
  MakeWorld();
  struct Case {
    VL_GameState state;
    float energy;
    bool started;
    float energyAfter;
    int requests;
    int refusals;
  };
  const std::vector<Case> cases = {
      {VL_GameState::Idle, 2, true, 1, 1, 0},     {VL_GameState::Idle, 1, true, 0, 1, 0},
      {VL_GameState::Idle, 0, false, 0, 0, 1},    {VL_GameState::Playing, 0, true, 0, 0, 0},
      {VL_GameState::Paused, 3, true, 3, 0, 0},   {VL_GameState::GameOver, 0, true, 0, 0, 0},
      {VL_GameState::Loading, 1, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const char* name = engine::EnumNames<VL_GameState>::Name(c.state);
    gameState->SetValue(c.state);
    energy->SetValue(c.energy);
    gameplayRequests = insufficient = 0;
    EXPECT_EQ(starter->TryStartWithEnergy(), c.started) << name << " " << c.energy;
    EXPECT_FLOAT_EQ(energy->Value(), c.energyAfter) << name << " " << c.energy;
    EXPECT_EQ(gameplayRequests, c.requests) << name << " " << c.energy;
    EXPECT_EQ(insufficient, c.refusals) << name << " " << c.energy;

    gameState->SetValue(c.state);
    energy->SetValue(c.energy);
    gameplayRequests = 0;
    starter->StartWithEnergy();
    EXPECT_EQ(gameplayRequests, c.requests) << "StartWithEnergy " << name << " " << c.energy;
    EXPECT_FLOAT_EQ(energy->Value(), c.energyAfter) << "StartWithEnergy " << name << " " << c.energy;
  }

  energy->integerValues = false;
  gameState->SetValue(VL_GameState::Idle);
  for (auto [amount, can] : std::vector<std::pair<float, bool>>{{0.4f, false}, {0.5f, false}, {0.6f, true}, {1.5f, true}}) {
    energy->SetValue(amount);
    EXPECT_EQ(starter->CanPayEnergy(), can) << amount;
  }
  gameState->SetValue(VL_GameState::Playing);
  energy->SetValue(0);
  EXPECT_TRUE(starter->CanPayEnergy());

  // Without the request channel nothing is charged for a start that cannot happen.
  gameState->SetValue(VL_GameState::Idle);
  energy->SetValue(3);
  starter->startGameplayRequest = nullptr;
  EXPECT_FALSE(starter->TryStartWithEnergy());
  EXPECT_FLOAT_EQ(energy->Value(), 3);
}

TEST_F(EnergyTest, RegeneratesFromTheTimeOfARealServer) {
  using testing_support::LocalHttpServer;
  LocalHttpServer server([](const std::string&) {
    return LocalHttpServer::Reply{LocalHttpServer::Response(503, {"Date: Wed, 01 May 2024 12:31:00 GMT"})};
  });
  content.Write("settings/internetTime.json",
                R"({"type": "VL_InternetTimeSettings", "endpoint": ")" + server.Url() + R"(", "timeoutSeconds": 3})");
  MakeWorld(/*authoredEndpoint=*/true);
  world->Get<VL_InternetTime>().SetSource(nullptr);  // the network, as configured in the content
  energy->SetValue(3);
  StoreLastTime(T0);
  EnergyManager* manager = AddManager();
  ASSERT_TRUE(testing_support::StepUntil(*world, [&] { return manager->NetworkTimed(); }));
  Frame();
  EXPECT_FLOAT_EQ(energy->Value(), 4);
  EXPECT_EQ(manager->LastTime(), T0 + minutes(30));
  EXPECT_EQ(server.Connections(), 1);
}

TEST(EnergyContent, TheShippedStarterIsWiredToTheEnergyTheStateAndTheGameplayRequest) {
  engine::WorldConfig config = testing_support::QuietConfig();
  config.contentDir = SQUAD_CONTENT_DIR;
  config.types = Types();
  engine::World world(config);
  auto* starter = world.Assets().Load<EnergyLevelStarter>("settings/energyStarter");
  ASSERT_NE(starter, nullptr);
  EXPECT_TRUE(world.Assets().Errors().empty());
  ASSERT_NE(starter->energy, nullptr);
  EXPECT_EQ(starter->energy->Path(), "currencies/energy");
  ASSERT_NE(starter->gameState, nullptr);
  EXPECT_EQ(starter->gameState->Path(), "variables/gameState");
  ASSERT_NE(starter->startGameplayRequest, nullptr);
  EXPECT_EQ(starter->startGameplayRequest->Path(), "channels/requestGameplayStart");
  for (const char* currency : {"coins", "energy", "keys", "experience"})
    EXPECT_NE(world.Assets().Load<VL_Currency>(std::string("currencies/") + currency), nullptr) << currency;
  auto* settings = world.Assets().Load<services::VL_InternetTimeSettings>("settings/internetTime");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->endpoint.rfind("https://", 0), 0u);
  EXPECT_TRUE(world.Assets().Errors().empty());
}

// A delay below one minute would regenerate without end; it is read as one minute (with a
// warning naming the authored value).
TEST_F(EnergyTest, ADelayBelowOneMinuteIsReadAsOneMinute) {
  for (int authored : {0, -5}) {
    SCOPED_TRACE(authored);
    MakeWorld();
    engine::LogCapture log(world->GetLog());
    energy->SetValue(3);
    StoreLastTime(T0);
    now = {true, T0 + seconds(150)};
    EnergyManager* manager = AddManager(5, authored);
    Frame();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(energy->Value(), 5);
    EXPECT_EQ(manager->LastTime(), T0 + minutes(2));
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 1);
  }
}

}  // namespace energy_test
