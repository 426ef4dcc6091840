#include "framework/FrameworkTypes.h"

namespace Vorlund {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
  RegisterEventTypes(registry);
  RegisterPoolTypes(registry);
  RegisterSequenceTypes(registry);
  RegisterBehaviourTypes(registry);
}

}  // namespace Vorlund
