/*
 * Keeps a currency's running total in memory, mirrors it in the settings store and tells listeners
 * about it. OnEnable loads the total or begins with startAmount, then links the four notification
 * lists to their optional channels; OnDisable removes those links. SetValue, Earn and Pay share
 * one order: reject non-finite input, change and if asked round the value, store it, then notify.
 * Handlers therefore see a total that is already updated and saved.
 */
#include "engine/reflect/ClassBuilder.h"
#include "framework/economy/VL_Currency.h"

#include <cmath>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace Vorlund {
namespace {

// Keys of the forwarding handlers, one per notification list.
constexpr char kForwardAmount = 0, kForwardEarned = 0, kForwardSpent = 0, kForwardInsufficient = 0;

// An amount as a player reads it: all its digits up to the largest amounts ("100000", never
// "1e+05"), the shortest form that reads back the same; scientific only past 10^15.
std::string Number(float v) { return engine::ShortestText(v); }

// Owner and key together identify the handler, which lets OnDisable remove exactly this link. The
// handler keeps the bare channel pointer, and an unset channel adds no handler.
void Forward(engine::EventChannel<float>& list, const void* owner, const void* key,
             VL_CurrencyTransactionEvent* channel) {
  if (channel) list.Register(owner, key, [channel](const float& v) { channel->Raise(v); });
}

}  // namespace

void VL_Currency::Reflect(engine::ClassBuilder<VL_Currency>& c) {
  // The casts choose among the overloads; Earn is bound twice, once with the amount alone and once
  // with the notification flag.
  c.Field("showLogs", &VL_Currency::showLogs)
      .Field("startAmount", &VL_Currency::startAmount)
      .Field("integerValues", &VL_Currency::integerValues)
      .Field("icon", &VL_Currency::icon)
      .Field("dropTemplate", &VL_Currency::dropTemplate)
      .Field("dropSpawnEvent", &VL_Currency::dropSpawnEvent)
      .Field("dropPool", &VL_Currency::dropPool)
      .Field("onAmountChangedEvent", &VL_Currency::onAmountChangedEvent)
      .Field("onEarnedEvent", &VL_Currency::onEarnedEvent)
      .Field("onSpentEvent", &VL_Currency::onSpentEvent)
      .Field("onInsufficientAmountEvent", &VL_Currency::onInsufficientAmountEvent)
      .Method("SetValue", static_cast<void (VL_Currency::*)(float, bool)>(&VL_Currency::SetValue))
      .Method("SetIntValue", &VL_Currency::SetIntValue)
      .Method("Earn", static_cast<void (VL_Currency::*)(float)>(&VL_Currency::Earn))
      .Method("Earn", static_cast<void (VL_Currency::*)(float, bool)>(&VL_Currency::Earn))
      .Method("Pay", &VL_Currency::Pay)
      .Method("SpawnDrop", &VL_Currency::SpawnDrop)
      .Method("AnnounceAmount", &VL_Currency::AnnounceAmount);
}

