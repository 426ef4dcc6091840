/*
 * Listens to game channels and forwards what they announce to the install-attribution service. Ad
 * views and skin purchases arrive as bare signals, and their values are read from shared variables
 * at that moment, so those variables must be up to date before the channel is raised. Generic
 * events bring their own name and values and pass through unchanged. Subscriptions last from
 * OnEnable to OnDisable, guarded by registered_.
 */
#include "services/analytics/AttributionEvents.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/reflect/ClassBuilder.h"

namespace services {
namespace {
// Only the addresses matter: each serves as the key of one RegisterRaised subscription, and the
// same address must be given to remove it. They have to stay three separate objects, while the
// zeros carry no meaning.
constexpr char kInterstitial = 0, kRewarded = 0, kSkin = 0;
}

// SendEvent is overloaded, so the cast picks the version to bind; only the one taking a name is
// offered here.
void AttributionEvents::Reflect(engine::ClassBuilder<AttributionEvents>& c) {
  c.Field("levelIndex", &AttributionEvents::levelIndex)
      .Field("adImpressionBannerTrigger", &AttributionEvents::adImpressionBannerTrigger)
      .Field("adImpressionInterstitialTrigger", &AttributionEvents::adImpressionInterstitialTrigger)
      .Field("adImpressionRewardedVideoTrigger", &AttributionEvents::adImpressionRewardedVideoTrigger)
      .Field("placementInterstitial", &AttributionEvents::placementInterstitial)
      .Field("placementRewardedVideo", &AttributionEvents::placementRewardedVideo)
      .Field("genericEvent", &AttributionEvents::genericEvent)
      .Field("genericDataEvent", &AttributionEvents::genericDataEvent)
      .Field("skinOwnedEvent", &AttributionEvents::skinOwnedEvent)
      .Field("skinName", &AttributionEvents::skinName)
      .Field("skinPayment", &AttributionEvents::skinPayment)
      .Method("SendLevelCompleted", &AttributionEvents::SendLevelCompleted)
      .Method("CallADImpressionBannerEvent", &AttributionEvents::CallADImpressionBannerEvent)
      .Method("CallADImpressionInterstitialEvent", &AttributionEvents::CallADImpressionInterstitialEvent)
      .Method("CallADRewardedVideoEvent", &AttributionEvents::CallADRewardedVideoEvent)
      .Method("SendSkinEvent", &AttributionEvents::SendSkinEvent)
      .Method("SendEvent", static_cast<void (AttributionEvents::*)(const std::string&)>(&AttributionEvents::SendEvent));
}

// The banner trigger is not heard here: the banner-view event is sent where the content binds
// CallADImpressionBannerEvent.
void AttributionEvents::OnEnable() {
  if (GetObject().IsDestroyPending()) return;  // a second copy of the long-lived services
  // Set only after the check above, so a copy that left early has nothing to undo in OnDisable.
  registered_ = true;
  // The lambdas capture this, so they must be removed before the component goes away. They take no
  // argument, which means the payload of the channel is not used.
  if (adImpressionInterstitialTrigger)
    adImpressionInterstitialTrigger->RegisterRaised(this, &kInterstitial, [this] { CallADImpressionInterstitialEvent(); });
  if (adImpressionRewardedVideoTrigger)
    adImpressionRewardedVideoTrigger->RegisterRaised(this, &kRewarded, [this] { CallADRewardedVideoEvent(); });
  if (skinOwnedEvent) skinOwnedEvent->RegisterRaised(this, &kSkin, [this] { SendSkinEvent(); });
  // The cast selects the overload that fits the payload of the channel: a string here, an
  // AttributionData below. Unregister must name the same overload.
  if (genericEvent)
    genericEvent->Register<static_cast<void (AttributionEvents::*)(const std::string&)>(&AttributionEvents::SendEvent)>(
        this);
  if (genericDataEvent)
    genericDataEvent
        ->Register<static_cast<void (AttributionEvents::*)(const AttributionData&)>(&AttributionEvents::SendEvent)>(this);
}

// Mirrors OnEnable channel by channel, with the same keys and methods.
void AttributionEvents::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (adImpressionInterstitialTrigger) adImpressionInterstitialTrigger->UnregisterRaised(this, &kInterstitial);
  if (adImpressionRewardedVideoTrigger) adImpressionRewardedVideoTrigger->UnregisterRaised(this, &kRewarded);
  if (skinOwnedEvent) skinOwnedEvent->UnregisterRaised(this, &kSkin);
  if (genericEvent)
    genericEvent
        ->Unregister<static_cast<void (AttributionEvents::*)(const std::string&)>(&AttributionEvents::SendEvent)>(this);
  if (genericDataEvent)
    genericDataEvent
        ->Unregister<static_cast<void (AttributionEvents::*)(const AttributionData&)>(&AttributionEvents::SendEvent)>(
            this);
}

// No channel is subscribed to this; it runs when something calls it or binds the reflected method.
// At level 12 it sends af_level as the text "12".
void AttributionEvents::SendLevelCompleted() {
  GetWorld().Get<engine::AttributionService>().SendEvent("af_level_achieved", {{"af_level", Level()}});
}

// Banners have no placement variable, so the placement is a fixed word.
void AttributionEvents::CallADImpressionBannerEvent() { SendADViewEvent("ads_banner_view", "gameplay"); }

void AttributionEvents::CallADImpressionInterstitialEvent() {
  SendADViewEvent("ads_interstitial_view", Text(placementInterstitial));
}

void AttributionEvents::CallADRewardedVideoEvent() { SendADViewEvent("ads_rv_view", Text(placementRewardedVideo)); }

// The whole map is replaced each time, so no value of an earlier ad view is left in it. At level 7
// with the placement "shop" it holds af_level "7" and placement "shop". With no variable set, the
// level is "0" and the placement is empty.
void AttributionEvents::SendADViewEvent(const std::string& adType, const std::string& ADplacement) {
  tempDictionary = {{"af_level", Level()}, {"placement", ADplacement}};
  GetWorld().Get<engine::AttributionService>().SendEvent(adType, tempDictionary);
}

// Name and payment come from two variables, not from the event, so both must be set before
// skinOwnedEvent is raised. An unset variable sends an empty text, and the event still goes out.
void AttributionEvents::SendSkinEvent() {
  GetWorld().Get<engine::AttributionService>().SendEvent("skin_purchased",
                                                         {{"name", Text(skinName)}, {"payment", Text(skinPayment)}});
}

// Sends the bare name with no values, not even the level.
void AttributionEvents::SendEvent(const std::string& name) {
  GetWorld().Get<engine::AttributionService>().SendEvent(name, {});
}

// Nothing is added or checked: a sender that wants the level in its event must put it into the
// values itself.
void AttributionEvents::SendEvent(const AttributionData& data) {
  GetWorld().Get<engine::AttributionService>().SendEvent(data.eventName, data.values);
}

}  // namespace services
