/*
 * Registers the level data types by name in the type registry, each with its base class, and then
 * installs the provider that makes level files loadable as assets.
 */
#include "engine/events/EventChannel.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/levels/PoolInitializer.h"
#include "game/levels/KVRLevelData.h"
#include "game/levels/KVRLevelSaveManager.h"
#include "game/levels/LevelLibrary.h"
#include "game/pieces/SoldierSheetData.h"

namespace game {

void RegisterLevelDataTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<PoolInitializer, Vorlund::VL_PoolInitializer>(registry, "PoolInitializer");
  using engine::RegisterClass;
  {
    // The request that shows a soldier sheet before play.
    using SheetChannel = engine::EventChannel<SoldierSheetData*>;
    auto& info = RegisterClass<SheetChannel, engine::Asset>(registry, "SoldierSheetDataEventChannel");
    // The cast spells out the exact signature to bind, a const reference to the sheet pointer, so
    // the choice stays clear if Raise has overloads.
    engine::ClassBuilder<SheetChannel>(info).Method(
        "Raise", static_cast<void (SheetChannel::*)(SoldierSheetData* const&)>(&SheetChannel::Raise));
  }
  RegisterClass<KVRLevelData, engine::Component>(registry, "KVRLevelData");
  RegisterClass<KVRLevelSaveManager, engine::Component>(registry, "KVRLevelSaveManager");
  LevelLibrary::Register(registry);
}

}  // namespace game
