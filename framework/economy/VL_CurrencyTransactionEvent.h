#pragma once
#include "engine/events/EventChannel.h"

namespace Vorlund {

// A channel carrying an amount of a currency: a new total, an amount earned, a cost paid or a
// cost refused.
class VL_CurrencyTransactionEvent : public engine::EventChannel<float> {};

}  // namespace Vorlund
