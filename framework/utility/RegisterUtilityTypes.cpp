/*
 * Makes the component that feeds the instance locator known to the type registry, under its text
 * name.
 */
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/VL_RegisterToInstanceLocator.h"

namespace Vorlund {

void RegisterUtilityTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_RegisterToInstanceLocator, engine::Component>(registry, "VL_RegisterToInstanceLocator");
}

}  // namespace Vorlund
