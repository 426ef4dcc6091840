#include "framework/utility/VL_RegisterToInstanceLocator.h"

#include <typeinfo>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/utility/VL_InstanceLocator.h"

namespace Vorlund {

void VL_RegisterToInstanceLocator::Reflect(engine::ClassBuilder<VL_RegisterToInstanceLocator>& c) {
  c.Field("component", &VL_RegisterToInstanceLocator::component);
}

void VL_RegisterToInstanceLocator::OnEnable() {
  engine::Component* target = component.Get();
  if (!target) return;
  registered_ = std::type_index(typeid(*target));
  VL_InstanceLocator::Of(GetWorld()).Register(*registered_, target);
}

void VL_RegisterToInstanceLocator::OnDisable() {
  // The class itself: the entry goes even if another object replaced this one meanwhile.
  if (registered_) VL_InstanceLocator::Of(GetWorld()).Unregister(*registered_);
  registered_.reset();
}

}  // namespace Vorlund