// Only an exact half reaches the last line, where the parity of the floor decides. For 3.5 the
// floor 3 is odd, giving 4; for -2.5 the floor is -3, fmod yields -1, which is not 0, so the
// result is -2. Non-finite input comes back unchanged.
float VL_Currency::RoundHalfToEven(float v) {
  if (!std::isfinite(v)) return v;
  const float down = std::floor(v);
  const float rest = v - down;
  if (rest > 0.5f) return down + 1;
  if (rest < 0.5f) return down;
  return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

void VL_Currency::OnEnable() {
  auto& store = GetWorld().Store();
  const std::string k = StoreKey();
  // HasKey separates a missing entry, normal on a first run and silent, from an unusable one,
  // which is warned about. Both leave stored as NaN and lead to startAmount.
  const bool known = store.HasKey(k);
  // A stored entry that is not a finite float (written by something else) counts as none.
  const float stored = known ? store.GetFloat(k, NAN) : NAN;
  if (known && !std::isfinite(stored))
    GetWorld().GetLog().Warning("[VL] Economy: stored " + k + " is not an amount; starting from " + Number(startAmount));
  value = std::isfinite(stored) ? stored : startAmount;
  // Writes the starting amount at once, so the next load finds a valid entry even if the total
  // never changes.
  if (!std::isfinite(stored)) Store();

  // The links are made before the Raise at the end, so the channels also receive the loaded
  // amount.
  Forward(amountChanged_, this, &kForwardAmount, onAmountChangedEvent);
  Forward(earned_, this, &kForwardEarned, onEarnedEvent);
  Forward(spent_, this, &kForwardSpent, onSpentEvent);
  Forward(insufficient_, this, &kForwardInsufficient, onInsufficientAmountEvent);
  Variable<float>::OnEnable();
  amountChanged_.Raise(value);
}

void VL_Currency::OnDisable() {
  amountChanged_.Unregister(this, &kForwardAmount);
  earned_.Unregister(this, &kForwardEarned);
  spent_.Unregister(this, &kForwardSpent);
  insufficient_.Unregister(this, &kForwardInsufficient);
}

void VL_Currency::SetValue(float amount, bool fireUpdateEvent) {
  if (!Finite(amount, "value")) return;
  value = integerValues ? RoundHalfToEven(amount) : amount;
  Store();
  if (fireUpdateEvent) amountChanged_.Raise(value);
}

// Rounding applies to the total, not to the amount announced: with integerValues, a total of 10
// and an amount of 2.5 give 12.5, stored as 12, while EarnedEvent receives 2.5.
void VL_Currency::Earn(float amount, bool fireUpdateEvent) {
  if (!Finite(amount, "earned amount")) return;
  value += amount;
  if (integerValues) value = RoundHalfToEven(value);
  Store();
  earned_.Raise(amount);
  if (fireUpdateEvent) amountChanged_.Raise(value);
  if (showLogs) Log("Earned " + Number(amount) + " " + Name() + " (Tot: " + Number(value) + ")");
}

void VL_Currency::Earn(const engine::Constant<float>* amount) {
  if (amount) Earn(amount->Value(), true);
}
void VL_Currency::Earn(const engine::Variable<float>* amount) {
  if (amount) Earn(amount->Value(), true);
}
void VL_Currency::Earn(const engine::Constant<int>* amount) {
  if (amount) Earn(amount->Value());
}
void VL_Currency::Earn(const engine::Variable<int>* amount) {
  if (amount) Earn(amount->Value());
}

bool VL_Currency::Pay(float cost, bool fireUpdateEvent) {
  if (!Finite(cost, "cost")) return false;
  if (cost > value) {
    // A refusal is announced whatever fireUpdateEvent says, and it returns before anything is
    // subtracted or stored.
    insufficient_.Raise(cost);
    if (showLogs) Log("Insufficient " + Name() + " " + Number(value) + "/" + Number(cost));
    return false;
  }
  value -= cost;
  if (integerValues) value = RoundHalfToEven(value);
  Store();
  spent_.Raise(cost);
  if (fireUpdateEvent) amountChanged_.Raise(value);
  if (showLogs) Log("Spent " + Number(cost) + " " + Name() + " (Tot: " + Number(value) + ")");
  return true;
}

void VL_Currency::SpawnDrop(float amount, glm::vec3 position) {
  if (dropSpawnEvent && dropPool) dropSpawnEvent->Raise(VL_DropSpawnData{dropPool, position, amount});
}

void VL_Currency::Store() { GetWorld().Store().SetFloat(StoreKey(), value); }

void VL_Currency::Log(const std::string& message) { GetWorld().GetLog().Info("[VL] Economy: " + message); }

// A NaN or infinite amount would spoil the total and the saved settings for good.
bool VL_Currency::Finite(float amount, const char* what) {
  // Callers return on false before touching value or the store; what only names the rejected input
  // in the warning.
  if (std::isfinite(amount)) return true;
  GetWorld().GetLog().Warning(std::string("[VL] Economy: ignored a non-finite ") + what + " for " + Name());
  return false;
}

}  // namespace Vorlund
