#include "engine/reflect/ClassBuilder.h"
#include "services/ServicesTypes.h"
#include "services/player/VL_InternetTimeSettings.h"

namespace services {

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_InternetTimeSettings, engine::Asset>(registry, "VL_InternetTimeSettings");
}

}  // namespace services
