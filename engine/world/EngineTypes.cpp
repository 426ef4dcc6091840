/*
 * Fills a TypeRegistry with the engine's classes and event value types, and offers one shared
 * registry filled that way. RegisterEngineTypes enters the base classes itself and then calls one
 * function per engine area; World uses the shared registry when its config brings none.
 */
#include "engine/reflect/EngineTypes.h"

#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "engine/events/RegisterEvents.h"
#include "engine/render/Camera.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Component and Asset come first because the later registrations name them as bases. Clearing
// create on a base leaves it known to the registry but without a function to make one.
void RegisterEngineTypes(TypeRegistry& registry) {
  {
    ClassInfo& info = RegisterClass<Object>(registry, "GameObject");
    info.create = nullptr;  // objects are made by the world, not by the registry
    ClassBuilder<Object>(info).Method("SetActive", &Object::SetActive);
  }
  {
    ClassInfo& info = RegisterClass<Component>(registry, "Component");
    info.create = nullptr;
    ClassBuilder<Component>(info).Method("SetEnabled", &Component::SetEnabled);
  }
  RegisterClass<Asset>(registry, "Asset").create = nullptr;
  RegisterClass<Template, Asset>(registry, "Template");
  RegisterClass<Camera, Component>(registry, "Camera");
  RegisterClass<PointAction, Asset>(registry, "PointAction");
  RegisterRenderTypes(registry);
  RegisterAnimTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterFxTypes(registry);
  RegisterRigTypes(registry);
  RegisterUiTypes(registry);
  RegisterAudioTypes(registry);
  RegisterPlatformTypes(registry);

  RegisterEventKinds<Void>(registry, "Void");
  RegisterEventKinds<bool>(registry, "Bool");
  RegisterEventKinds<int>(registry, "Int");
  RegisterEventKinds<float>(registry, "Float");
  RegisterEventKinds<std::string>(registry, "String");
  RegisterEventKinds<glm::vec2>(registry, "Vector2");
  RegisterEventKinds<glm::vec3>(registry, "Vector3");
  RegisterEventKinds<glm::ivec2>(registry, "Vector2Int");
  RegisterEventKinds<Handle<Object>>(registry, "SceneObject");
}

std::shared_ptr<const TypeRegistry> EngineTypeRegistry() {
  // The static's initialiser runs once, on the first call, even with several threads; afterwards
  // callers share the same registry, which the const type keeps them from changing.
  static const std::shared_ptr<const TypeRegistry> registry = [] {
    auto r = std::make_shared<TypeRegistry>();
    RegisterEngineTypes(*r);
    return r;
  }();
  return registry;
}

}  // namespace engine
