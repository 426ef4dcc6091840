/*
 * Plays the part of an ad service inside the program, with loading delays, fills, failures and ad
 * endings made up from settings, scripts or a seeded random generator. Requests are queued with
 * After and answered by event from BeginFrame, which also ends the ad on show. Init must have
 * finished before load requests have effect. An ad passes from Fill into a ready slot, then
 * through Open into shown_, and leaves by Close, so one full-screen ad is shown at a time.
 */
#include "engine/platform/AdMediation.h"

#include <algorithm>
#include <sstream>

#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"

namespace engine {
namespace {

const char* UnitName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::Interstitial:
      return "INTERSTITIAL";
    case AdFormat::RewardedVideo:
      return "REWARDEDVIDEO";
  }
  return "";
}

// "Complete,NoFill" from the run's settings; unknown words are left out.
std::vector<AdOutcome> ParseOutcomes(const std::string& text) {
  std::vector<AdOutcome> out;
  std::stringstream in(text);
  std::string word;
  // Words are not trimmed, so "Complete, NoFill" gives only Complete: the second word starts with
  // a space.
  while (std::getline(in, word, ',')) {
    if (word == "Complete" || word == "complete") out.push_back(AdOutcome::Complete);
    if (word == "CloseEarly" || word == "closeEarly") out.push_back(AdOutcome::CloseEarly);
    if (word == "NoFill" || word == "noFill") out.push_back(AdOutcome::NoFill);
  }
  return out;
}

}  // namespace

AdMediation::AdMediation(World& world) : System(world) {}

// The lookup runs on first use and is cached. Settings set by SetSettings come first, then the
// asset, then built-in defaults, which defaults_ owns. The flags and scripts from the run's
// configuration are applied on top.
const AdSimulatorSettings& AdMediation::Settings() {
  if (!lookedUp_) {
    lookedUp_ = true;
    if (!settings_ && !GetWorld().Config().contentDir.empty())
      settings_ = GetWorld().Assets().Load<AdSimulatorSettings>(kSettingsPath);
    if (!settings_) {
      defaults_ = std::make_unique<AdSimulatorSettings>();
      settings_ = defaults_.get();
    }
    autoFinish_ = settings_->autoFinish;
    completeAtOnce_ = settings_->completeAtOnce;
    // The run's own settings (command line, tests) win over the authored ones.
    const auto& overrides = GetWorld().Config().settings;
    auto flag = [&](const char* key, bool& field) {
      // A key that is absent keeps the authored value; a value other than "true" or "1" means
      // false.
      if (auto it = overrides.find(key); it != overrides.end()) field = it->second == "true" || it->second == "1";
    };
    flag("ads.autoFinish", autoFinish_);
    flag("ads.completeAtOnce", completeAtOnce_);
    if (auto it = overrides.find("ads.interstitialScript"); it != overrides.end())
      interstitialScriptOverride_ = ParseOutcomes(it->second);
    if (auto it = overrides.find("ads.rewardedScript"); it != overrides.end())
      rewardedScriptOverride_ = ParseOutcomes(it->second);
  }
  return *settings_;
}

// Only the pointer is kept, so the settings must outlive their use here. Passing null brings back
// the normal lookup.
void AdMediation::SetSettings(const AdSimulatorSettings* settings) {
  settings_ = settings;
  lookedUp_ = false;
  Settings();
}

void AdMediation::Script(AdFormat format, std::vector<AdOutcome> outcomes) {
  Settings();
  // Marks the scripts as supplied, so a later Init does not replace them with the authored ones.
  scriptsTaken_ = true;
  auto& queue = format == AdFormat::Interstitial ? interstitialScript_ : rewardedScript_;
  queue.assign(outcomes.begin(), outcomes.end());
}

double AdMediation::Now() const { return GetWorld().GetTime().unscaledTime; }

// The call never runs at once: even a delay of zero, or a negative one, waits for BeginFrame.
void AdMediation::After(double seconds, std::function<void()> call) {
  pending_.push_back({Now() + std::max(0.0, seconds), std::move(call)});
}

void AdMediation::BeginFrame() {
  if (pending_.empty() && !shown_) return;
  const double now = Now();
  // Answers due by now, in the order they were asked; answers may ask again.
  std::vector<Pending> due;
  // Due calls are moved out before they run, because a call may add to pending_ and upset the
  // iteration. What it adds waits for a later BeginFrame, even with no delay.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->at <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Earliest due time first; the stable sort keeps calls with equal times in the order they were
  // asked.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.at < b.at; });
  for (auto& p : due) p.call();

  // A shown ad that ends by itself.
  if (!shown_) return;
  const auto& s = Settings();
  const float seconds = ShownSeconds();
  // The reward is given once, when the video has run its full length, and not at all for a
  // scripted early close. It comes before the closing check, so an ad that ends in this frame is
  // rewarded first.
  if (shown_->format == AdFormat::RewardedVideo && !shown_->rewarded && seconds >= s.videoSeconds &&
      shown_->outcome != AdOutcome::CloseEarly) {
    shown_->rewarded = true;
    onRewardedVideoRewarded.Raise(shown_->info);
  }
  // The reward handler may have closed the ad.
  if (!shown_) return;
  // An ad with no scripted outcome stays open until CloseShownAd unless autoFinish_ is set.
  const bool finishing = shown_->outcome.has_value() || autoFinish_;
  if (!finishing) return;
  // A scripted early close comes halfway: at 5 seconds of a 10 second video.
  const float end = shown_->format == AdFormat::Interstitial ? s.interstitialCloseSeconds
                    : shown_->outcome == AdOutcome::CloseEarly ? s.videoSeconds * 0.5f
                                                                : s.videoSeconds;
  if (seconds >= end) Close();
}

