#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class Button;
}

namespace Vorlund {

class VL_Currency;

// A price as charged: a negative or non-finite cost counts as 0, so a broken price never gives
// coins away.
float SafePrice(float cost);
// Charges cost to currency (free without one); false when the currency refused it.
bool ChargePrice(VL_Currency* currency, float cost, bool fireUpdateEvent);

// A button that charges a price when clicked and reports the outcome to authored responses. A
// button without a currency buys for free.
class VL_PayButton : public engine::Component {
 public:
  VL_Currency* currency = nullptr;
  VL_FloatReference cost;
  bool sendCurrencyUpdateEvent = true;
  engine::ResponseList<float> onBuySuccess;
  engine::ResponseList<float> onBuyFail;
  engine::Handle<engine::Button> button;

  static void Reflect(engine::ClassBuilder<VL_PayButton>& c);

  engine::Button* Button();
  // Charges the cost; false (and onBuyFail) when the currency refused it.
  bool Pay();
  float Cost() const { return SafePrice(cost.Value()); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int clickListener_ = -1;
};

}  // namespace Vorlund
