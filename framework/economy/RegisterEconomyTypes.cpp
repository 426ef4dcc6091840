#include "engine/events/EventChannel.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/economy/VL_Currency.h"

namespace Vorlund {

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_CurrencyTransactionEvent, engine::EventChannel<float>>(registry,
                                                                                  "VL_CurrencyTransactionEvent");
  engine::RegisterClass<VL_DropSpawnDataEvent, engine::Asset>(registry, "VL_DropSpawnDataEvent");
  engine::RegisterClass<VL_Currency, engine::Variable<float>>(registry, "VL_Currency");
}

}  // namespace Vorlund
