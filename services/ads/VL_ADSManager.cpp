/*
 * Runs the game's ads: it starts the mediation service, schedules loading, and decides whether a
 * requested ad may be shown. Init hooks up the event listeners and starts the service; its
 * completion callback sets the initialized flag, starts the interstitial clock and asks for the
 * first banner and interstitial. Later requests arrive through event channels and pass a chain of
 * checks before an ad is shown. The settings hold the switches and delays, while VL_ADSState keeps
 * the log switch, the single manager and the clock start for the whole world.
 */
#include "services/ads/VL_ADSManager.h"

#include <cstdio>

#include "engine/core/FloatText.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/behaviours/VL_Preferences.h"
#include "framework/utility/VL_DateTime.h"
#include "framework/utility/VL_Utility.h"
#include "framework/utility/VL_SingleInstance.h"

namespace services {
namespace {

std::string Number(float v) { return engine::ShortestText(v); }

// Six hex digits without alpha, plus the closing zero, fit in the 8 bytes because clamping keeps
// each channel to two digits. Adding 0.5 rounds to the nearest step: 0.5 becomes 128, written as
// 80.
std::string Hex(const glm::vec4& c) {
  auto byte = [](float f) { return static_cast<unsigned>(glm::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

}  // namespace

// --- settings ---

void VL_ADSSettings::Reflect(engine::ClassBuilder<VL_ADSSettings>& c) {
  c.Field("showLogs", &VL_ADSSettings::showLogs)
      .Field("adsOn", &VL_ADSSettings::adsOn)
      .Field("adsOffStoreKey", &VL_ADSSettings::adsOffStoreKey)
      .Field("autoInitialize", &VL_ADSSettings::autoInitialize)
      .Field("validateIntegration", &VL_ADSSettings::validateIntegration)
      .Field("enableBanner", &VL_ADSSettings::enableBanner)
      .Field("enableInterstitials", &VL_ADSSettings::enableInterstitials)
      .Field("enableRewardedVideos", &VL_ADSSettings::enableRewardedVideos)
      .Field("androidAppId", &VL_ADSSettings::androidAppId)
      .Field("iosAppId", &VL_ADSSettings::iosAppId)
      .Field("timeToShowBannerAfterInit", &VL_ADSSettings::timeToShowBannerAfterInit)
      .Field("bannerPosition", &VL_ADSSettings::bannerPosition)
      .Field("bannerSize", &VL_ADSSettings::bannerSize)
      .Field("nextAdDelay", &VL_ADSSettings::nextAdDelay)
      .Field("firstAdAtLevel", &VL_ADSSettings::firstAdAtLevel)
      .Method("SetNoAds", &VL_ADSSettings::SetNoAds);
}

void VL_ADSSettings::OnEnable() {
  GetWorld().Get<VL_ADSState>().ShowLogs = showLogs;
  // The stored flag can only switch ads off. When it is missing or false, adsOn keeps its authored
  // value.
  if (!adsOffStoreKey.empty() && Vorlund::VL_Utility::GetStoredBool(GetWorld(), adsOffStoreKey, false))
    adsOn.SetValue(false);
}

// Switches ads off for this run and stores the choice, which OnEnable reads back on a later start.
// With an empty key the choice lasts only as long as adsOn does.
void VL_ADSSettings::SetNoAds() {
  adsOn.SetValue(false);
  if (!adsOffStoreKey.empty()) Vorlund::VL_Utility::SetStoredBool(GetWorld(), adsOffStoreKey, true);
}

engine::AdBannerSize VL_ADSSettings::GetBannerSize() const {
  switch (bannerSize) {
    case BannerSize::STANDARD:
      return engine::AdBannerSize::Standard;
    case BannerSize::LARGE:
      return engine::AdBannerSize::Large;
    case BannerSize::RECTANGlE:
      return engine::AdBannerSize::Rectangle;
    // Any value not listed above also ends up as the smart size.
    default:
      return engine::AdBannerSize::Smart;
  }
}

// Names the ad kinds that Init passes to the mediation service; a kind that is switched off is
// left out, and the list may be empty.
std::vector<std::string> VL_ADSSettings::GetAdsUnitsToInit() const {
  std::vector<std::string> units;
  if (BannerEnabled()) units.emplace_back("BANNER");
  if (InterstitialsEnabled()) units.emplace_back("INTERSTITIAL");
  if (RVEnabled()) units.emplace_back("REWARDEDVIDEO");
  return units;
}

// --- per-run state ---

VL_ADSState::VL_ADSState(engine::World& world)
    : System(world),
      began_(Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(world.GetTime().unscaledTime))) {}

// The clock is read once, in the constructor, and then advanced by unscaled game time, so changing
// the device's clock during a run does not alter ad delays. If the state is created at 12:00:05
// with 5 seconds elapsed, began_ is 12:00:00, and at 65 seconds this returns 12:01:05.
VL_ADSState::Clock::time_point VL_ADSState::UtcNow() const {
  return began_ + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(GetWorld().GetTime().unscaledTime));
}

// --- manager ---

void VL_ADSManager::Reflect(engine::ClassBuilder<VL_ADSManager>& c) {
  c.Field("adsSettings", &VL_ADSManager::adsSettings)
      .Field("currentLevel", &VL_ADSManager::currentLevel)
      .Field("pauseCheckAppIdle", &VL_ADSManager::pauseCheckAppIdle)
      .Field("resumeCheckAppIdle", &VL_ADSManager::resumeCheckAppIdle)
      .Field("adsInitialized", &VL_ADSManager::adsInitialized)
      .Field("interstitialPlacement", &VL_ADSManager::interstitialPlacement)
      .Field("rewardedVideoPlacement", &VL_ADSManager::rewardedVideoPlacement)
      .Field("bannerEventsListener", &VL_ADSManager::bannerEventsListener)
      .Field("interstitialEventsListener", &VL_ADSManager::interstitialEventsListener)
      .Field("rewardedVideoEventsListener", &VL_ADSManager::rewardedVideoEventsListener)
      .Field("initRequest", &VL_ADSManager::initRequest)
      .Field("disableAdsRequest", &VL_ADSManager::disableAdsRequest)
      .Field("requestInterstitialTrigger", &VL_ADSManager::requestInterstitialTrigger)
      .Field("requestRewardedVideoTrigger", &VL_ADSManager::requestRewardedVideoTrigger)
      .Field("onRVComplete", &VL_ADSManager::onRVComplete)
      .Field("onRVFail", &VL_ADSManager::onRVFail)
      .Method("Init", &VL_ADSManager::Init)
      .Method("OnSetNoAds", &VL_ADSManager::OnSetNoAds)
      .Method("OnRequestInterstitial", &VL_ADSManager::OnRequestInterstitial)
      .Method("OnRequestRewardedVideo", &VL_ADSManager::OnRequestRewardedVideo)
      .Method("LoadBanner", &VL_ADSManager::LoadBanner)
      .Method("LoadRewardedVideos", &VL_ADSManager::LoadRewardedVideos);
}

void VL_ADSManager::Log(engine::World& world, const std::string& message) {
  // This check comes first so that no text is built and no preferences are read while logs are
  // off.
  if (!world.Get<VL_ADSState>().ShowLogs || message.empty()) return;
  world.GetLog().Info("<color=#" + Hex(Vorlund::VL_Preferences::Get(world).adsColor) + ">VL_ADS: " + message +
                      "</color>");
}

void VL_ADSManager::Awake() {
  auto& state = GetWorld().Get<VL_ADSState>();
  // A second manager in the same world is marked here and then stays passive: it skips Init, and
  // OnEnable and OnDisable test the same mark.
  duplicate_ = !Vorlund::KeepSingleInstance(*this, state.instance);
  if (duplicate_) return;
  if (adsSettings) {
    state.ShowLogs = adsSettings->showLogs;
    // Must be set before Init, which hands appId to the mediation service.
    appId = adsSettings->GetAppID();
    if (adsSettings->autoInitialize) Init();
  }
}

// Each channel is optional. Every registration here needs its match in OnDisable, or the channel
// would go on calling a disabled manager.
void VL_ADSManager::OnEnable() {
  if (duplicate_) return;
  if (initRequest) initRequest->Register<&VL_ADSManager::Init>(this);
  if (disableAdsRequest) disableAdsRequest->Register<&VL_ADSManager::OnSetNoAds>(this);
  if (requestInterstitialTrigger) requestInterstitialTrigger->Register<&VL_ADSManager::OnRequestInterstitial>(this);
  if (requestRewardedVideoTrigger) requestRewardedVideoTrigger->Register<&VL_ADSManager::OnRequestRewardedVideo>(this);
  GetWorld().Get<engine::AdMediation>().onInitializationCompleted.Register<&VL_ADSManager::OnMediationInitialized>(this);
}

void VL_ADSManager::OnDisable() {
  // A duplicate never registered, so it has nothing to remove.
  if (duplicate_) return;
  if (initRequest) initRequest->Unregister<&VL_ADSManager::Init>(this);
  if (disableAdsRequest) disableAdsRequest->Unregister<&VL_ADSManager::OnSetNoAds>(this);
  if (requestInterstitialTrigger) requestInterstitialTrigger->Unregister<&VL_ADSManager::OnRequestInterstitial>(this);
  if (requestRewardedVideoTrigger)
    requestRewardedVideoTrigger->Unregister<&VL_ADSManager::OnRequestRewardedVideo>(this);
  GetWorld().Get<engine::AdMediation>().onInitializationCompleted.Unregister<&VL_ADSManager::OnMediationInitialized>(
      this);
}

void VL_ADSManager::OnApplicationPause(bool paused) { GetWorld().Get<engine::AdMediation>().OnApplicationPause(paused); }

void VL_ADSManager::Init() {
  // The flag turns true in OnMediationInitialized, not here. Without an adsInitialized variable
  // there is no guard against a repeated call.
  if (adsInitialized && adsInitialized->Value()) {
    Log("you are trying initialize ADS again: IGNORE IT");
    return;
  }
  // Past this point adsSettings is used with no null test of its own, so a manager without
  // settings has to be turned away here.
  if (!AdsOn()) {
    Log("ads disabled");
    return;
  }
  auto& ads = GetWorld().Get<engine::AdMediation>();
  ads.SetConsent(true);
  Log("start initialize SDK:APPKEY: " + appId);
  // Subscribed ahead of Init, so impressions are already being followed when the first ad loads.
  GetWorld().Get<engine::AnalyticsService>().SubscribeToImpressions(ads);
  if (adsSettings->validateIntegration) {
    Log("initialize SDK: validate integration DEBUG");
    ads.ValidateIntegration();
  }
  if (adsSettings->BannerEnabled() && bannerEventsListener) {
    bannerEventsListener->RegisterEvents();
    // The listener decides when to reload and the manager does the scheduling. The callback holds
    // a plain this, so it may be called only while the manager exists.
    bannerEventsListener->Reload = [this](float s) { ReloadBanner(s); };
  }
  if (adsSettings->InterstitialsEnabled() && interstitialEventsListener) {
    interstitialEventsListener->RegisterEvents();
    interstitialEventsListener->Reload = [this](float s) { ReloadInterstitial(s); };
    // Interstitials and rewarded videos get the events that pause and resume the idle check; the
    // banner listener gets neither.
    interstitialEventsListener->EV_PauseIdleUserCheck = pauseCheckAppIdle;
    interstitialEventsListener->EV_ResumeIdleUserCheck = resumeCheckAppIdle;
  }
  if (adsSettings->RVEnabled() && rewardedVideoEventsListener) {
    rewardedVideoEventsListener->RegisterEvents();
    rewardedVideoEventsListener->Reload = [this](float s) { ReloadRewardedVideo(s); };
    rewardedVideoEventsListener->EV_PauseIdleUserCheck = pauseCheckAppIdle;
    rewardedVideoEventsListener->EV_ResumeIdleUserCheck = resumeCheckAppIdle;
  }
  // Comes last so that the listeners and their callbacks are in place before the service can
  // report anything.
  ads.Init(appId, adsSettings->GetAdsUnitsToInit());
}

// The interstitial clock starts here, so the minimum delay also applies before the first
// interstitial. The banner waits for its configured time, while the interstitial loads at once to
// be ready when asked for. Rewarded videos are not requested here.
void VL_ADSManager::OnMediationInitialized() {
  if (adsInitialized) adsInitialized->SetValue(true);
  RegisterTimeStart(GetWorld());
  if (!adsSettings) return;
  if (adsSettings->BannerEnabled() && AdsOn()) ReloadBanner(adsSettings->timeToShowBannerAfterInit);
  if (adsSettings->InterstitialsEnabled() && AdsOn()) LoadInterstitial();
}

// Restarts the wait for the next interstitial. The previous start is logged before it is
// overwritten; on the first call there is none, and the smallest date is logged instead.
void VL_ADSManager::RegisterTimeStart(engine::World& world) {
  auto& state = world.Get<VL_ADSState>();
  Log(world, "event triggered: time start Count for next Interstitial = " +
                 Vorlund::VL_DateTime::Format(state.timeStartCount
                                                  ? std::chrono::floor<std::chrono::seconds>(*state.timeStartCount)
                                                  : Vorlund::VL_DateTime::MinValue()));
  state.timeStartCount = state.UtcNow();
}

void VL_ADSManager::ReloadBanner(float seconds) {
  // At most one banner load is pending, since a new request replaces the old one: 30 seconds
  // followed by 5 seconds gives a single load after 5. The name must match the one given to
  // Invoke.
  CancelInvoke("LoadBanner");
  Log("event triggered: RELOAD BANNER AFTER " + Number(seconds) + " seconds");
  Invoke("LoadBanner", seconds, [this] { LoadBanner(); });
}

void VL_ADSManager::LoadBanner() {
  Log("event triggered: REQUEST LOAD:BANNER");
  // Size and position come from the settings, so without them the request is only logged.
  if (adsSettings)
    GetWorld().Get<engine::AdMediation>().LoadBanner(adsSettings->GetBannerSize(), adsSettings->bannerPosition);
}

void VL_ADSManager::LoadInterstitial() {
  Log("event triggered: REQUEST LOAD:INTERSTITIAL");
  GetWorld().Get<engine::AdMediation>().LoadInterstitial();
}

void VL_ADSManager::ReloadInterstitial(float seconds) {
  // As with the banner, a newer request replaces the pending one, so repeated failures do not pile
  // up loads.
  CancelInvoke("LoadInterstitial");
  Log("event triggered: RELOAD INTERSTITIAL AFTER " + Number(seconds) + " seconds");
  Invoke("LoadInterstitial", seconds, [this] { LoadInterstitial(); });
}

// Checks run in a fixed order: ads on, level reached, ad loaded, delay passed. The first that
// fails logs its reason and ends the request; no event tells the caller about the denial.
void VL_ADSManager::OnRequestInterstitial(const std::string& placement) {
  Log("event triggered: REQUEST TO SHOW INTERSTITIAL. Placement: " + placement);
  if (!AdsOn()) {
    Log("event triggered: REQUEST TO SHOW INTERSTITIAL:DENIED: NO ADS USER");
    return;
  }
  const int first = adsSettings->LevelToShowFirstAd();
  // With the first ad at level 3, level 2 is denied and level 3 passes. If no currentLevel is set,
  // the level is not checked at all.
  if (currentLevel && currentLevel->Value() < first) {
    Log("event triggered: REQUEST TO SHOW INTERSTITIAL:DENIED: current level is " +
        std::to_string(currentLevel->Value()) + "/" + std::to_string(first));
    return;
  }
  if (!interstitialEventsListener || !interstitialEventsListener->IsAvailable) {
    Log("event triggered: REQUEST TO SHOW INTERSTITIAL: DENIED: NO ADS AVAILABLE");
    return;
  }
  auto& state = GetWorld().Get<VL_ADSState>();
  const VL_ADSState::Clock::time_point now = state.UtcNow();
  // Without a recorded start the time is counted from the smallest date, which reads as a very
  // long wait, so the delay check does not hold back the ad.
  const float seconds =
      state.timeStartCount
          ? std::chrono::duration<float>(now - *state.timeStartCount).count()
          : std::chrono::duration<float>(std::chrono::floor<std::chrono::seconds>(now) - Vorlund::VL_DateTime::MinValue()).count();
  Log("Time passed from start count for next interstitial = " + Number(seconds) + " SECONDS");
  // A wait exactly as long as the delay is enough: with 30 seconds, 29.9 is denied and 30 passes.
  if (seconds < adsSettings->AdsMinimumDelay()) {
    Log("event triggered: REQUEST TO SHOW INTERSTITIAL:DENIED: PASSED ONLY " + Number(seconds) + " SECONDS");
    return;
  }
  Log("event triggered: REQUEST TO SHOW INTERSTITIAL:ACCEPTED: PLACEMENT");
  // Stored before showing, because ShowInterstitial takes the placement from this variable.
  // Accepting does not restart the clock; only RegisterTimeStart does that.
  if (interstitialPlacement) interstitialPlacement->SetValue(placement);
  ShowInterstitial();
}

void VL_ADSManager::ShowInterstitial() {
  Log("event triggered: SHOW INTERSTITIAL:" + (interstitialPlacement ? interstitialPlacement->Value() : std::string()));
  GetWorld().Get<engine::AdMediation>().ShowInterstitial();
}

// Does not ask AdsOn(), so players who switched ads off can still watch a video for a reward.
void VL_ADSManager::OnRequestRewardedVideo(const std::string& placement) {
  // In this mode the request counts as completed without a video: the placement is stored first,
  // then the completion event is raised with it, and availability is not checked.
  if (GetWorld().Get<engine::AdMediation>().CompleteAtOnce()) {
    if (rewardedVideoPlacement) rewardedVideoPlacement->SetValue(placement);
    if (onRVComplete) onRVComplete->Raise(placement);
    return;
  }
  Log("event triggered: REQUEST TO SHOW REWARDED VIDEO");
  if (rewardedVideoEventsListener && rewardedVideoEventsListener->IsAvailable) {
    Log("event triggered: REQUEST TO SHOW REWARDED VIDEO:ACCEPTED");
    if (rewardedVideoPlacement) rewardedVideoPlacement->SetValue(placement);
    // Only starts the video; this method raises no completion event on this path.
    ShowRewardedVideo();
    return;
  }
  // The requester gets its placement back with the failure, so it can tell which request was
  // refused.
  if (onRVFail) onRVFail->Raise(placement);
  Log("event triggered: REQUEST TO SHOW REWARDED VIDEO:DENIED: NO AD AVAILABLE");
}

void VL_ADSManager::ShowRewardedVideo() {
  Log("event triggered: SHOW REWARDED VIDEO:" +
      (rewardedVideoPlacement ? rewardedVideoPlacement->Value() : std::string()));
  GetWorld().Get<engine::AdMediation>().ShowRewardedVideo();
}

void VL_ADSManager::LoadRewardedVideos() { GetWorld().Get<engine::AdMediation>().LoadRewardedVideo(); }

// The setting is switched off and stored before the banner is touched, so an error while
// destroying the banner is only logged and cannot undo the player's choice.
void VL_ADSManager::OnSetNoAds() {
  Log("Setting No Ads");
  if (adsSettings) adsSettings->SetNoAds();
  try {
    GetWorld().Get<engine::AdMediation>().DestroyBanner();
    Log("banner destroyed");
  } catch (const std::exception& e) {
    Log(std::string("banner destroyed: ERROR: ") + e.what());
  }
}

}  // namespace services
