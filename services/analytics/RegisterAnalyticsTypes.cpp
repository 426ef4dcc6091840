#include "engine/reflect/ClassBuilder.h"
#include "services/ServicesTypes.h"
#include "services/analytics/AttributionData.h"

namespace services {

void RegisterAnalyticsTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<AttributionDataEvent, engine::Asset>(registry, "AttributionDataEvent");
}

}  // namespace services
