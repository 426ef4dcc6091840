/*
 * Decides when the rating prompt appears and carries the player's answer to the store review. A
 * level check raises the show channel at once or leaves the prompt pending until another channel
 * fires; star changes then repaint the panel, and rating or skipping closes it after a short
 * delay. Two integers in the key-value store hold what must outlast a restart: the last level that
 * asked, and whether asking is over for good. The pending flag lives only in memory.
 */
#include "services/player/RateManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/InAppReview.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/analytics/AttributionData.h"

namespace services {

void RateManager::Reflect(engine::ClassBuilder<RateManager>& c) {
  c.Field("ShowRatePopup", &RateManager::ShowRatePopup)
      .Field("HideRatePopUp", &RateManager::HideRatePopUp)
      .Field("ratePanel", &RateManager::ratePanel)
      .Field("starsRate", &RateManager::starsRate)
      .Field("minRequiredStars", &RateManager::minRequiredStars)
      .Field("currentLevel", &RateManager::currentLevel)
      .Field("levelsIndexWhereToShowRate", &RateManager::levelsIndexWhereToShowRate)
      .Field("starON", &RateManager::starON)
      .Field("starOFF", &RateManager::starOFF)
      .Field("starsImage", &RateManager::starsImage)
      .Field("rateBT", &RateManager::rateBT)
      .Field("title", &RateManager::title)
      .Field("ratepanelGO", &RateManager::ratepanelGO)
      .Field("afEvent", &RateManager::afEvent)
      .Field("showAfterEvent", &RateManager::showAfterEvent)
      .Method("CheckIfToShowRatePanel", &RateManager::CheckIfToShowRatePanel)
      .Method("OnStarRateChange", &RateManager::OnStarRateChange)
      .Method("Rate", &RateManager::Rate)
      .Method("SkipPressed", &RateManager::SkipPressed)
      .Method("Hide", &RateManager::Hide)
      .Method("NativeRate", &RateManager::NativeRate)
      .Method("RequestRatingAndroid", &RateManager::RequestRatingAndroid);
}

// Hands the panel's handle to the shared ratePanel variable, so other objects can reach the panel
// without a direct reference to this component.
void RateManager::Awake() {
  if (engine::Text* t = title.Get()) t->SetText("Like " + GetWorld().Config().productName + "?");
  if (ratePanel) ratePanel->SetValue(ratepanelGO);
}

void RateManager::CheckIfToShowRatePanel() {
  if (!levelsIndexWhereToShowRate || levelsIndexWhereToShowRate->items.empty() || !currentLevel) return;
  const std::vector<int>& levels = levelsIndexWhereToShowRate->items;
  const int level = currentLevel->Value();
  // The level must match a list entry exactly; a level between two entries asks nothing.
  if (std::find(levels.begin(), levels.end(), level) == levels.end()) return;
  engine::KeyValueStore& store = GetWorld().Store();
  if (store.GetInt(kLastLevelKey, -1) == level || store.GetInt(kShowedKey, 0) != 0) return;
  // Stored before the prompt is shown, so a second check on the same level stops above, even while
  // the first prompt is still pending.
  store.SetInt(kLastLevelKey, level);
  // With levels 5, 12 and 30, reaching 30 ends the asking whatever the player then answers, while
  // 5 and 12 only record themselves.
  if (level == levels.back()) {
    store.SetInt(kShowedKey, 1);
    GetWorld().GetLog().Info("RATE:LIMIT ASKS: don't show rate anymore!!!");
  }
  if (showAfterEvent) {
    pending_ = true;
    return;
  }
  if (ShowRatePopup) ShowRatePopup->Raise();
}

void RateManager::OnEnable() {
  // Keeps the channel actually registered on, so OnDisable unregisters from that same one even if
  // showAfterEvent is changed in between.
  registered_ = showAfterEvent;
  if (registered_) registered_->Register<&RateManager::ShowPending>(this);
}

void RateManager::OnDisable() {
  if (registered_) registered_->Unregister<&RateManager::ShowPending>(this);
  registered_ = nullptr;
}

void RateManager::ShowPending() {
  // The channel can fire with no prompt waiting. Clearing the flag before raising makes each
  // decision show at most one prompt.
  if (!pending_) return;
  pending_ = false;
  if (ShowRatePopup) ShowRatePopup->Raise();
}

// Three stars light images 0 to 2 and turn the rest off. With no stars the rate button cannot be
// pressed.
void RateManager::OnStarRateChange() {
  const int stars = starsRate ? starsRate->Value() : 0;
  if (engine::Button* button = rateBT.Get()) button->SetInteractable(stars > 0);
  for (size_t i = 0; i < starsImage.size(); ++i)
    if (engine::Image* image = starsImage[i].Get()) image->SetSprite(static_cast<int>(i) < stars ? starON : starOFF);
}

void RateManager::Rate() {
  engine::World& world = GetWorld();
  // Written before the stars are compared, so a low rating ends the asking too.
  world.Store().SetInt(kShowedKey, 1);
  world.GetLog().Info("RATE:USER IS RATING: don't show rate anymore!!!");
  // Scheduled ahead of the early return below, so the panel closes for low and high ratings alike.
  Invoke("Hide", 0.3f, [this] { Hide(); });
  const int stars = starsRate ? starsRate->Value() : 0;
  // With a minimum of 4, 3 stars stop here and 4 go on to the review. Without a minimum variable
  // the threshold is 0.
  if (stars < (minRequiredStars ? minRequiredStars->Value() : 0)) {
    world.GetLog().Info("low rate");
    return;
  }
  world.GetLog().Info("rate game");
  NativeRate();
  // Raised without waiting for the review's outcome, so it reports the stars chosen in the panel,
  // not a finished store review.
  if (afEvent) afEvent->Raise(AttributionData{"game_rated", {{"stars", std::to_string(stars)}}});
}

void RateManager::SkipPressed() {
  GetWorld().Get<engine::AttributionService>().SendEvent("skip_rating", {});
  Invoke("Hide", 0.3f, [this] { Hide(); });
}

void RateManager::Hide() {
  if (HideRatePopUp) HideRatePopUp->Raise();
}

void RateManager::NativeRate() { StartRoutine(ReviewFlow()); }

void RateManager::RequestRatingAndroid() { StartRoutine(ReviewFlow()); }

// Runs in two awaited steps, because the launch needs the info that the request returns. A failed
// request is logged and ends the routine before anything is launched.
engine::Routine RateManager::ReviewFlow() {
  auto& review = GetWorld().Get<engine::InAppReview>();
  const engine::ReviewRequestResult request = co_await review.RequestReviewFlow();
  if (request.error != engine::ReviewErrorCode::NoError) {
    GetWorld().GetLog().Error(engine::InAppReview::ErrorName(request.error));
    co_return;
  }
  const engine::ReviewErrorCode launch = co_await review.LaunchReviewFlow(request.info);
  if (launch != engine::ReviewErrorCode::NoError) GetWorld().GetLog().Error(engine::InAppReview::ErrorName(launch));
}

}  // namespace services
