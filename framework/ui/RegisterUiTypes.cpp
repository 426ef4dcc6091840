/*
 * Enters the interface classes in the type registry, one call per class, each with its base and
 * the name it is registered under. Classes attached to objects are given engine::Component as
 * base, and shared data is given engine::Asset.
 */
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/VL_ToggleButtonBehaviour.h"
#include "framework/ui/VL_TutorialManager.h"
#include "framework/ui/VL_TutorialType.h"
#include "framework/ui/VL_UIButtonSetter.h"
#include "framework/ui/VL_UIPack.h"
#include "framework/ui/VL_UIPackSetter.h"
#include "framework/ui/VL_UISettings.h"
#include "framework/ui/VL_UtilityAnimations.h"

namespace Vorlund {

void RegisterUiTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_UtilityAnimations, engine::Component>(registry, "VL_UtilityAnimations");
  engine::RegisterClass<VL_ToggleButtonBehaviour, engine::Component>(registry, "VL_ToggleButtonBehaviour");
  engine::RegisterClass<VL_UIButtonSetter, engine::Component>(registry, "VL_UIButtonSetter");
  // The base named here has to agree with the class declaration. The name is a separate string, so
  // renaming the C++ class does not change it.
  engine::RegisterClass<VL_UIPack, engine::Asset>(registry, "VL_UIPack");
  engine::RegisterClass<VL_UIPackSetter, engine::Component>(registry, "VL_UIPackSetter");
  engine::RegisterClass<VL_TutorialType, engine::Asset>(registry, "VL_TutorialType");
  engine::RegisterClass<VL_UISettings, engine::Asset>(registry, "VL_UISettings");
  engine::RegisterClass<VL_TutorialManager, engine::Component>(registry, "VL_TutorialManager");
}

}  // namespace Vorlund
