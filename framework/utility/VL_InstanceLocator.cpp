/*
 * Stores one handle per exact type and resolves it on lookup, so an unknown type and a dead object
 * both read as null.
 */
#include "framework/utility/VL_InstanceLocator.h"

#include "engine/core/World.h"
#include "framework/utility/VL_Utility.h"

namespace Vorlund {

VL_InstanceLocator& VL_InstanceLocator::Of(engine::World& world) { return world.Get<VL_InstanceLocator>(); }

void VL_InstanceLocator::Register(std::type_index type, engine::Reflectable* thing) {
  if (!thing) return;
  // Only presence is compared, so registering the same object twice also warns; a dead entry is
  // replaced silently.
  if (IsRegistered(type))
    VL_Utility::Log(GetWorld(), "Instance Locator: Object reference has been overridden.", glm::vec4(1),
                    VL_Utility::LogType::Warning);
  objects_[type] = thing;
}

engine::Reflectable* VL_InstanceLocator::GetRegistered(std::type_index type) const {
  auto it = objects_.find(type);
  return it == objects_.end() ? nullptr : it->second.Get();
}

}  // namespace Vorlund
