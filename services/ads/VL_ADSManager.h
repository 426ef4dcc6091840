#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "services/ads/VL_ADSSettings.h"
#include "services/ads/VL_ADSType.h"

namespace services {

class VL_ADSManager;

// What the ad code keeps per run: the log switch, the live manager and the time the
// interstitial delay counts from. The clock is the world's real time from the wall-clock time
// the run began, so runs stepped at a fixed frame time count alike.
class VL_ADSState : public engine::System {
 public:
  using Clock = std::chrono::system_clock;
  explicit VL_ADSState(engine::World& world);

  bool ShowLogs = false;
  engine::Handle<VL_ADSManager> instance;
  // When the count for the next interstitial started; none yet stands for the minimum date
  // (year 1), which a time point of nanoseconds cannot hold.
  std::optional<Clock::time_point> timeStartCount;

  Clock::time_point UtcNow() const;

 private:
  Clock::time_point began_;
};

// The one component that talks to the ad service: starts it, keeps a banner loaded, shows
// interstitials under the delay and first-level rules and rewarded videos on request, and turns
// ads off for good when asked. It lives across scene loads; later copies destroy themselves.
class VL_ADSManager : public engine::Component {
 public:
  using StringChannel = engine::EventChannel<std::string>;

  VL_ADSSettings* adsSettings = nullptr;
  engine::Variable<int>* currentLevel = nullptr;
  engine::VoidEventChannel* pauseCheckAppIdle = nullptr;
  engine::VoidEventChannel* resumeCheckAppIdle = nullptr;
  engine::Variable<bool>* adsInitialized = nullptr;
  engine::Variable<std::string>* interstitialPlacement = nullptr;
  engine::Variable<std::string>* rewardedVideoPlacement = nullptr;
  VL_ADSEventsBanner* bannerEventsListener = nullptr;
  VL_ADSEventsInterstitial* interstitialEventsListener = nullptr;
  VL_ADSEventsRewardedVideo* rewardedVideoEventsListener = nullptr;
  engine::VoidEventChannel* initRequest = nullptr;
  engine::VoidEventChannel* disableAdsRequest = nullptr;
  StringChannel* requestInterstitialTrigger = nullptr;
  StringChannel* requestRewardedVideoTrigger = nullptr;
  StringChannel* onRVComplete = nullptr;
  StringChannel* onRVFail = nullptr;
  std::string appId;

  static void Reflect(engine::ClassBuilder<VL_ADSManager>& c);

  void Init();
  void OnMediationInitialized();
  void OnSetNoAds();
  void OnRequestInterstitial(const std::string& placement);
  void OnRequestRewardedVideo(const std::string& placement);
  void LoadBanner();
  void ReloadBanner(float seconds);
  void LoadInterstitial();
  void ReloadInterstitial(float seconds);
  void ShowInterstitial();
  void ShowRewardedVideo();
  void LoadRewardedVideos();
  void ReloadRewardedVideo(float /*seconds*/) {}  // the service loads rewarded videos by itself

  static void RegisterTimeStart(engine::World& world);
  static void Log(engine::World& world, const std::string& message);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool AdsOn() const { return adsSettings && adsSettings->AdsOn(); }
  void Log(const std::string& message) { Log(GetWorld(), message); }
  bool duplicate_ = false;
};

}  // namespace services
