#pragma once
#include <memory>

namespace engine {
class TypeRegistry;
}

namespace Vorlund {

// Every framework class, for the authored data. Each area registers its own classes.
void RegisterFrameworkTypes(engine::TypeRegistry& registry);
void RegisterEventTypes(engine::TypeRegistry& registry);
void RegisterLevelTypes(engine::TypeRegistry& registry);
void RegisterUtilityTypes(engine::TypeRegistry& registry);
void RegisterEconomyTypes(engine::TypeRegistry& registry);
void RegisterPoolTypes(engine::TypeRegistry& registry);
void RegisterSequenceTypes(engine::TypeRegistry& registry);
void RegisterBehaviourTypes(engine::TypeRegistry& registry);
void RegisterThemeTypes(engine::TypeRegistry& registry);
void RegisterUiTypes(engine::TypeRegistry& registry);
void RegisterAudioTypes(engine::TypeRegistry& registry);

}  // namespace Vorlund
