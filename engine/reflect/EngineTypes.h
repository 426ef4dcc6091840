#pragma once
#include <memory>
#include <string>

#include "engine/reflect/ClassBuilder.h"

namespace engine {

class TypeRegistry;

// The engine's own classes: objects, components, assets, templates, cameras and the event
// facility for the engine's payload types.
void RegisterEngineTypes(TypeRegistry& registry);
// A registry with only the engine's classes (made once; it is immutable).
std::shared_ptr<const TypeRegistry> EngineTypeRegistry();

}  // namespace engine
