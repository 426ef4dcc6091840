/*
 * Shows a currency's amount on a label and animates the panel when that amount changes, is spent
 * or is refused. While enabled it listens to three of the currency's channels: a new total goes
 * through ShowMoney to the label and a punch, while spending and refusal flash the highlights and
 * run authored responses.
 */
#include "framework/economy/VL_WalletPanel.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CountingText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "framework/ui/VL_UtilityAnimations.h"

namespace Vorlund {

void VL_WalletPanel::Reflect(engine::ClassBuilder<VL_WalletPanel>& c) {
  c.Field("currency", &VL_WalletPanel::currency)
      .Field("amountText", &VL_WalletPanel::amountText)
      .Field("decimalDigits", &VL_WalletPanel::decimalDigits)
      .Field("punchIntensity", &VL_WalletPanel::punchIntensity)
      .Field("punchDuration", &VL_WalletPanel::punchDuration)
      .Field("highlightGroup", &VL_WalletPanel::highlightGroup)
      .Field("backgroundHighlight", &VL_WalletPanel::backgroundHighlight)
      .Field("currencyIconHighlight", &VL_WalletPanel::currencyIconHighlight)
      .Field("insufficientCurrencyColor", &VL_WalletPanel::insufficientCurrencyColor)
      .Field("spendCurrencyColor", &VL_WalletPanel::spendCurrencyColor)
      .Field("onSpendCurrency", &VL_WalletPanel::onSpendCurrency)
      .Field("onInsufficientCurrency", &VL_WalletPanel::onInsufficientCurrency)
      .Method("Punch", &VL_WalletPanel::Punch);
}

std::string VL_WalletPanel::FormatAmount(double value, int decimals) { return engine::FormatNumber(value, decimals); }

void VL_WalletPanel::OnEnable() {
  if (!currency) return;
  // Runs before the registration check, so each enable refreshes the label at once, without
  // counting or a punch.
  ShowMoney(currency->Value(), false);
  if (registered_) return;
  // Remembers which currency was subscribed to, so OnDisable unregisters from that one even if the
  // currency field has since been changed. It also keeps a second enable from registering the
  // handlers twice.
  registered_ = currency;
  currency->AmountChangedEvent().Register<&VL_WalletPanel::SetCurrentMoney>(this);
  currency->InsufficientAmountEvent().Register<&VL_WalletPanel::PlayInsufficientCurrencyAnimation>(this);
  currency->SpentEvent().Register<&VL_WalletPanel::PlaySpendCurrencyAnimation>(this);
}

void VL_WalletPanel::OnDisable() {
  if (!registered_) return;
  registered_->AmountChangedEvent().Unregister<&VL_WalletPanel::SetCurrentMoney>(this);
  registered_->InsufficientAmountEvent().Unregister<&VL_WalletPanel::PlayInsufficientCurrencyAnimation>(this);
  registered_->SpentEvent().Unregister<&VL_WalletPanel::PlaySpendCurrencyAnimation>(this);
  registered_ = nullptr;
}

void VL_WalletPanel::SetCurrentMoney(const float& value) { ShowMoney(value, true); }

void VL_WalletPanel::ShowMoney(float value, bool counting) {
  // Recorded before the label check, so the amount is kept even when there is no label; in that
  // case the early return also skips the punch.
  displayedAmount_ = value;
  engine::Text* text = amountText.Get();
  if (!text) return;
  // A counter on the label counts changes up to the new amount; without one it jumps there.
  if (auto* counter = text->GetComponent<engine::CountingText>()) {
    counter->decimals = decimalDigits;
    if (counting)
      counter->CountTo(value);
    else
      counter->Show(value);
  } else {
    text->SetText(FormatAmount(value, decimalDigits));
  }
  if (counting) Punch();
}

void VL_WalletPanel::Punch() {
  engine::TweenSystem& tweens = GetWorld().Get<engine::TweenSystem>();
  // The running punch is stopped and the scale put back to 1 first; otherwise a quick second punch
  // would start from a half-animated size and the panel could settle there. The resting scale is
  // therefore always 1, whatever was authored.
  tweens.Kill(&GetTransform());
  GetTransform().SetLocalScale(glm::vec3(1));
  // Unscaled time keeps the punch playing while game time is slowed or paused.
  tweens.PunchScale(GetTransform(), glm::vec3(punchIntensity), punchDuration, 10, 1).SetUnscaledTime();
}

// Colours are set before the fade starts, so spending and refusal can share one highlight group.
// Each highlight is optional.
void VL_WalletPanel::Flash(const glm::vec4& color) {
  if (engine::Image* i = backgroundHighlight.Get()) i->SetColor(color);
  if (engine::Image* i = currencyIconHighlight.Get()) i->SetColor(color);
  if (VL_UtilityAnimations* group = highlightGroup.Get()) group->FadeInAndOut(0, 0.8f, engine::Ease::OutQuad, 0, 0, 0, {});
}

// No punch here: it comes from SetCurrentMoney when the new total is announced.
void VL_WalletPanel::PlaySpendCurrencyAnimation(const float&) {
  Flash(spendCurrencyColor);
  onSpendCurrency.Invoke();
}

void VL_WalletPanel::PlayInsufficientCurrencyAnimation(const float&) {
  Flash(insufficientCurrencyColor);
  // A refused payment leaves the total unchanged, so no amount change arrives to trigger the punch
  // and it is played directly.
  Punch();
  onInsufficientCurrency.Invoke();
}

}  // namespace Vorlund
