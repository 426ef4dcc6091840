#pragma once
// The ad mediation service: the SDK surface the ad manager talks to, served on this machine by a
// simulator. Its behaviour comes from the settings asset at kSettingsPath (AdSimulatorSettings):
// fill rate per format, load delay, video length, network names and a seed, and scripted
// outcomes for tests and headless runs. Every answer arrives as a callback on the main thread,
// at the start of a later frame (BeginFrame), as an SDK's would. Times are real seconds, so ads
// go on while the game is paused.
//
// What is on screen (the banner, an interstitial, a rewarded video with its countdown) is state
// that AdSimulatorView shows with the interface's objects; the player closes a shown ad through
// CloseShownAd.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

enum class AdFormat { Banner = 0, Interstitial = 1, RewardedVideo = 2 };
enum class AdBannerSize { Standard = 0, Large = 1, Rectangle = 2, Smart = 3 };
enum class AdBannerPosition { Bottom = 0, Top = 1 };
// How a scripted ad ends: watched (an interstitial closes after its close delay, a video after
// its length), closed at half its length, or not filled at all.
enum class AdOutcome { Complete = 0, CloseEarly = 1, NoFill = 2 };

struct AdInfo {
  std::string adUnit;     // "BANNER", "INTERSTITIAL", "REWARDEDVIDEO"
  std::string adNetwork;  // the network that filled it
  double revenue = 0;     // of one impression, in dollars
};
struct AdError {
  int code = 0;
  std::string description;
};

class AdSimulatorSettings : public Asset {
 public:
  float initSeconds = 0.5f;  // from Init to the initialisation callback
  float loadSeconds = 1;     // from a load request to its answer
  float bannerFillRate = 1;  // chance, 0..1, that a load is filled
  float interstitialFillRate = 1;
  float rewardedFillRate = 1;
  float rewardedRetrySeconds = 5;   // the service reloads rewarded videos by itself
  float interstitialCloseSeconds = 2;  // before the close button of an interstitial shows
  float videoSeconds = 5;              // length of a rewarded video
  std::vector<std::string> networkNames{"SimNetwork"};
  float bannerRevenue = 0.0005f;
  float interstitialRevenue = 0.01f;
  float rewardedRevenue = 0.02f;
  uint64_t seed = 7;
  // The editor's rule: rewarded-video requests are answered as watched at once, nothing shown.
  bool completeAtOnce = false;
  // Shown ads play out by themselves as if watched (headless runs, where no one closes them).
  bool autoFinish = false;
  // Outcomes of the next loads of each format, taken one per load, before the fill rate.
  std::vector<AdOutcome> interstitialScript;
  std::vector<AdOutcome> rewardedScript;

  static void Reflect(ClassBuilder<AdSimulatorSettings>& c);
};

class AdMediation : public System {
 public:
  static constexpr const char* kSettingsPath = "settings/adSimulator";

  explicit AdMediation(World& world);

  // --- the SDK surface ---
  void SetConsent(bool consent) { consent_ = consent; }
  void ValidateIntegration();
  void Init(const std::string& appKey, const std::vector<std::string>& adUnits);
  void OnApplicationPause(bool paused) { paused_ = paused; }
  void LoadBanner(AdBannerSize size, AdBannerPosition position);
  void DestroyBanner();
  void LoadInterstitial();
  void ShowInterstitial();
  void LoadRewardedVideo();
  void ShowRewardedVideo();
  bool IsRewardedVideoAvailable() const { return rewardedReady_.has_value(); }

  // Callbacks. Payloads carry the ad's info (network name, revenue) or the error.
  VoidEventChannel onInitializationCompleted;
  EventChannel<AdInfo> onBannerLoaded;
  EventChannel<AdError> onBannerLoadFailed;
  EventChannel<AdInfo> onBannerClicked;
  EventChannel<AdInfo> onInterstitialReady;
  EventChannel<AdError> onInterstitialLoadFailed;
  EventChannel<AdInfo> onInterstitialOpened;
  EventChannel<AdInfo> onInterstitialClicked;
  EventChannel<AdError> onInterstitialShowFailed;
  EventChannel<AdInfo> onInterstitialClosed;
  EventChannel<AdInfo> onRewardedVideoOpened;
  EventChannel<AdInfo> onRewardedVideoClosed;
  EventChannel<AdInfo> onRewardedVideoAvailable;
  VoidEventChannel onRewardedVideoUnavailable;
  EventChannel<AdError> onRewardedVideoShowFailed;
  EventChannel<AdInfo> onRewardedVideoRewarded;
  EventChannel<AdInfo> onRewardedVideoClicked;
  // Impression revenue of every ad shown (the analytics service subscribes).
  EventChannel<AdInfo> onImpression;

