/*
 * Adds the analytics and attribution classes to the type registry, each with its parent type and
 * its name as text.
 */
#include "engine/reflect/ClassBuilder.h"
#include "services/ServicesTypes.h"
#include "services/analytics/AttributionData.h"
#include "services/analytics/AttributionEvents.h"
#include "services/analytics/VL_AnalyticsManager.h"
#include "services/analytics/VL_GARemoteConfigsSetter.h"

namespace services {

// A new analytics asset or component needs its own line here, with the parent as the second
// template argument.
void RegisterAnalyticsTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<AttributionDataEvent, engine::Asset>(registry, "AttributionDataEvent");
  engine::RegisterClass<AttributionEvents, engine::Component>(registry, "AttributionEvents");
  // Serves only as the parent of the four event-data types below. Clearing create leaves the
  // registry no function to make a plain VL_GAEventData, while the derived types keep theirs.
  engine::RegisterClass<VL_GAEventData, engine::Asset>(registry, "VL_GAEventData").create = nullptr;
  engine::RegisterClass<VL_ProgressionEventData, VL_GAEventData>(registry, "VL_ProgressionEventData");
  engine::RegisterClass<VL_ResourceEventData, VL_GAEventData>(registry, "VL_ResourceEventData");
  engine::RegisterClass<VL_DesignEventData, VL_GAEventData>(registry, "VL_DesignEventData");
  engine::RegisterClass<VL_ADEventData, VL_GAEventData>(registry, "VL_ADEventData");
  engine::RegisterClass<VL_AnalyticsManager, engine::Asset>(registry, "VL_AnalyticsManager");
  engine::RegisterClass<VL_AnalyticsLoader, engine::Component>(registry, "VL_AnalyticsLoader");
  engine::RegisterClass<VL_GARemoteConfigsSetter, engine::Component>(registry, "VL_GARemoteConfigsSetter");
}

}  // namespace services
