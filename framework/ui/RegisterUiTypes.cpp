/*
 * Registers two interface components with the type registry under their class names, giving
 * engine::Component as the base of both.
 */
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/VL_ToggleButtonBehaviour.h"
#include "framework/ui/VL_UtilityAnimations.h"

namespace Vorlund {

void RegisterUiTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_UtilityAnimations, engine::Component>(registry, "VL_UtilityAnimations");
  engine::RegisterClass<VL_ToggleButtonBehaviour, engine::Component>(registry, "VL_ToggleButtonBehaviour");
}

}  // namespace Vorlund
