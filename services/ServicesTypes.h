#pragma once

namespace engine {
class TypeRegistry;
}

namespace services {

// Every services class, for the authored data. Each area registers its own classes.
void RegisterServicesTypes(engine::TypeRegistry& registry);
void RegisterPlayerTypes(engine::TypeRegistry& registry);
void RegisterAdsTypes(engine::TypeRegistry& registry);
void RegisterAnalyticsTypes(engine::TypeRegistry& registry);

}  // namespace services
