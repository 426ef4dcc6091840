#include "engine/reflect/ClassBuilder.h"
#include "services/ServicesTypes.h"
#include "services/ads/VL_RVButton.h"
#include "services/ads/VL_RVManager.h"

namespace services {

void RegisterAdsTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_RVManager, engine::Asset>(registry, "VL_RVManager");
  engine::RegisterClass<VL_RVButton, engine::Component>(registry, "VL_RVButton");
}

}  // namespace services
