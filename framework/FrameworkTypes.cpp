/*
 * Passes one registry through the registration function of each area in turn, so a single call
 * adds the classes of all ten areas.
 */
#include "framework/FrameworkTypes.h"

namespace Vorlund {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
  RegisterEventTypes(registry);
  RegisterLevelTypes(registry);
  RegisterUtilityTypes(registry);
  RegisterEconomyTypes(registry);
  RegisterPoolTypes(registry);
  RegisterSequenceTypes(registry);
  RegisterBehaviourTypes(registry);
  RegisterThemeTypes(registry);
  RegisterUiTypes(registry);
  RegisterAudioTypes(registry);
}

}  // namespace Vorlund
