/*
 * Turns the ad service's callbacks into availability flags, variable values and game events, with
 * one listener asset for each ad format. RegisterEvents in the base class leads to
 * OnRegisterEvents, which subscribes the handlers, and OnUnregisterEvents must mirror that list.
 * The handlers keep IsAvailable current, ask for the next load through DoReload and raise channels
 * that may be left unset. Full-screen formats also pause the idle-user check while they are open,
 * and on closing they restart the interstitial delay, a rewarded video only when it was watched to
 * the end.
 */
#include "services/ads/VL_ADSType.h"

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/ads/VL_ADSManager.h"

namespace services {
namespace {

// A listener holds no pointer to the manager, so it logs through the manager's static overload,
// which needs just the world.
void Log(const VL_ADSType& type, const std::string& message) { VL_ADSManager::Log(type.GetWorld(), message); }

}  // namespace

// Looks the service up in the asset's world at each call instead of storing a reference.
engine::AdMediation& VL_ADSType::Ads() const { return GetWorld().Get<engine::AdMediation>(); }

// --- banner ---

void VL_ADSEventsBanner::Reflect(engine::ClassBuilder<VL_ADSEventsBanner>& c) {
  c.Field("adNetwork", &VL_ADSEventsBanner::adNetwork).Field("onBannelLoadedEvent", &VL_ADSEventsBanner::onBannelLoadedEvent);
}

// Each handler subscribed here needs its twin in OnUnregisterEvents, with the same method and
// object, or it would stay subscribed after the asset is disabled.
void VL_ADSEventsBanner::OnRegisterEvents() {
  auto& ads = Ads();
  ads.onBannerLoaded.Register<&VL_ADSEventsBanner::OnLoaded>(this);
  ads.onBannerLoadFailed.Register<&VL_ADSEventsBanner::OnLoadFailed>(this);
  ads.onBannerClicked.Register<&VL_ADSEventsBanner::OnClicked>(this);
}

void VL_ADSEventsBanner::OnUnregisterEvents() {
  auto& ads = Ads();
  ads.onBannerLoaded.Unregister<&VL_ADSEventsBanner::OnLoaded>(this);
  ads.onBannerLoadFailed.Unregister<&VL_ADSEventsBanner::OnLoadFailed>(this);
  ads.onBannerClicked.Unregister<&VL_ADSEventsBanner::OnClicked>(this);
}

void VL_ADSEventsBanner::OnLoaded(const engine::AdInfo& info) {
  Log(*this, "Banner Events:loaded success");
  IsAvailable = true;
  // The network is stored before the event is raised, so a listener that reads the variable gets
  // the network of this banner, not of the previous one.
  if (adNetwork) adNetwork->SetValue(info.adNetwork);
  if (onBannelLoadedEvent) onBannelLoadedEvent->Raise();
}

void VL_ADSEventsBanner::OnLoadFailed(const engine::AdError& error) {
  Log(*this, "Banner Events:loaded failed: " + error.description);
  // Every failure asks for another load in 3 seconds; the pause does not grow and the tries are
  // not counted here.
  DoReload(3);
}

void VL_ADSEventsBanner::OnClicked() { Log(*this, "Banner Events:clicked"); }

// --- interstitial ---

void VL_ADSEventsInterstitial::Reflect(engine::ClassBuilder<VL_ADSEventsInterstitial>& c) {
  // The two idle-check channels are not listed as fields because the manager fills them in.
  c.Field("adNetwork", &VL_ADSEventsInterstitial::adNetwork)
      .Field("placement", &VL_ADSEventsInterstitial::placement)
      .Field("onInterstitialShowEvent", &VL_ADSEventsInterstitial::onInterstitialShowEvent);
}

void VL_ADSEventsInterstitial::OnRegisterEvents() {
  auto& ads = Ads();
  ads.onInterstitialReady.Register<&VL_ADSEventsInterstitial::OnReady>(this);
  ads.onInterstitialLoadFailed.Register<&VL_ADSEventsInterstitial::OnLoadFailed>(this);
  ads.onInterstitialOpened.Register<&VL_ADSEventsInterstitial::OnOpened>(this);
  ads.onInterstitialClicked.Register<&VL_ADSEventsInterstitial::OnClicked>(this);
  ads.onInterstitialShowFailed.Register<&VL_ADSEventsInterstitial::OnShowFailed>(this);
  ads.onInterstitialClosed.Register<&VL_ADSEventsInterstitial::OnClosed>(this);
}

void VL_ADSEventsInterstitial::OnUnregisterEvents() {
  auto& ads = Ads();
  ads.onInterstitialReady.Unregister<&VL_ADSEventsInterstitial::OnReady>(this);
  ads.onInterstitialLoadFailed.Unregister<&VL_ADSEventsInterstitial::OnLoadFailed>(this);
  ads.onInterstitialOpened.Unregister<&VL_ADSEventsInterstitial::OnOpened>(this);
  ads.onInterstitialClicked.Unregister<&VL_ADSEventsInterstitial::OnClicked>(this);
  ads.onInterstitialShowFailed.Unregister<&VL_ADSEventsInterstitial::OnShowFailed>(this);
  ads.onInterstitialClosed.Unregister<&VL_ADSEventsInterstitial::OnClosed>(this);
}

void VL_ADSEventsInterstitial::OnReady() {
  Log(*this, "Interstitial Events:loaded success");
  IsAvailable = true;
}

void VL_ADSEventsInterstitial::OnLoadFailed() {
  Log(*this, "Interstitial Events:loaded fails");
  IsAvailable = false;
  DoReload(3);
}

// The placement is read when the ad opens, so the channel carries what the variable holds at that
// moment, or an empty string when no variable is set. The network is stored first, for listeners
// that read it during the event.
void VL_ADSEventsInterstitial::OnOpened(const engine::AdInfo& info) {
  Log(*this, "Interstitial Events:showed");
  if (adNetwork) adNetwork->SetValue(info.adNetwork);
  if (onInterstitialShowEvent) onInterstitialShowEvent->Raise(placement ? placement->Value() : std::string());
  if (EV_PauseIdleUserCheck) EV_PauseIdleUserCheck->Raise();
}

void VL_ADSEventsInterstitial::OnClicked() { Log(*this, "Interstitial Events:clicked"); }

// After a failed show the loaded ad no longer counts as available, and a new load is asked for in
// 3 seconds. The idle-user check needs no resume here, since only OnOpened pauses it.
void VL_ADSEventsInterstitial::OnShowFailed() {
  Log(*this, "Interstitial Events:failed to show");
  IsAvailable = false;
  DoReload(3);
}

void VL_ADSEventsInterstitial::OnClosed() {
  Log(*this, "Interstitial Events:closed");
  // The delay to the next interstitial counts from the close, so the time the player spent in this
  // ad does not shorten it.
  VL_ADSManager::RegisterTimeStart(GetWorld());
  // Cleared before the reload: if the new ad reported ready during that call, clearing afterwards
  // would wipe out the flag OnReady had just set.
  IsAvailable = false;
  DoReload(0);
  if (EV_ResumeIdleUserCheck) EV_ResumeIdleUserCheck->Raise();
}

// --- rewarded video ---

void VL_ADSEventsRewardedVideo::Reflect(engine::ClassBuilder<VL_ADSEventsRewardedVideo>& c) {
  c.Field("adNetwork", &VL_ADSEventsRewardedVideo::adNetwork)
      .Field("placement", &VL_ADSEventsRewardedVideo::placement)
      .Field("onRVCompleteEvent", &VL_ADSEventsRewardedVideo::onRVCompleteEvent)
      .Field("onRVCancelEvent", &VL_ADSEventsRewardedVideo::onRVCancelEvent);
}

void VL_ADSEventsRewardedVideo::OnRegisterEvents() {
  auto& ads = Ads();
  ads.onRewardedVideoAvailable.Register<&VL_ADSEventsRewardedVideo::OnAvailable>(this);
  ads.onRewardedVideoUnavailable.Register<&VL_ADSEventsRewardedVideo::OnUnavailable>(this);
  ads.onRewardedVideoOpened.Register<&VL_ADSEventsRewardedVideo::OnOpened>(this);
  ads.onRewardedVideoRewarded.Register<&VL_ADSEventsRewardedVideo::OnRewarded>(this);
  ads.onRewardedVideoClosed.Register<&VL_ADSEventsRewardedVideo::OnClosed>(this);
  ads.onRewardedVideoShowFailed.Register<&VL_ADSEventsRewardedVideo::OnShowFailed>(this);
  ads.onRewardedVideoClicked.Register<&VL_ADSEventsRewardedVideo::OnClicked>(this);
}

void VL_ADSEventsRewardedVideo::OnUnregisterEvents() {
  auto& ads = Ads();
  ads.onRewardedVideoAvailable.Unregister<&VL_ADSEventsRewardedVideo::OnAvailable>(this);
  ads.onRewardedVideoUnavailable.Unregister<&VL_ADSEventsRewardedVideo::OnUnavailable>(this);
  ads.onRewardedVideoOpened.Unregister<&VL_ADSEventsRewardedVideo::OnOpened>(this);
  ads.onRewardedVideoRewarded.Unregister<&VL_ADSEventsRewardedVideo::OnRewarded>(this);
  ads.onRewardedVideoClosed.Unregister<&VL_ADSEventsRewardedVideo::OnClosed>(this);
  ads.onRewardedVideoShowFailed.Unregister<&VL_ADSEventsRewardedVideo::OnShowFailed>(this);
  ads.onRewardedVideoClicked.Unregister<&VL_ADSEventsRewardedVideo::OnClicked>(this);
}

// For this format only the available and unavailable callbacks change IsAvailable; opening,
// closing or failing to show leaves it alone.
void VL_ADSEventsRewardedVideo::OnAvailable() {
  Log(*this, "RewardedVideo Events:available");
  IsAvailable = true;
}

void VL_ADSEventsRewardedVideo::OnUnavailable() {
  Log(*this, "RewardedVideo Events:NOT available");
  IsAvailable = false;
}

void VL_ADSEventsRewardedVideo::OnOpened() {
  Log(*this, "RewardedVideo Events:showed");
  // Each showing starts unpaid. This also drops a "rewarded" answer that arrived after the
  // previous close, which would otherwise pay for this video.
  videoWatchCompleted = false;
  if (EV_PauseIdleUserCheck) EV_PauseIdleUserCheck->Raise();
}

// Only remembers the answer; the payment itself waits for OnClosed, when the ad is off the screen.
void VL_ADSEventsRewardedVideo::OnRewarded() {
  Log(*this, "RewardedVideo Events:watch completed");
  videoWatchCompleted = true;
}

// Pays only when the "rewarded" answer came before the close of the same showing.
void VL_ADSEventsRewardedVideo::OnClosed(const engine::AdInfo& info) {
  Log(*this, "RewardedVideo Events:closed");
  // Opened, rewarded, closed gives false, true, and then the completion event with the placement.
  // Opened, closed leaves the flag false, so the cancel event is raised if its channel is set.
  if (videoWatchCompleted) {
    Log(*this, "RewardedVideo Events:Request to reward user type: " + Placement());
    // A paid video also restarts the interstitial delay, so an interstitial does not follow right
    // behind it. A cancelled one leaves the count running.
    VL_ADSManager::RegisterTimeStart(GetWorld());
    if (adNetwork) adNetwork->SetValue(info.adNetwork);
    if (onRVCompleteEvent) onRVCompleteEvent->Raise(Placement());
  } else if (onRVCancelEvent) {
    onRVCancelEvent->Raise(Placement());
  }
  // Cleared once it has been used, so one "rewarded" answer pays for one close.
  videoWatchCompleted = false;
  if (EV_ResumeIdleUserCheck) EV_ResumeIdleUserCheck->Raise();
  DoReload(0);
}

// Answers with the cancel event so that whoever waits for this placement is released. The
// idle-user check is not resumed, as it is paused only once a video opens.
void VL_ADSEventsRewardedVideo::OnShowFailed() {
  Log(*this, "RewardedVideo Events:failed show");
  if (onRVCancelEvent) onRVCancelEvent->Raise(Placement());
}

void VL_ADSEventsRewardedVideo::OnClicked() { Log(*this, "RewardedVideo Events:clicked"); }

}  // namespace services
