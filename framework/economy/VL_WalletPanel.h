#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"
#include "framework/callbacks/VL_CallbackList.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Vorlund {

class VL_Currency;
class VL_UtilityAnimations;

// Shows a currency's amount (counting to each new amount when its label has a CountingText),
// punches when it changes and flashes on spending (white) and on a refused payment (red).
class VL_WalletPanel : public engine::Component {
 public:
  VL_Currency* currency = nullptr;
  engine::Handle<engine::Text> amountText;
  int decimalDigits = 0;
  float punchIntensity = 0.2f;
  float punchDuration = 0.3f;
  engine::Handle<VL_UtilityAnimations> highlightGroup;
  engine::Handle<engine::Image> backgroundHighlight;
  engine::Handle<engine::Image> currencyIconHighlight;
  glm::vec4 insufficientCurrencyColor{1, 0, 0, 1};
  glm::vec4 spendCurrencyColor{1, 1, 1, 1};
  VL_CallbackList onSpendCurrency;
  VL_CallbackList onInsufficientCurrency;

  static void Reflect(engine::ClassBuilder<VL_WalletPanel>& c);

  float DisplayedAmount() const { return displayedAmount_; }
  void SetCurrentMoney(const float& value);
  void Punch();
  void PlaySpendCurrencyAnimation(const float& cost);
  void PlayInsufficientCurrencyAnimation(const float& cost);

  // value with group separators and decimals digits after the point: 12345.6 -> "12,346" (0).
  static std::string FormatAmount(double value, int decimals);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Flash(const glm::vec4& color);
  void ShowMoney(float value, bool counting);

  float displayedAmount_ = 0;
  VL_Currency* registered_ = nullptr;
};

}  // namespace Vorlund
