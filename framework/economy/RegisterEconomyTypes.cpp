/*
 * Enters the economy classes in the type registry, pairing each with a base class and a text name
 * equal to its unqualified class name. A class of this group that serves as a base, such as
 * VL_DropAnimation or VL_Drop, is registered before the classes derived from it.
 */
#include "engine/events/EventChannel.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/economy/VL_Currency.h"
#include "framework/economy/VL_Drop.h"
#include "framework/economy/VL_DropCollector.h"
#include "framework/economy/VL_PayButton.h"
#include "framework/economy/VL_WalletPanel.h"

namespace Vorlund {

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_CurrencyTransactionEvent, engine::EventChannel<float>>(registry,
                                                                                  "VL_CurrencyTransactionEvent");
  engine::RegisterClass<VL_DropSpawnDataEvent, engine::Asset>(registry, "VL_DropSpawnDataEvent");
  engine::RegisterClass<VL_Currency, engine::Variable<float>>(registry, "VL_Currency");
  // The registered base is engine::Asset although the C++ class derives from an EventChannel of
  // drop handles, so the base given here need not be the direct C++ one.
  engine::RegisterClass<VL_DropEvent, engine::Asset>(registry, "VL_DropEvent");
  engine::RegisterClass<VL_DropAnimation, engine::Asset>(registry, "VL_DropAnimation");
  engine::RegisterClass<VL_DropAnimationBounce, VL_DropAnimation>(registry, "VL_DropAnimationBounce");
  engine::RegisterClass<VL_DropAnimationScale, VL_DropAnimation>(registry, "VL_DropAnimationScale");
  engine::RegisterClass<VL_Drop, engine::Component>(registry, "VL_Drop");
  engine::RegisterClass<VL_CurrencyDrop, VL_Drop>(registry, "VL_CurrencyDrop");
  engine::RegisterClass<VL_DropCollector, engine::Component>(registry, "VL_DropCollector");
  engine::RegisterClass<SpawnDropAtPoint, engine::PointAction>(registry, "SpawnDropAtPoint");
  engine::RegisterClass<VL_PayButton, engine::Component>(registry, "VL_PayButton");
  engine::RegisterClass<VL_WalletPanel, engine::Component>(registry, "VL_WalletPanel");
}

}  // namespace Vorlund
