/*
 * Swings an arrow over zones, shows the prize for the zone under it and pays the coins once per
 * showing. While moving_ is set, Update turns time_ into angle_, and MultiplierAt turns angle_
 * into a multiplier. StopArrow freezes that into multiplier_, which OnRVWatched and SpawnFx then
 * use, so StopArrow has to run before them for the zone to count.
 */
#include "game/meta/ScoreMultiplier.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "game/meta/UIShowReward.h"

namespace game {

void ScoreMultiplier::Reflect(engine::ClassBuilder<ScoreMultiplier>& c) {
  c.Field("baseScore", &ScoreMultiplier::baseScore)
      .Field("arrowSpeed", &ScoreMultiplier::arrowSpeed)
      .Field("waitBeforeContinue", &ScoreMultiplier::waitBeforeContinue)
      .Field("currency", &ScoreMultiplier::currency)
      .Field("baseFxAmount", &ScoreMultiplier::baseFxAmount)
      .Field("stopButton", &ScoreMultiplier::stopButton)
      .Field("stopLabel", &ScoreMultiplier::stopLabel)
      .Field("arrow", &ScoreMultiplier::arrow)
      .Field("showReward", &ScoreMultiplier::showReward)
      .Field("arrowMaxAngle", &ScoreMultiplier::arrowMaxAngle)
      .Field("ranges", &ScoreMultiplier::ranges)
      .Field("closeWinScreenEvent", &ScoreMultiplier::closeWinScreenEvent)
      .Field("openUnlockMenuEvent", &ScoreMultiplier::openUnlockMenuEvent)
      .Field("ga_ResourceRewardEvent", &ScoreMultiplier::ga_ResourceRewardEvent)
      .Field("ga_ResourceRewardID", &ScoreMultiplier::ga_ResourceRewardID)
      .Field("ga_itemId", &ScoreMultiplier::ga_itemId)
      .Method("StopArrow", &ScoreMultiplier::StopArrow)
      .Method("OnRVWatched", &ScoreMultiplier::OnRVWatched)
      .Method("SpawnFx", &ScoreMultiplier::SpawnFx);
}

// Each range the angle reaches overwrites the one before, so ranges must be in rising minAngle
// order. With the default ranges, -60 becomes 60, passes 0, 24 and 52.25 but not 79, and gives 3;
// with no ranges the result is 1.
int ScoreMultiplier::MultiplierAt(float angle) const {
  int result = 1;
  const float a = std::abs(angle);
  for (const Range& range : ranges)
    if (a >= range.minAngle) result = range.multiplier;
  return result;
}

void ScoreMultiplier::OnEnable() {
  multiplier_ = 1;
  moving_ = true;
  paid_ = false;
  if (engine::Button* b = stopButton.Get()) b->interactable = true;
  ShowPrize();
}

void ScoreMultiplier::Update() {
  if (!moving_) return;
  time_ += GetWorld().GetTime().unscaledDeltaTime;
  // u runs from 0 to 2 and p folds it to 0, 1 and back to 0, so the arrow swings there and back
  // without a jump. s eases p at both ends: at u 0.5, p and s are 0.5 and the angle is 0; at u 1
  // the angle is arrowMaxAngle.
  const float u = std::fmod(time_ * arrowSpeed.Value(), 2.0f);
  const float p = 1 - std::abs(u - 1);
  const float s = std::clamp(p * p * p * (p * (6 * p - 15) + 10), 0.0f, 1.0f);
  angle_ = arrowMaxAngle * 2 * s - arrowMaxAngle;
  if (engine::RectTransform* rect = arrow.Get())
    rect->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle_), glm::vec3(0, 0, 1)));
  ShowPrize();
}

void ScoreMultiplier::ShowPrize() {
  if (engine::Text* label = stopLabel.Get())
    label->SetText(std::to_string(static_cast<int>(std::lround(baseScore.Value() * static_cast<float>(CurrentMultiplier())))));
}

void ScoreMultiplier::StopArrow() {
  moving_ = false;
  if (engine::Button* b = stopButton.Get()) b->interactable = false;
  multiplier_ = CurrentMultiplier();
}

void ScoreMultiplier::OnRVWatched(const std::string& /*placement*/) {
  SpawnFx(true);
  Invoke("continue", waitBeforeContinue.Value(), [this] {
    if (closeWinScreenEvent) closeWinScreenEvent->Raise();
    if (openUnlockMenuEvent) openUnlockMenuEvent->Raise();
  });
  // The ID is set before the event is raised, so a listener that reads it finds this payout's
  // value, such as levelCompleteX5 for multiplier 5.
  if (ga_ResourceRewardID) ga_ResourceRewardID->SetValue(ga_itemId + "X" + std::to_string(multiplier_));
  if (ga_ResourceRewardEvent) ga_ResourceRewardEvent->Raise();
}

void ScoreMultiplier::SpawnFx(bool multiplied) {
  if (!currency) return;
  // One payout per showing: a second press (a declined video after a watched one) pays nothing.
  if (paid_) return;
  paid_ = true;
  const int m = multiplied ? multiplier_ : 1;
  const float prize = baseScore.Value() * static_cast<float>(m);
  // Drops grow with the multiplier, 15 for multiplier 3 at the default baseFxAmount, and at least
  // one is left to carry the prize.
  const int drops = std::max(1, m * baseFxAmount);
  if (UIShowReward* view = showReward.Get()) {
    Reward payout;
    RewardElement coins;
    coins.currency = currency;
    coins.amount = prize;
    // The wallet counts up as the drops arrive, not at the collect.
    coins.updateCurrency = false;
    payout.elements.push_back(coins);
    payout.Collect();
    view->drops = drops;
    view->Open(payout, waitBeforeContinue.Value() + 0.6f, {});
    return;
  }
  if (!currency->dropSpawnEvent || !currency->dropPool) {
    // Without collectable drops the coins would never arrive, so they are earned at once.
    currency->Earn(prize);
    return;
  }
  const glm::vec3 at = UIShowReward::DropPoint(GetObject());
  // The first drop carries the whole prize and the rest carry 0, so the sum does not depend on the
  // number of drops.
  for (int i = 0; i < drops; ++i) currency->SpawnDrop(i == 0 ? prize : 0.0f, at);
}

}  // namespace game
