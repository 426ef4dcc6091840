#pragma once
#include <memory>
#include <string>

#include "engine/reflect/ClassBuilder.h"

namespace engine {

class TypeRegistry;

// The engine's own classes: objects, components, assets, templates, cameras and the event
// facility for the engine's payload types.
void RegisterEngineTypes(TypeRegistry& registry);
// The engine services' classes by module; called by RegisterEngineTypes.
void RegisterRenderTypes(TypeRegistry& registry);
void RegisterAnimTypes(TypeRegistry& registry);
void RegisterPhysicsTypes(TypeRegistry& registry);
void RegisterFxTypes(TypeRegistry& registry);
void RegisterRigTypes(TypeRegistry& registry);
void RegisterUiTypes(TypeRegistry& registry);
void RegisterAudioTypes(TypeRegistry& registry);
void RegisterPlatformTypes(TypeRegistry& registry);
// A registry with only the engine's classes (made once; it is immutable).
std::shared_ptr<const TypeRegistry> EngineTypeRegistry();

}  // namespace engine