  // --- what is on screen ---
  bool Initialized() const { return initialized_; }
  bool Consent() const { return consent_; }
  bool Paused() const { return paused_; }
  bool BannerShown() const { return banner_.has_value(); }
  AdBannerPosition BannerPosition() const { return bannerPosition_; }
  AdBannerSize BannerSize() const { return bannerSize_; }
  const AdInfo* Banner() const { return banner_ ? &*banner_ : nullptr; }
  // The interstitial or rewarded video on screen, if any.
  std::optional<AdFormat> ShownFormat() const;
  const AdInfo* ShownAd() const { return shown_ ? &shown_->info : nullptr; }
  float ShownSeconds() const;  // real seconds since it opened
  // A shown interstitial offers its close button after the close delay; a video always can be closed.
  bool CanCloseShownAd() const;
  // Seconds left of the shown video (0 once watched).
  float VideoSecondsLeft() const;
  bool VideoWatched() const { return shown_ && shown_->rewarded; }
  // The player closes the shown ad; a video closed before its end pays nothing.
  void CloseShownAd();
  void ClickShownAd();

  const AdSimulatorSettings& Settings();
  void SetSettings(const AdSimulatorSettings* settings);
  // The settings' rules, or the run's own (settings "ads.autoFinish", "ads.completeAtOnce").
  bool AutoFinish() { return Settings(), autoFinish_; }
  bool CompleteAtOnce() { return Settings(), completeAtOnce_; }
  // Outcomes for the next loads, for tests and scripted runs.
  void Script(AdFormat format, std::vector<AdOutcome> outcomes);

  void BeginFrame() override;

 private:
  struct Shown {
    AdFormat format;
    AdInfo info;
    double openedAt = 0;
    std::optional<AdOutcome> outcome;  // how it ends by itself, if scripted
    bool rewarded = false;
  };
  struct Loaded {
    AdInfo info;
    std::optional<AdOutcome> outcome;
  };
  double Now() const;
  void After(double seconds, std::function<void()> call);
  // Fill or no fill for one load of a format, with the outcome the loaded ad will have.
  std::optional<Loaded> Fill(AdFormat format);
  AdInfo MakeInfo(AdFormat format);
  void Open(AdFormat format, const Loaded& ad);
  void Close();
  void ScheduleRewardedLoad(double seconds);

  const AdSimulatorSettings* settings_ = nullptr;
  bool lookedUp_ = false;
  std::unique_ptr<AdSimulatorSettings> defaults_;
  bool autoFinish_ = false, completeAtOnce_ = false;
  std::optional<std::vector<AdOutcome>> interstitialScriptOverride_, rewardedScriptOverride_;
  Random random_;
  bool randomSeeded_ = false;
  std::deque<AdOutcome> interstitialScript_, rewardedScript_;
  bool scriptsTaken_ = false;

  struct Pending {
    double at;
    std::function<void()> call;
  };
  std::vector<Pending> pending_;
  bool initialized_ = false, initRequested_ = false, consent_ = false, paused_ = false;
  bool rewardedUnit_ = false, rewardedLoading_ = false;
  std::optional<AdInfo> banner_;
  AdBannerPosition bannerPosition_ = AdBannerPosition::Bottom;
  AdBannerSize bannerSize_ = AdBannerSize::Standard;
  uint64_t bannerLoads_ = 0;  // a newer load or a destroy overrides an older answer
  std::optional<Loaded> interstitialReady_;
  bool interstitialLoading_ = false;
  std::optional<Loaded> rewardedReady_;
  std::optional<Shown> shown_;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::AdFormat, "Banner", "Interstitial", "RewardedVideo");
SQUAD_ENUM_NAMES(engine::AdBannerSize, "Standard", "Large", "Rectangle", "Smart");
SQUAD_ENUM_NAMES(engine::AdBannerPosition, "Bottom", "Top");
SQUAD_ENUM_NAMES(engine::AdOutcome, "Complete", "CloseEarly", "NoFill");
