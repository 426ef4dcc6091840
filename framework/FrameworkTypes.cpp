#include "framework/FrameworkTypes.h"

namespace Vorlund {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
  RegisterEventTypes(registry);
}

}  // namespace Vorlund
