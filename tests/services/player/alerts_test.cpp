/*
 * Checks the alerts code from the outside in: first the Startup scene with acquisition keys preset
 * in the store, then the override text parser on a manager by itself, then the idle and
 * no-internet alerts side by side. Each rig owns its world, and a test drives it by running frames
 * and reads the outcome from variables, event counters and the log. In the last group both alerts
 * share one "open" flag, which is how one panel holds back the other. Time advances only with the
 * frames a test runs, at 60 to the second, so the expected moments follow from adding up those
 * runs.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/FindInScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceStatus.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "services/player/VorlundAlertIdleUser.h"
#include "services/player/VorlundAlertsDialogManager.h"
#include "services/player/VorlundNoInternetUser.h"
#include "support/TestWorld.h"

namespace alerts_test {

using services::VorlundAlertsDialogManager;

// The shipped game started with the acquisition keys as the app's native side writes them.
struct ShippedAlerts {
  // Declared before the capture, which is built from this world's log; members are destroyed in
  // reverse order, so the capture goes first.
  std::unique_ptr<engine::World> world;
  engine::LogCapture* log = nullptr;
  std::unique_ptr<engine::LogCapture> capture;

  // The keys go into the store before Startup loads, so the scene's components find them when they
  // start. An empty argument leaves its key out of the store altogether instead of writing an
  // empty value.
  ShippedAlerts(const std::string& userType, const std::string& requirement, const std::string& overrideKey,
                bool reachable = true) {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = SQUAD_CONTENT_DIR;
    config.types = game::GameTypeRegistry();
    world = std::make_unique<engine::World>(std::move(config));
    capture = std::make_unique<engine::LogCapture>(world->GetLog());
    auto& store = world->Store();
    store.SetInt("vl_current_level", 2);
    if (!userType.empty()) store.SetString(VorlundAlertsDialogManager::kUserTypeKey, userType);
    if (!requirement.empty()) store.SetString(VorlundAlertsDialogManager::kRequirementKey, requirement);
    if (!overrideKey.empty()) store.SetString(VorlundAlertsDialogManager::kOverrideValuesKey, overrideKey);
    if (!reachable) world->Get<engine::DeviceStatus>().SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(world->LoadSceneNow("Startup"));
  }
  // Reads the variable by its asset path when called. This works because Load gives the same
  // instance that the scene changes: the test below sees a flag as false and, 60 frames later, as
  // true.
  bool Flag(const std::string& name) { return world->Assets().Load<engine::Variable<bool>>("variables/player/" + name)->Value(); }
  int FirstAd() { return world->Assets().Load<engine::Variable<int>>("variables/ads/firstAdAtLevel")->Value(); }
  float Interval() { return world->Assets().Load<engine::Variable<float>>("variables/ads/nextAdDelay")->Value(); }
};

// Each row starts a game with its own three keys. "reward" must match exactly: with "Reward" the
// same level50 and override1 keys change nothing, and the first ad stays at the authored level 2.
TEST(AcquisitionOverrides, OnlyARewardUserGetsTheRulesOfItsCampaign) {
  struct Case {
    const char* userType;
    const char* requirement;
    const char* overrideKey;
    bool noInternet, idle, level50;
    int firstAd;
  };
  // For a reward user the no-internet check comes on whatever the requirement is; the requirement
  // picks between the idle check and the level 50 flag, or neither. The override key is looked up
  // separately, so the PLAYTIME row still gets 5 from override3.
  const std::vector<Case> cases = {
      {"reward", "level50", "override1", true, false, true, 3},
      {"reward", "playTime", "override2", true, true, false, 4},
      {"reward", "PLAYTIME", "override3", true, false, false, 5},  // not one of the four spellings
      {"reward", "", "nothing", true, false, false, 2},            // an unknown set keeps the authored values
      {"Reward", "level50", "override1", false, false, false, 2},
      {"", "", "", false, false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.userType) + " / " + c.requirement + " / " + c.overrideKey);
    ShippedAlerts game(c.userType, c.requirement, c.overrideKey);
    // 150 frames are 2.5 s and the 60 that follow make 3.5 s, so the switches must turn on between
    // those two points. A change to the delay has to stay inside that window or move both numbers.
    game.world->RunFrames(150);  // 2.5 s: not yet
    EXPECT_FALSE(game.Flag("checkNoInternet"));
    game.world->RunFrames(60);
    EXPECT_EQ(game.Flag("checkNoInternet"), c.noInternet);
    EXPECT_EQ(game.Flag("checkIdleUser"), c.idle);
    EXPECT_EQ(game.Flag("isLevel50User"), c.level50);
    EXPECT_EQ(game.FirstAd(), c.firstAd);
  }
}

// ---------------------------------------------------------------- override texts

struct OverrideRig {
  // The world comes first because the initialisers of all the assets below, and of the log
  // capture, use it.
  engine::World world{testing_support::QuietConfig()};
  engine::LogCapture log{world.GetLog()};
  engine::Variable<int>* firstAd = world.Assets().Create<engine::Variable<int>>("firstAd");
  engine::Variable<float>* interval = world.Assets().Create<engine::Variable<float>>("interval");
  engine::Variable<int>* multiply = world.Assets().Create<engine::Variable<int>>("multiply");
  engine::Variable<float>* kill = world.Assets().Create<engine::Variable<float>>("kill");
  engine::Variable<float>* base = world.Assets().Create<engine::Variable<float>>("base");
  VorlundAlertsDialogManager* manager = nullptr;
  OverrideRig() {
    auto* o = world.CreateObject("manager");
    // The object stays inactive for the life of the rig. The manager therefore does nothing by
    // itself, and the values change only through the direct call to ApplyOverrideValues.
    o->SetActive(false);
    manager = o->AddComponent<VorlundAlertsDialogManager>();
    manager->RC_firstAd = firstAd;
    manager->RC_intervalAds = interval;
    manager->RC_multiplyLVL = multiply;
    manager->RC_rewardKill = kill;
    manager->RC_rewardbase = base;
    // These starting values must match the authored list in the test, which is how a refused text
    // is recognised: 1, 30, 1, 1, 1 must still be there afterwards.
    firstAd->SetValue(1);
    interval->SetValue(30);
    multiply->SetValue(1);
    kill->SetValue(1);
    base->SetValue(1);
  }
  // Lists the values in the order the text gives them, so "3,60,2,10,5" compares directly with {3,
  // 60, 2, 10, 5}. The whole-number variables are widened to float to fit one vector.
  std::vector<float> Values() const {
    return {static_cast<float>(firstAd->Value()), interval->Value(), static_cast<float>(multiply->Value()), kill->Value(),
            base->Value()};
  }
};

// The text is checked completely before anything is stored. With "3,60,2,10,99999999999" the first
// four numbers are good, yet none of them may reach its variable.
TEST(AcquisitionOverrides, AnOverrideTextSetsAllFiveValuesOrNone) {
  struct Case {
    const char* text;
    std::vector<float> values;
    const char* logged;  // a line the text leaves in the log
  };
  const std::vector<float> authored = {1, 30, 1, 1, 1};
  // The field count is checked as well as each field. A trailing comma adds an empty sixth field,
  // so "3,60,2,10,5," is refused. Spaces around a number and a leading plus or minus are accepted.
  // Every field must be a whole number that fits an int, even where the variable is a float: 6.5
  // is refused for the interval, and 99999999999 is beyond the 32-bit maximum of 2147483647.
  const std::vector<Case> cases = {
      {"3,60,2,10,5", {3, 60, 2, 10, 5}, "ZKA_USER:APPLY OVERRIDE WITH THE FOLLOWING VALUES: 3,60,2,10,5"},
      {" 3, 60,2 ,+10,-5", {3, 60, 2, 10, -5}, "ZKA_USER:APPLY OVERRIDE"},
      {"3,60,2,10", authored, "ZKA_USER:CAN'T APPLY BECAUSE INPUT VALUES ARE : 4 INSTEAD OF 5"},
      {"3,60,2,10,5,", authored, "ARE : 6 INSTEAD OF 5"},
      {"3,x,2,10,5", authored, "ZKA USER: ERROR IN PARSING: x"},
      {"3,,2,10,5", authored, "ZKA USER: ERROR IN PARSING: "},
      {"3,60,2,10,99999999999", authored, "ERROR IN PARSING: 99999999999"},
      {"3,6.5,2,10,5", authored, "ERROR IN PARSING: 6.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new rig for each text, so that neither values nor log lines from an earlier case can
    // satisfy this one.
    OverrideRig rig;
    rig.manager->ApplyOverrideValues(c.text);
    EXPECT_EQ(rig.Values(), c.values);
    EXPECT_TRUE(rig.log.Contains(c.logged));
  }
  OverrideRig rig;
  rig.manager->ApplyOverrideValues("");
  EXPECT_TRUE(rig.log.Lines().empty()) << "an empty text does nothing";
  // The spelling is compared as it stands, without trimming: "Playtime" is accepted, while
  // "playtime " fails on its trailing space.
  EXPECT_TRUE(VorlundAlertsDialogManager::IsPlaytime("Playtime"));
  EXPECT_FALSE(VorlundAlertsDialogManager::IsPlaytime("playtime "));
}

// ---------------------------------------------------------------- the two alerts

struct AlertRig {
  engine::World world{testing_support::QuietConfig()};
  // Both alerts get this same flag. The one that opens sets it, and the other must not show its
  // panel while it is true.
  engine::Variable<bool>* open = world.Assets().Create<engine::Variable<bool>>("open");
  engine::Variable<bool>* idleOn = world.Assets().Create<engine::Variable<bool>>("idleOn");
  engine::Variable<bool>* netOn = world.Assets().Create<engine::Variable<bool>>("netOn");
  engine::Variable<float>* idleSeconds = world.Assets().Create<engine::Variable<float>>("idleSeconds");
  engine::Variable<int>* countdown = world.Assets().Create<engine::Variable<int>>("countdown");
  engine::VoidEventChannel* showIdle = world.Assets().Create<engine::VoidEventChannel>("showIdle");
  engine::VoidEventChannel* quit = world.Assets().Create<engine::VoidEventChannel>("quit");
  engine::VoidEventChannel* showNet = world.Assets().Create<engine::VoidEventChannel>("showNet");
  engine::VoidEventChannel* hideNet = world.Assets().Create<engine::VoidEventChannel>("hideNet");
  services::VorlundAlertIdleUser* idle = nullptr;
  services::VorlundNoInternetUser* net = nullptr;
  engine::Text* counter = nullptr;
  int idleShown = 0, netShown = 0, netHidden = 0;

  AlertRig() {
    // Ten seconds without a touch bring up the panel, which then counts down from 3. The sums in
    // the tests below rest on these two numbers.
    idleSeconds->SetValue(10);
    countdown->SetValue(3);
    // As the authored panel does: showing the idle panel opens the alert.
    showIdle->RegisterNoPayload(this, &idleShown, [this] {
      ++idleShown;
      idle->OpenAlertDialog();
    });
    // Raising the quit channel leads back into the idle alert, whose CloseTheApplication makes
    // Quit() true. The lambda reads idle when the event fires; at this point it is still null, so
    // no channel may be raised before the components exist.
    quit->RegisterNoPayload(this, quit, [this] { idle->CloseTheApplication(); });
    showNet->RegisterNoPayload(this, &netShown, [this] { ++netShown; });
    hideNet->RegisterNoPayload(this, &netHidden, [this] { ++netHidden; });
    auto* o = world.CreateObject("alerts");
    o->SetActive(false);
    counter = world.CreateObject("counter", o)->AddComponent<engine::Text>();
    idle = o->AddComponent<services::VorlundAlertIdleUser>();
    idle->IsAlertDialogOpen = open;
    idle->checkIfUserIsIdle = idleOn;
    idle->secondIdleTimeToCatch = idleSeconds;
    idle->secondToKeepPopupActive = countdown;
    idle->counterTXT = counter;
    idle->ShowPopUp = showIdle;
    idle->QuitApplication = quit;
    net = o->AddComponent<services::VorlundNoInternetUser>();
    net->IsAlertDialogOpen = open;
    net->canCheckNotInternetUser = netOn;
    net->ShowPopUp = showNet;
    net->HidePopUp = hideNet;
    // Switched on last, when every field is wired, so that nothing run on activation meets a null
    // variable or channel.
    o->SetActive(true);
  }
  // Turns seconds into frames. Adding 0.5 before the cut to int rounds to the nearest frame, so a
  // product that lands just under a whole number does not lose one: 0.2 s gives 12 frames.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
  bool Quit() { return world.Get<engine::DeviceStatus>().QuitRequested(); }
};

TEST(IdleUserAlert, ATouchPutsTheAlertOffAndTheCountdownQuitsUnlessThePanelIsClosed) {
  AlertRig rig;
  rig.idle->StartChecking();
  EXPECT_FALSE(rig.idle->alreadyStartedCheckIdleUser) << "off until switched on";
  rig.idleOn->SetValue(true);
  rig.idle->StartChecking();
  rig.Seconds(6);
  rig.world.GetInput().PointerDown(0, {10, 10});  // a touch at 6 s
  rig.Seconds(0.5f);
  rig.world.GetInput().PointerUp(0, {10, 10});
  // Now 11.5 s in. Without the touch the panel would have shown at 10 s; the idle time counts from
  // the release at 6.5 s.
  rig.Seconds(5);
  EXPECT_EQ(rig.idleShown, 0) << "idle for only 5 s";
  rig.Seconds(5.5f);  // 17 s: idle for 10 s since the touch ended at 6.5 s
  EXPECT_EQ(rig.idleShown, 1);
  EXPECT_EQ(rig.counter->GetText(), "3");
  // The panel came up at about 16.5 s and it is now 18 s, so one whole second has been taken off
  // the 3.
  rig.Seconds(1);
  EXPECT_EQ(rig.counter->GetText(), "2");
  rig.world.GetInput().PointerDown(0, {10, 10});  // a touch does not stop the countdown
  rig.Seconds(0.2f);
  rig.world.GetInput().PointerUp(0, {10, 10});
  rig.Seconds(1);
  EXPECT_EQ(rig.counter->GetText(), "1");
  rig.idle->CloseAlertDialog();  // the player closes the panel: the watch starts again
  // Left alone, the countdown would have ended during these 3 s. The text staying at 1 and no quit
  // show that closing the panel stopped it.
  rig.Seconds(3);
  EXPECT_EQ(rig.counter->GetText(), "1");
  EXPECT_FALSE(rig.Quit());
  // 10.5 s after the close, just past the idle limit, so the panel shows a second time and counts
  // from 3 again.
  rig.Seconds(7.5f);
  EXPECT_EQ(rig.idleShown, 2);
  rig.Seconds(3.7f);
  EXPECT_EQ(rig.counter->GetText(), "0");
  EXPECT_TRUE(rig.Quit()) << "the countdown ended";
}

TEST(IdleUserAlert, WaitsForTheNoInternetPanelAndSleepsThroughAds) {
  AlertRig rig;
  rig.world.Get<engine::DeviceStatus>().SetReachability(engine::NetworkReachability::NotReachable);
  rig.netOn->SetValue(true);
  // Opens the no-internet panel first, which sets the shared flag before the idle watch begins.
  rig.net->CheckIfInternetIsOn();
  EXPECT_EQ(rig.netShown, 1);
  EXPECT_TRUE(rig.open->Value());
  rig.idleOn->SetValue(true);
  rig.idle->StartChecking();
  rig.Seconds(12);
  EXPECT_EQ(rig.idleShown, 0) << "the no-internet panel is up";
  // A carrier network counts as online just as a local one does. The 1.1 s that follow give the
  // open alert time to notice the change and hide itself.
  rig.world.Get<engine::DeviceStatus>().SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  rig.Seconds(1.1f);
  EXPECT_EQ(rig.netHidden, 1) << "the network came back";
  EXPECT_FALSE(rig.open->Value());
  // Idle time gathered behind the other panel still counts: the idle panel appears within 1.1 s of
  // the flag clearing, where a fresh count would need 10 s more.
  rig.Seconds(1.1f);
  EXPECT_EQ(rig.idleShown, 1) << "still idle once that panel closed";

  rig.idle->CloseAlertDialog();
  rig.idle->PauseCheckIdle();  // an ad is on screen
  rig.Seconds(20);
  EXPECT_EQ(rig.idleShown, 1);
  // The watch counts from here and not from before the ad. Nothing shows after 9 s, and the panel
  // is back by 10.5 s; had the 20 paused seconds counted, it would have shown during the 9 s.
  rig.idle->ResumeCheckIdle();
  rig.Seconds(9);
  EXPECT_EQ(rig.idleShown, 1);
  rig.Seconds(1.5f);
  EXPECT_EQ(rig.idleShown, 2);
}

TEST(NoInternetAlert, ShowsOnlyWhenSwitchedOnAndOfflineAndClosesOnPause) {
  AlertRig rig;
  rig.world.Get<engine::DeviceStatus>().SetReachability(engine::NetworkReachability::NotReachable);
  rig.net->CheckIfInternetIsOn();
  EXPECT_EQ(rig.netShown, 0) << "switched off";
  rig.netOn->SetValue(true);
  rig.world.Get<engine::DeviceStatus>().SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  rig.net->CheckIfInternetIsOn();
  EXPECT_EQ(rig.netShown, 0) << "online";
  rig.world.Get<engine::DeviceStatus>().SetReachability(engine::NetworkReachability::NotReachable);
  rig.world.RunFrames(1);
  // This pause raises the hide event although no panel is open, which is why the count is already
  // 2 after the second pause below.
  rig.world.SetApplicationPaused(true);
  rig.world.SetApplicationPaused(false);  // coming back checks
  EXPECT_EQ(rig.netShown, 1);
  rig.net->CheckIfInternetIsOn();
  EXPECT_EQ(rig.netShown, 1) << "already open";
  rig.world.SetApplicationPaused(true);
  EXPECT_EQ(rig.netHidden, 2) << "each pause closes the alert";
  EXPECT_FALSE(rig.open->Value());
}

}  // namespace alerts_test
