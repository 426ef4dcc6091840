/*
 * Keeps an on-screen amount in step with a currency and animates its changes. Enabling shows the
 * current value first and then registers three handlers on the currency's events; from there each
 * event drives the text, the punch or the coloured flash. The currency registered on is remembered
 * separately from the public field, so that disabling undoes exactly what enabling did.
 */
#include "framework/economy/VL_WalletPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"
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

std::string VL_WalletPanel::FormatAmount(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 9);
  if (!std::isfinite(value)) value = 0;
  char digits[64];
  // The sign is dropped here and put back at the end, so grouping sees digits only. A float needs
  // at most 39 whole digits, a point and 9 decimals, which fits the buffer.
  std::snprintf(digits, sizeof digits, "%.*f", decimals, std::fabs(value));
  std::string text(digits);
  const size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point);
  // Inserting from the right keeps the remaining positions valid: 1234567 has 7 digits, so commas
  // go in at 4 and then at 1, giving 1,234,567. Three digits or fewer start at 0 or below and get
  // none.
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), ",");
  // The minus depends on the rounded text, so -0.4 with no decimals shows as 0 and not -0.
  const bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
  return (negative ? "-" : "") + whole + fraction;
}

void VL_WalletPanel::OnEnable() {
  if (!currency) return;
  SetCurrentMoney(currency->Value());
  if (registered_) return;
  registered_ = currency;
  currency->AmountChangedEvent().Register<&VL_WalletPanel::SetCurrentMoney>(this);
  currency->InsufficientAmountEvent().Register<&VL_WalletPanel::PlayInsufficientCurrencyAnimation>(this);
  currency->SpentEvent().Register<&VL_WalletPanel::PlaySpendCurrencyAnimation>(this);
}

void VL_WalletPanel::OnDisable() {
  if (!registered_) return;
  // Goes through the remembered currency, because the public field may point to another one by
  // now.
  registered_->AmountChangedEvent().Unregister<&VL_WalletPanel::SetCurrentMoney>(this);
  registered_->InsufficientAmountEvent().Unregister<&VL_WalletPanel::PlayInsufficientCurrencyAnimation>(this);
  registered_->SpentEvent().Unregister<&VL_WalletPanel::PlaySpendCurrencyAnimation>(this);
  registered_ = nullptr;
}

// Also runs on enable, so the panel punches once when it appears even if the amount is unchanged.
void VL_WalletPanel::SetCurrentMoney(const float& value) {
  displayedAmount_ = value;
  if (engine::Text* text = amountText.Get()) text->SetText(FormatAmount(value, decimalDigits));
  Punch();
}

void VL_WalletPanel::Punch() {
  engine::TweenSystem& tweens = GetWorld().Get<engine::TweenSystem>();
  tweens.Kill(&GetTransform());
  // The killed punch may have stopped partway. Without this reset the next one would start from a
  // distorted scale, and quick successive changes could add up. It also means the panel rests at
  // scale 1, whatever scale was authored.
  GetTransform().SetLocalScale(glm::vec3(1));
  tweens.PunchScale(GetTransform(), glm::vec3(punchIntensity), punchDuration, 10, 1).SetUnscaledTime();
}

void VL_WalletPanel::Flash(const glm::vec4& color) {
  if (engine::Image* i = backgroundHighlight.Get()) i->SetColor(color);
  if (engine::Image* i = currencyIconHighlight.Get()) i->SetColor(color);
  if (VL_UtilityAnimations* group = highlightGroup.Get()) group->FadeInAndOut(0, 0.8f, engine::Ease::OutQuad, 0, 0, 0, {});
}

// There is no punch here: on spending it comes from SetCurrentMoney when the amount change is
// raised. The refused payment below calls Punch itself.
void VL_WalletPanel::PlaySpendCurrencyAnimation(const float&) {
  Flash(spendCurrencyColor);
  onSpendCurrency.Invoke();
}

void VL_WalletPanel::PlayInsufficientCurrencyAnimation(const float&) {
  Flash(insufficientCurrencyColor);
  Punch();
  onInsufficientCurrency.Invoke();
}

}  // namespace Vorlund
