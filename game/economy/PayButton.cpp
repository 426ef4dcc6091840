/*
 * Turns a click on a UI button into a charge and reports how it went. The click listener is
 * attached on enable and detached on disable; a click reads the cost afresh, passes it through
 * SafePrice, tries to charge it and invokes one of the two response lists.
 */
#include "game/economy/PayButton.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"
#include "framework/economy/VL_Currency.h"
#include "framework/economy/VL_PayButton.h"

namespace game {

void PayButton::Reflect(engine::ClassBuilder<PayButton>& c) {
  c.Field("currency", &PayButton::currency)
      .Field("cost", &PayButton::cost)
      .Field("sendTransactionEvents", &PayButton::sendTransactionEvents)
      .Field("onBuySuccess", &PayButton::onBuySuccess)
      .Field("onBuyFail", &PayButton::onBuyFail)
      .Field("button", &PayButton::button);
}

// Looks for a Button on the same object only while the handle is empty, so one wired in the field
// wins.
engine::Button* PayButton::Button() {
  if (!button) button = engine::Handle<engine::Button>(GetObject().GetComponent<engine::Button>());
  return button.Get();
}

void PayButton::OnClick() {
  const float price = Vorlund::SafePrice(cost.Value());
  if (!Vorlund::ChargePrice(currency, price, sendTransactionEvents)) {
    onBuyFail.Invoke();
    return;
  }
  onBuySuccess.Invoke(price);
}

void PayButton::OnEnable() {
  // The test for a negative id keeps a repeated enable from adding a second listener.
  if (engine::Button* b = Button(); b && clickListener_ < 0) clickListener_ = b->onClick.AddListener([this] { OnClick(); });
}

void PayButton::OnDisable() {
  // Reads the handle directly, because Button() could look up a button the listener was not added
  // to.
  if (engine::Button* b = button.Get(); b && clickListener_ >= 0) b->onClick.RemoveListener(clickListener_);
  clickListener_ = -1;
}

}  // namespace game
