/*
 * Tells the type registry about the ads classes: settings, rewarded-video manager and ad event
 * types as assets, the button and the ads manager as components.
 */
#include "engine/reflect/ClassBuilder.h"
#include "services/ServicesTypes.h"
#include "services/ads/VL_ADSManager.h"
#include "services/ads/VL_RVButton.h"
#include "services/ads/VL_RVManager.h"

namespace services {

void RegisterAdsTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_RVManager, engine::Asset>(registry, "VL_RVManager");
  engine::RegisterClass<VL_RVButton, engine::Component>(registry, "VL_RVButton");
  engine::RegisterClass<VL_ADSSettings, engine::Asset>(registry, "VL_ADSSettings");
  engine::RegisterClass<VL_ADSType, engine::Asset>(registry, "VL_ADSType");
  // The three event classes extend VL_ADSType rather than Asset directly, so their base is
  // registered just above them.
  engine::RegisterClass<VL_ADSEventsBanner, VL_ADSType>(registry, "VL_ADSEventsBanner");
  engine::RegisterClass<VL_ADSEventsInterstitial, VL_ADSType>(registry, "VL_ADSEventsInterstitial");
  engine::RegisterClass<VL_ADSEventsRewardedVideo, VL_ADSType>(registry, "VL_ADSEventsRewardedVideo");
  engine::RegisterClass<VL_ADSManager, engine::Component>(registry, "VL_ADSManager");
}

}  // namespace services