std::optional<AdFormat> AdMediation::ShownFormat() const {
  if (!shown_) return std::nullopt;
  return shown_->format;
}

float AdMediation::ShownSeconds() const { return shown_ ? static_cast<float>(Now() - shown_->openedAt) : 0; }

// A rewarded video may be closed at any moment, giving up a reward not yet earned, while an
// interstitial must first have been up for its closing delay. The const_cast is there because
// Settings may fill its cache.
bool AdMediation::CanCloseShownAd() const {
  if (!shown_) return false;
  if (shown_->format == AdFormat::RewardedVideo) return true;
  return ShownSeconds() >= const_cast<AdMediation*>(this)->Settings().interstitialCloseSeconds;
}

float AdMediation::VideoSecondsLeft() const {
  if (!shown_ || shown_->format != AdFormat::RewardedVideo) return 0;
  return std::max(0.0f, const_cast<AdMediation*>(this)->Settings().videoSeconds - ShownSeconds());
}

void AdMediation::CloseShownAd() {
  if (CanCloseShownAd()) Close();
}

void AdMediation::ClickShownAd() {
  if (!shown_) return;
  if (shown_->format == AdFormat::Interstitial)
    onInterstitialClicked.Raise(shown_->info);
  else
    onRewardedVideoClicked.Raise(shown_->info);
}

void AdMediation::ValidateIntegration() {
  GetWorld().GetLog().Info("[ads] integration: simulator, " + std::to_string(Settings().networkNames.size()) +
                           " network(s), all adapters verified");
}

// Only the first call counts. initialized_ turns true after the simulated delay, and load requests
// made before that are dropped without an event.
void AdMediation::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  if (initRequested_) return;
  initRequested_ = true;
  const auto& s = Settings();
  if (!randomSeeded_) {
    random_.Seed(s.seed);
    randomSeeded_ = true;
  }
  if (!scriptsTaken_) {
    const auto& inter = interstitialScriptOverride_ ? *interstitialScriptOverride_ : s.interstitialScript;
    const auto& rewarded = rewardedScriptOverride_ ? *rewardedScriptOverride_ : s.rewardedScript;
    interstitialScript_.assign(inter.begin(), inter.end());
    rewardedScript_.assign(rewarded.begin(), rewarded.end());
    scriptsTaken_ = true;
  }
  // Only the rewarded unit matters here, as rewarded videos load by themselves once initialization
  // is done.
  rewardedUnit_ = std::find(adUnits.begin(), adUnits.end(), "REWARDEDVIDEO") != adUnits.end();
  GetWorld().GetLog().Info("[ads] simulator starting for app key " + appKey);
  After(s.initSeconds, [this] {
    initialized_ = true;
    onInitializationCompleted.Raise();
    if (rewardedUnit_) ScheduleRewardedLoad(0);
  });
}

AdInfo AdMediation::MakeInfo(AdFormat format) {
  const auto& s = Settings();
  AdInfo info;
  info.adUnit = UnitName(format);
  info.adNetwork = s.networkNames.empty() ? "SimNetwork"
                                          : s.networkNames[static_cast<size_t>(random_.Range(
                                                0, static_cast<int>(s.networkNames.size())))];
  info.revenue = format == AdFormat::Banner         ? s.bannerRevenue
                 : format == AdFormat::Interstitial ? s.interstitialRevenue
                                                    : s.rewardedRevenue;
  return info;
}

// Decides one load. Scripted outcomes are used up first, one per load, then the fill rate decides.
// With "NoFill,Complete" the first load fails, the second gives an ad that plays to its end, and
// the third is left to chance. Banners have no script.
std::optional<AdMediation::Loaded> AdMediation::Fill(AdFormat format) {
  const auto& s = Settings();
  auto* script = format == AdFormat::Interstitial    ? &interstitialScript_
                 : format == AdFormat::RewardedVideo ? &rewardedScript_
                                                     : nullptr;
  std::optional<AdOutcome> outcome;
  if (script && !script->empty()) {
    outcome = script->front();
    script->pop_front();
    if (outcome == AdOutcome::NoFill) return std::nullopt;
  } else {
    const float rate = format == AdFormat::Banner         ? s.bannerFillRate
                       : format == AdFormat::Interstitial ? s.interstitialFillRate
                                                          : s.rewardedFillRate;
    if (random_.Range(0.0f, 1.0f) >= rate) return std::nullopt;
  }
  return Loaded{MakeInfo(format), outcome};
}

