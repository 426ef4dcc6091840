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
}

namespace game {

// The game's pay button: charges its price on a click, by default without an amount-changed
// notification (the wallet's number then waits for the next one), and reports the outcome.
class PayButton : public engine::Component {
 public:
  Vorlund::VL_Currency* currency = nullptr;
  Vorlund::VL_FloatReference cost;
  bool sendTransactionEvents = false;
  engine::ResponseList<float> onBuySuccess;
  engine::ResponseList<> onBuyFail;
  engine::Handle<engine::Button> button;

  static void Reflect(engine::ClassBuilder<PayButton>& c);

  engine::Button* Button();
  void OnClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int clickListener_ = -1;
};

}  // namespace game
