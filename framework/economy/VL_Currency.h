#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/economy/VL_CurrencyTransactionEvent.h"
#include "framework/economy/VL_DropSpawnData.h"

namespace Vorlund {

// One amount the player owns (coins, energy, keys, experience...), named by its asset name. The
// amount is kept in the settings store under "VL_currency_" + name and written on every change;
// every change is announced to the notification lists and forwarded to the channels that are set.
// Earn and Pay are the only ways other code changes it. It is a float shared variable, so value
// references, listeners and analytics read it like any other; its own change notifications are
// the four lists below (the variable's change channels are not raised).
class VL_Currency : public engine::Variable<float> {
 public:
  static constexpr const char* key = "VL_currency_";

  bool showLogs = false;
  float startAmount = 0;  // given the first time the currency is loaded on a device
  bool integerValues = false;  // round the amount to a whole number after every change
  std::string icon;  // path of the currency's picture
  engine::Template* dropTemplate = nullptr;  // the collectable drop of this currency; for authoring
  VL_DropSpawnDataEvent* dropSpawnEvent = nullptr;
  engine::Asset* dropPool = nullptr;  // the pool of drop objects sent with a spawn request
  VL_CurrencyTransactionEvent* onAmountChangedEvent = nullptr;
  VL_CurrencyTransactionEvent* onEarnedEvent = nullptr;
  VL_CurrencyTransactionEvent* onSpentEvent = nullptr;
  VL_CurrencyTransactionEvent* onInsufficientAmountEvent = nullptr;

  static void Reflect(engine::ClassBuilder<VL_Currency>& c);

  // Rounded when integerValues; stored; announced to AmountChangedEvent when fireUpdateEvent.
  void SetValue(float amount, bool fireUpdateEvent);
  void SetValue(const float& v) override { SetValue(v, true); }
  // Truncated toward zero.
  int IntValue() const { return static_cast<int>(value); }
  void SetIntValue(int v) { SetValue(static_cast<float>(v), true); }
  const std::string& Icon() const { return icon; }

  // Adds amount (a negative amount lowers the total); EarnedEvent gets amount as passed.
  void Earn(float amount, bool fireUpdateEvent);
  void Earn(float amount) { Earn(amount, true); }
  void Earn(int amount) { Earn(static_cast<float>(amount), true); }
  // The value of a shared constant or variable; nothing when it is not set.
  void Earn(const engine::Constant<float>* amount);
  void Earn(const engine::Variable<float>* amount);
  void Earn(const engine::Constant<int>* amount);
  void Earn(const engine::Variable<int>* amount);
  // Spends cost when the total covers it (an equal cost does) and returns true; otherwise
  // announces the refusal to InsufficientAmountEvent and returns false, changing nothing.
  bool Pay(float cost, bool fireUpdateEvent = true);
  // Asks for a drop of value at position, when both the spawn channel and the pool are set.
  void SpawnDrop(float amount, glm::vec3 position);
  // Announces the current amount again (bound to controls).
  void AnnounceAmount() { amountChanged_.Raise(value); }

  // Handlers taking a float: the new total, the amount earned, the cost paid, the cost refused.
  engine::EventChannel<float>& AmountChangedEvent() { return amountChanged_; }
  engine::EventChannel<float>& EarnedEvent() { return earned_; }
  engine::EventChannel<float>& SpentEvent() { return spent_; }
  engine::EventChannel<float>& InsufficientAmountEvent() { return insufficient_; }

  std::string StoreKey() const { return std::string(key) + Name(); }
  // To the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
  static float RoundHalfToEven(float v);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Store();
  void Log(const std::string& message);
  bool Finite(float value, const char* what);

  engine::EventChannel<float> amountChanged_;
  engine::EventChannel<float> earned_;
  engine::EventChannel<float> spent_;
  engine::EventChannel<float> insufficient_;
};

}  // namespace Vorlund
