/*
 * Registers the services classes by calling each area's own registration function in turn.
 */
#include "services/ServicesTypes.h"

namespace services {

void RegisterServicesTypes(engine::TypeRegistry& registry) {
  RegisterPlayerTypes(registry);
  RegisterAdsTypes(registry);
  RegisterAnalyticsTypes(registry);
}

}  // namespace services
