#pragma once
#include <memory>

namespace engine {
class TypeRegistry;
}

namespace game {

// Every class of the program (engine, framework, game, services), for the authored data.
std::shared_ptr<const engine::TypeRegistry> GameTypeRegistry();
void RegisterGameTypes(engine::TypeRegistry& registry);
void RegisterMetaTypes(engine::TypeRegistry& registry);
void RegisterHudTypes(engine::TypeRegistry& registry);
void RegisterBoardTypes(engine::TypeRegistry& registry);
void RegisterEconomyTypes(engine::TypeRegistry& registry);
void RegisterPieceTypes(engine::TypeRegistry& registry);
void RegisterObstacleTypes(engine::TypeRegistry& registry);
void RegisterTurnTypes(engine::TypeRegistry& registry);
void RegisterLevelDataTypes(engine::TypeRegistry& registry);
void RegisterPerkTypes(engine::TypeRegistry& registry);

}  // namespace game
