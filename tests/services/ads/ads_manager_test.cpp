/*
 * Runs the ad manager against a simulated ad mediation and checks when it shows, refuses, pays for
 * or reloads ads. A test adjusts settings or scripts outcomes, calls Start to activate the
 * manager, then raises request channels and moves the clock in quarter-second frames. Results are
 * read from the shown format, the log and the channels gathered in heard. The interstitial delay
 * counts from start-up or from the last ad that restarted it, so the order and length of the
 * Seconds calls decide what a request gets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/platform/AdMediation.h"
#include "services/ads/VL_ADSManager.h"
#include "support/TestWorld.h"

namespace ads_manager_test {

using engine::AdFormat;
using engine::AdOutcome;
using StringChannel = engine::EventChannel<std::string>;
constexpr float kStep = 0.25f;  // exact in binary, so delays compare exactly

// A started ad manager over the simulator (loads take one step), with the interstitial rules
// of the settings: delay 2 s, first ad at level 2, current level 2.
struct AdsFixture : ::testing::Test {
  // Declared before log, so the world outlives the capture attached to its log.
  engine::World world{testing_support::QuietConfig()};
  engine::LogCapture log{world.GetLog()};
  engine::AdSimulatorSettings* sim = nullptr;
  services::VL_ADSSettings* settings = nullptr;
  services::VL_ADSManager* manager = nullptr;
  engine::Variable<int>* level = nullptr;
  std::vector<std::string> heard;

  template <class T>
  T* Make(const std::string& path) {
    return world.Assets().Create<T>(path);
  }
  void SetUp() override {
    auto& assets = world.Assets();
    sim = assets.Create<engine::AdSimulatorSettings>("sim", [](engine::AdSimulatorSettings& s) {
      s.initSeconds = kStep;
      s.loadSeconds = kStep;
      s.interstitialCloseSeconds = 1;
      s.videoSeconds = 2;
      s.networkNames = {"TestNet"};
    });
    world.Get<engine::AdMediation>().SetSettings(sim);
    settings = assets.Create<services::VL_ADSSettings>("settings", [](services::VL_ADSSettings& s) {
      s.showLogs = true;
      s.timeToShowBannerAfterInit = 1;
      s.nextAdDelay = 2.0f;
      s.firstAdAtLevel = 2;
    });
    level = assets.Create<engine::Variable<int>>("level", [](engine::Variable<int>& v) { v.value = 2; });
    auto* o = world.CreateObject("ads");
    // Inactive while it is being wired, so the manager starts up only in Start, after a test has
    // had its chance to change the settings.
    o->SetActive(false);
    manager = o->AddComponent<services::VL_ADSManager>();
    manager->adsSettings = settings;
    manager->currentLevel = level;
    manager->adsInitialized = Make<engine::Variable<bool>>("initialized");
    manager->interstitialPlacement = Make<engine::Variable<std::string>>("interstitialPlacement");
    manager->rewardedVideoPlacement = Make<engine::Variable<std::string>>("rvPlacement");
    manager->bannerEventsListener = Make<services::VL_ADSEventsBanner>("banner");
    auto* inter = manager->interstitialEventsListener = Make<services::VL_ADSEventsInterstitial>("interstitial");
    // Manager and listener hold the same variable, so both see the placement of the latest
    // request.
    inter->placement = manager->interstitialPlacement;
    auto* rv = manager->rewardedVideoEventsListener = Make<services::VL_ADSEventsRewardedVideo>("rewarded");
    rv->placement = manager->rewardedVideoPlacement;
    // One completion channel serves both, so a completion lands in heard whichever of the two
    // raises it. The cancel channel is given to the listener alone and the failure channel to the
    // manager alone.
    rv->onRVCompleteEvent = manager->onRVComplete = Make<StringChannel>("rvComplete");
    rv->onRVCancelEvent = Make<StringChannel>("rvCancel");
    manager->onRVFail = Make<StringChannel>("rvFail");
    manager->requestInterstitialTrigger = Make<StringChannel>("requestInterstitial");
    manager->requestRewardedVideoTrigger = Make<StringChannel>("requestRV");
    manager->initRequest = Make<engine::VoidEventChannel>("init");
    // These paths name the channels created above. An entry in heard is the path followed by the
    // placement, as in "rvCancel chest".
    for (const char* c : {"rvComplete", "rvFail", "rvCancel"})
      assets.Load<StringChannel>(c)->Register(&heard, nullptr,
                                              [this, c](const std::string& p) { heard.push_back(std::string(c) + " " + p); });
  }
  void Start() {
    manager->GetObject().SetActive(true);
    Seconds(1);  // started, and an interstitial and a video are loaded
  }
  // Adding a half before the cast rounds to the nearest whole frame: 1.25 s gives 5 frames of 0.25
  // s.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s / kStep + 0.5f), kStep); }
  engine::AdMediation& Ads() { return world.Get<engine::AdMediation>(); }
  void RequestInterstitial() { manager->requestInterstitialTrigger->Raise("level_end"); }
  void RequestRV(const std::string& placement) { manager->requestRewardedVideoTrigger->Raise(placement); }
  bool Logged(const std::string& text) { return log.Contains("VL_ADS: " + text); }
};

TEST_F(AdsFixture, InterstitialWaitsForTheFirstLevelAndTheDelaySinceStartUp) {
  Start();  // the delay counts from start-up, a quarter second in: 0.75 s have passed
  level->SetValue(1);
  RequestInterstitial();
  EXPECT_TRUE(Logged("event triggered: REQUEST TO SHOW INTERSTITIAL:DENIED: current level is 1/2"));
  level->SetValue(2);
  RequestInterstitial();
  EXPECT_TRUE(Logged("event triggered: REQUEST TO SHOW INTERSTITIAL:DENIED: PASSED ONLY 0.75 SECONDS"));
  EXPECT_FALSE(Ads().ShownFormat());
  // 0.75 s plus 1.25 s makes 2 s, and a wait equal to the delay is already enough.
  Seconds(1.25f);  // exactly the delay
  RequestInterstitial();
  EXPECT_TRUE(Logged("event triggered: REQUEST TO SHOW INTERSTITIAL:ACCEPTED: PLACEMENT"));
  EXPECT_EQ(Ads().ShownFormat(), AdFormat::Interstitial);
  EXPECT_EQ(manager->interstitialPlacement->Value(), "level_end");
  EXPECT_FALSE(Ads().CanCloseShownAd());
  Seconds(1);
  Ads().CloseShownAd();  // the close button shows after the close delay
  EXPECT_FALSE(Ads().ShownFormat());
  // The close restarts the delay and loads the next one.
  Seconds(1);
  RequestInterstitial();
  EXPECT_TRUE(Logged("event triggered: REQUEST TO SHOW INTERSTITIAL:DENIED: PASSED ONLY 1 SECONDS"));
}

TEST_F(AdsFixture, WithoutALevelVariableTheLevelCheckIsSkipped) {
  manager->currentLevel = nullptr;
  // If the level were checked, 99 would deny the request. The 3 s run below are enough to meet the
  // delay.
  settings->firstAdAtLevel = 99;
  Start();
  Seconds(2);
  RequestInterstitial();
  EXPECT_EQ(Ads().ShownFormat(), AdFormat::Interstitial);
}

TEST_F(AdsFixture, NoAdsTurnsOffBannerAndInterstitialsButNotRewardedVideos) {
  Start();
  Seconds(2);  // the banner loads a second after start-up
  EXPECT_TRUE(Ads().BannerShown());
  manager->OnSetNoAds();
  EXPECT_FALSE(settings->AdsOn());
  EXPECT_FALSE(Ads().BannerShown());
  EXPECT_TRUE(Logged("banner destroyed"));
  // The level is met and more than 2 s have passed since start-up, so only the no-ads state can
  // explain this denial.
  RequestInterstitial();
  EXPECT_TRUE(Logged("event triggered: REQUEST TO SHOW INTERSTITIAL:DENIED: NO ADS USER"));
  RequestRV("skin");
  EXPECT_EQ(Ads().ShownFormat(), AdFormat::RewardedVideo);
}

TEST_F(AdsFixture, AdsTurnedOffStayOffAfterARestartWhenKept) {
  settings->adsOffStoreKey = "vl_ads_off";
  settings->SetNoAds();
  // A second settings asset plays the next launch. SetNoAds was called on the first one, so the
  // off state here can come only from what was kept under the shared store key.
  auto* again = world.Assets().Create<services::VL_ADSSettings>("settingsAfterRestart", [](services::VL_ADSSettings& s) {
    s.adsOffStoreKey = "vl_ads_off";
    s.showLogs = true;
  });
  EXPECT_FALSE(again->AdsOn());
  // Swapped in before Start, since start-up is where the manager decides whether to initialize the
  // mediation.
  manager->adsSettings = again;
  Start();
  EXPECT_TRUE(Logged("ads disabled"));
  EXPECT_FALSE(Ads().Initialized());
}

TEST_F(AdsFixture, RewardedVideoPaysOnlyWhenWatchedToTheEndAndThenRestartsTheDelay) {
  Start();
  Seconds(2);
  RequestRV("chest");
  Seconds(1);
  Ads().CloseShownAd();  // half-way: nothing is paid, the delay is not restarted
  // The extra second would also bring out a late completion; heard must hold the cancel alone.
  Seconds(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"rvCancel chest"}));
  // Accepted although the video closed just a second ago, so a cancelled video does not restart
  // the 2 s delay.
  RequestInterstitial();
  EXPECT_EQ(Ads().ShownFormat(), AdFormat::Interstitial);
  Seconds(1);
  Ads().CloseShownAd();

  // Outlasts the delay begun by the interstitial's close, so the denial at the end can come only
  // from the watched video.
  Seconds(3);
  heard.clear();
  RequestRV("skin");
  EXPECT_EQ(manager->rewardedVideoPlacement->Value(), "skin");
  Seconds(2);
  EXPECT_TRUE(Ads().VideoWatched());
  Ads().CloseShownAd();
  EXPECT_EQ(heard, (std::vector<std::string>{"rvComplete skin"}));
  Seconds(1);
  RequestInterstitial();  // the watched video restarted the delay
  EXPECT_TRUE(Logged("event triggered: REQUEST TO SHOW INTERSTITIAL:DENIED: PASSED ONLY 1 SECONDS"));
}

TEST_F(AdsFixture, ARewardedVideoRequestWithoutAVideoFailsAndTheEditorRuleCompletesAtOnce) {
  // Scripted before Start, because the first video is loaded during start-up.
  Ads().Script(AdFormat::RewardedVideo, {AdOutcome::NoFill});
  Start();
  RequestRV("perk");
  EXPECT_EQ(heard, (std::vector<std::string>{"rvFail perk"}));
  EXPECT_TRUE(Logged("event triggered: REQUEST TO SHOW REWARDED VIDEO:DENIED: NO AD AVAILABLE"));

  engine::WorldConfig config = testing_support::QuietConfig();
  // With this setting a request completes at once and no ad appears, so the second world needs
  // neither simulator settings nor a loaded video.
  config.settings["ads.completeAtOnce"] = "true";
  engine::World editor(config);
  auto* o = editor.CreateObject("ads");
  o->SetActive(false);
  auto* m = o->AddComponent<services::VL_ADSManager>();
  m->onRVComplete = editor.Assets().Create<StringChannel>("complete");
  m->rewardedVideoPlacement = editor.Assets().Create<engine::Variable<std::string>>("placement");
  std::vector<std::string> completed;
  m->onRVComplete->Register(&completed, nullptr, [&](const std::string& p) { completed.push_back(p); });
  o->SetActive(true);
  // No request channel is wired on this manager, so the handler is called directly.
  m->OnRequestRewardedVideo("gallery");
  EXPECT_EQ(completed, (std::vector<std::string>{"gallery"}));
  EXPECT_EQ(m->rewardedVideoPlacement->Value(), "gallery");
  EXPECT_FALSE(editor.Get<engine::AdMediation>().ShownFormat());
}

TEST_F(AdsFixture, ScriptedVideosPlayOutByThemselves) {
  // The outcomes are used in order: the first video closes itself early, the second runs its full
  // 2 s, and neither needs CloseShownAd.
  Ads().Script(AdFormat::RewardedVideo, {AdOutcome::CloseEarly, AdOutcome::Complete});
  Start();
  RequestRV("a");
  Seconds(1.5f);
  Seconds(2);  // the second video loads after the early close
  RequestRV("b");
  Seconds(2.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"rvCancel a", "rvComplete b"}));
}

TEST_F(AdsFixture, RepeatedBannerFailuresLeaveOneReloadPendingAndASecondInitIsIgnored) {
  sim->bannerFillRate = 0;
  Start();
  Seconds(1);  // the first load failed; retries every 3 s
  // Asks for a reload while the automatic retry is still waiting. Only one LoadBanner call may
  // remain, as otherwise repeated failures would pile up loads.
  manager->ReloadBanner(3);
  int pending = 0;
  for (auto& call : world.DelayedCalls())
    if (call.owner.Get() == manager && call.name == "LoadBanner") ++pending;
  EXPECT_EQ(pending, 1);
  EXPECT_TRUE(Logged("Banner Events:loaded failed: No fill"));
  manager->initRequest->Raise();
  EXPECT_TRUE(Logged("you are trying initialize ADS again: IGNORE IT"));
}

TEST_F(AdsFixture, ASecondManagerDestroysItself) {
  Start();
  // A handle turns false once its object is destroyed, which a raw pointer could not show.
  engine::Handle<engine::Object> copy(world.CreateObject("copy"));
  copy->AddComponent<services::VL_ADSManager>();
  world.RunFrames(1, kStep);
  EXPECT_EQ(world.Get<services::VL_ADSState>().instance.Get(), manager);
  EXPECT_FALSE(copy);
}

}  // namespace ads_manager_test
