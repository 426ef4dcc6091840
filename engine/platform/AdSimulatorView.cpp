/*
 * Mirrors AdMediation's current state onto the interface objects at each Refresh and passes button
 * presses back to it. A press does not touch the view directly: Close and Click only call
 * AdMediation, and a later Refresh shows the outcome. Refresh reads the banner and the full-screen
 * ad separately, so both can be visible together.
 */
#include "engine/platform/AdSimulatorView.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/AdMediation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Accepts null, as an unset handle gives, and calls SetActive only on a change, so refreshing
// every frame repeats no activation.
void Show(Object* object, bool on) {
  if (object && object->ActiveSelf() != on) object->SetActive(on);
}
void Say(Text* text, const std::string& what) {
  if (text && text->GetText() != what) text->SetText(what);
}

}  // namespace

void AdSimulatorView::Close() { GetWorld().Get<AdMediation>().CloseShownAd(); }

void AdSimulatorView::Click() { GetWorld().Get<AdMediation>().ClickShownAd(); }

void AdSimulatorView::Refresh() {
  AdMediation& ads = GetWorld().Get<AdMediation>();
  if (RectTransform* strip = banner.Get()) {
    Show(&strip->GetObject(), ads.BannerShown());
    if (const AdInfo* info = ads.Banner()) {
      // The strip keeps its height and sits on the edge the banner was asked for.
      const bool top = ads.BannerPosition() == AdBannerPosition::Top;
      strip->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
      strip->SetPivot({0.5f, top ? 1.0f : 0.0f});
      // Said again only for another network: no text is made in a frame where nothing changed.
      if (info->adNetwork != bannerNetwork_ || !said_) {
        Say(bannerLabel.Get(), "AD  " + info->adNetwork + " banner");
        bannerNetwork_ = info->adNetwork;
        // Together with the test above, makes the first pass write the label even if the network's
        // name equals bannerNetwork_'s starting value.
        said_ = true;
      }
    }
  }
  const auto shown = ads.ShownFormat();
  const AdInfo* ad = ads.ShownAd();
  Show(interstitial.Get(), shown == AdFormat::Interstitial);
  Show(rewarded.Get(), shown == AdFormat::RewardedVideo);
  if (shown == AdFormat::Interstitial && ad) {
    Say(interstitialLabel.Get(), "Interstitial by " + ad->adNetwork);
    Show(interstitialClose.Get(), ads.CanCloseShownAd());
  } else if (shown == AdFormat::RewardedVideo && ad) {
    Say(rewardedLabel.Get(), "Video by " + ad->adNetwork);
    // Rounds up so that the countdown does not read 0 while time is left: 4.2 seconds shows 5, and
    // 0.3 shows 1.
    const int left = static_cast<int>(std::ceil(ads.VideoSecondsLeft()));
    Say(rewardedCountdown.Get(), ads.VideoWatched() ? std::string("Reward earned")
                                                    : "Reward in " + std::to_string(left) + " s");
    Show(rewardedClose.Get(), true);
  }
}

}  // namespace engine