void AdMediation::LoadBanner(AdBannerSize size, AdBannerPosition position) {
  if (!initialized_) return;
  // The number marks this request as the latest. If a second load or DestroyBanner raises
  // bannerLoads_ before the answer is due, the older answer sees a different number and drops out.
  const uint64_t load = ++bannerLoads_;
  After(Settings().loadSeconds, [this, load, size, position] {
    if (load != bannerLoads_) return;
    auto ad = Fill(AdFormat::Banner);
    if (!ad) {
      onBannerLoadFailed.Raise(AdError{509, "No fill"});
      return;
    }
    banner_ = ad->info;
    bannerSize_ = size;
    bannerPosition_ = position;
    onImpression.Raise(ad->info);
    onBannerLoaded.Raise(ad->info);
  });
}

void AdMediation::DestroyBanner() {
  ++bannerLoads_;
  banner_.reset();
}

void AdMediation::LoadInterstitial() {
  if (!initialized_ || interstitialLoading_ || interstitialReady_) {
    // Already loaded: the service answers ready again.
    if (initialized_ && interstitialReady_) {
      // The info is copied because the ready ad may be shown, and its slot emptied, before the
      // answer runs.
      AdInfo info = interstitialReady_->info;
      After(0, [this, info] { onInterstitialReady.Raise(info); });
    }
    return;
  }
  interstitialLoading_ = true;
  After(Settings().loadSeconds, [this] {
    // Cleared before the events are raised, so a handler may ask for another load straight away.
    interstitialLoading_ = false;
    interstitialReady_ = Fill(AdFormat::Interstitial);
    if (interstitialReady_)
      onInterstitialReady.Raise(interstitialReady_->info);
    else
      onInterstitialLoadFailed.Raise(AdError{509, "No fill"});
  });
}

void AdMediation::ShowInterstitial() {
  if (!interstitialReady_ || shown_) {
    After(0, [this] { onInterstitialShowFailed.Raise(AdError{shown_ ? 520 : 509, shown_ ? "Another ad is showing" : "No ad loaded"}); });
    return;
  }
  Loaded ad = std::move(*interstitialReady_);
  // The slot is emptied before Open raises its events, so a handler can already load the next
  // interstitial.
  interstitialReady_.reset();
  Open(AdFormat::Interstitial, ad);
}

// Keeps at most one rewarded video loading or ready, so repeated requests are harmless.
void AdMediation::ScheduleRewardedLoad(double seconds) {
  if (rewardedLoading_ || rewardedReady_) return;
  rewardedLoading_ = true;
  After(seconds + Settings().loadSeconds, [this] {
    rewardedLoading_ = false;
    rewardedReady_ = Fill(AdFormat::RewardedVideo);
    if (rewardedReady_) {
      onRewardedVideoAvailable.Raise(rewardedReady_->info);
    } else {
      onRewardedVideoUnavailable.Raise();
      // Retries until an ad fills. The load delay is added again: a retry delay of 5 and a load
      // delay of 1 give 6 seconds between answers. rewardedLoading_ must be false by now, or this
      // call would return at once.
      ScheduleRewardedLoad(Settings().rewardedRetrySeconds);
    }
  });
}

void AdMediation::LoadRewardedVideo() {
  if (initialized_) ScheduleRewardedLoad(0);
}

void AdMediation::ShowRewardedVideo() {
  if (!rewardedReady_ || shown_) {
    After(0, [this] { onRewardedVideoShowFailed.Raise(AdError{509, "No ad loaded"}); });
    return;
  }
  Loaded ad = std::move(*rewardedReady_);
  rewardedReady_.reset();
  onRewardedVideoUnavailable.Raise();
  Open(AdFormat::RewardedVideo, ad);
}

void AdMediation::Open(AdFormat format, const Loaded& ad) {
  // Set before the events, so their handlers already see the ad as shown.
  shown_ = Shown{format, ad.info, Now(), ad.outcome, false};
  GetWorld().GetLog().Info("[ads] showing " + ad.info.adUnit + " from " + ad.info.adNetwork);
  onImpression.Raise(ad.info);
  if (format == AdFormat::Interstitial)
    onInterstitialOpened.Raise(ad.info);
  else
    onRewardedVideoOpened.Raise(ad.info);
}

void AdMediation::Close() {
  if (!shown_) return;
  const Shown closed = *shown_;
  // Cleared before the closing events, so a handler can show another ad; the copy keeps the
  // details for the log and the events.
  shown_.reset();
  GetWorld().GetLog().Info("[ads] " + closed.info.adUnit + " closed" +
                           (closed.format == AdFormat::RewardedVideo ? (closed.rewarded ? ", watched" : " early") : ""));
  if (closed.format == AdFormat::Interstitial) {
    onInterstitialClosed.Raise(closed.info);
  } else {
    onRewardedVideoClosed.Raise(closed.info);
    // The next rewarded video loads by itself, while an interstitial waits for LoadInterstitial.
    ScheduleRewardedLoad(0);
  }
}

}  // namespace engine
