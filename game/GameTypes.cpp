/*
 * Fills one type registry from the engine, framework, services and game in turn, and hands that
 * same read-only registry to each caller.
 */
#include "game/GameTypes.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/FrameworkTypes.h"
#include "game/art/BeltMesh.h"
#include "services/ServicesTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  RegisterBoardTypes(registry);  // first: the meta's key is a board collectible
  RegisterMetaTypes(registry);
  RegisterHudTypes(registry);
  RegisterEconomyTypes(registry);
  RegisterPieceTypes(registry);
  RegisterObstacleTypes(registry);
  RegisterTurnTypes(registry);
  RegisterLevelDataTypes(registry);
  RegisterPerkTypes(registry);
  // Adds a maker that builds meshes for "models/belt-" paths, not a class.
  RegisterArt(registry);
}

std::shared_ptr<const engine::TypeRegistry> GameTypeRegistry() {
  // Built once, on the first call, even if threads race; it is const afterwards, so new types must
  // be registered inside the lambda.
  static const std::shared_ptr<const engine::TypeRegistry> registry = [] {
    auto r = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*r);
    Vorlund::RegisterFrameworkTypes(*r);
    services::RegisterServicesTypes(*r);
    RegisterGameTypes(*r);
    return r;
  }();
  return registry;
}

}  // namespace game
