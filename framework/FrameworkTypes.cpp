#include "framework/FrameworkTypes.h"

namespace Vorlund {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
  RegisterEventTypes(registry);
  RegisterEconomyTypes(registry);
}

}  // namespace Vorlund
