/*
 * Turns a button click into a payment. Enabling adds a click listener that runs Pay, which takes
 * the sanitised cost, asks the currency for it and invokes one of two response lists with that
 * price. The listener id is -1 while no listener is held, which pairs each removal with an earlier
 * add.
 */
#include "framework/economy/VL_PayButton.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"
#include "framework/economy/VL_Currency.h"

namespace Vorlund {

void VL_PayButton::Reflect(engine::ClassBuilder<VL_PayButton>& c) {
  c.Field("currency", &VL_PayButton::currency)
      .Field("cost", &VL_PayButton::cost)
      .Field("sendCurrencyUpdateEvent", &VL_PayButton::sendCurrencyUpdateEvent)
      .Field("onBuySuccess", &VL_PayButton::onBuySuccess)
      .Field("onBuyFail", &VL_PayButton::onBuyFail)
      .Field("button", &VL_PayButton::button)
      .Method("Pay", &VL_PayButton::Pay);
}

engine::Button* VL_PayButton::Button() {
  if (!button) button = engine::Handle<engine::Button>(GetObject().GetComponent<engine::Button>());
  return button.Get();
}

float SafePrice(float cost) { return std::isfinite(cost) && cost > 0 ? cost : 0.0f; }

bool ChargePrice(VL_Currency* currency, float cost, bool fireUpdateEvent) {
  // Without a currency the test stops here and counts as paid. A cost of -5 reaches the currency
  // as 0.
  return !currency || currency->Pay(SafePrice(cost), fireUpdateEvent);
}

bool VL_PayButton::Pay() {
  const float price = Cost();
  if (!ChargePrice(currency, price, sendCurrencyUpdateEvent)) {
    onBuyFail.Invoke(price);
    return false;
  }
  onBuySuccess.Invoke(price);
  return true;
}

void VL_PayButton::OnEnable() {
  // The id check keeps a repeated enable from adding a second listener, which would charge twice
  // per click.
  if (engine::Button* b = Button(); b && clickListener_ < 0)
    clickListener_ = b->onClick.AddListener([this] { Pay(); });
}

void VL_PayButton::OnDisable() {
  if (engine::Button* b = button.Get(); b && clickListener_ >= 0) b->onClick.RemoveListener(clickListener_);
  clickListener_ = -1;
}

}  // namespace Vorlund
