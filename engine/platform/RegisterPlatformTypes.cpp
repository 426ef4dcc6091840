/*
 * Describes the platform's authored types to the reflection registry. Each Reflect function binds
 * the names used in authored data to members of its class, and RegisterPlatformTypes enters the
 * classes under their own names. RegisterClass runs the matching Reflect itself, so registering a
 * class is enough to make its fields and methods known.
 */
#include "engine/core/Component.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/AdSimulatorView.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// The strings are the keys that authored data uses, separate from the member names in C++.
// Changing one breaks the data written with it, while reordering the entries does not change which
// member a key reaches.
void AdSimulatorSettings::Reflect(ClassBuilder<AdSimulatorSettings>& c) {
  c.Field("initSeconds", &AdSimulatorSettings::initSeconds)
      .Field("loadSeconds", &AdSimulatorSettings::loadSeconds)
      .Field("bannerFillRate", &AdSimulatorSettings::bannerFillRate)
      .Field("interstitialFillRate", &AdSimulatorSettings::interstitialFillRate)
      .Field("rewardedFillRate", &AdSimulatorSettings::rewardedFillRate)
      .Field("rewardedRetrySeconds", &AdSimulatorSettings::rewardedRetrySeconds)
      .Field("interstitialCloseSeconds", &AdSimulatorSettings::interstitialCloseSeconds)
      .Field("videoSeconds", &AdSimulatorSettings::videoSeconds)
      .Field("networkNames", &AdSimulatorSettings::networkNames)
      .Field("bannerRevenue", &AdSimulatorSettings::bannerRevenue)
      .Field("interstitialRevenue", &AdSimulatorSettings::interstitialRevenue)
      .Field("rewardedRevenue", &AdSimulatorSettings::rewardedRevenue)
      .Field("seed", &AdSimulatorSettings::seed)
      .Field("completeAtOnce", &AdSimulatorSettings::completeAtOnce)
      .Field("autoFinish", &AdSimulatorSettings::autoFinish)
      .Field("interstitialScript", &AdSimulatorSettings::interstitialScript)
      .Field("rewardedScript", &AdSimulatorSettings::rewardedScript);
}

// Close and Click are entered as methods, so they can be invoked by name with arguments held as
// Values.
void AdSimulatorView::Reflect(ClassBuilder<AdSimulatorView>& c) {
  c.Field("banner", &AdSimulatorView::banner)
      .Field("bannerLabel", &AdSimulatorView::bannerLabel)
      .Field("interstitial", &AdSimulatorView::interstitial)
      .Field("interstitialLabel", &AdSimulatorView::interstitialLabel)
      .Field("interstitialClose", &AdSimulatorView::interstitialClose)
      .Field("rewarded", &AdSimulatorView::rewarded)
      .Field("rewardedLabel", &AdSimulatorView::rewardedLabel)
      .Field("rewardedCountdown", &AdSimulatorView::rewardedCountdown)
      .Field("rewardedClose", &AdSimulatorView::rewardedClose)
      .Method("Close", &AdSimulatorView::Close)
      .Method("Click", &AdSimulatorView::Click);
}

void RemoteConfigDefaults::Reflect(ClassBuilder<RemoteConfigDefaults>& c) {
  c.Field("values", &RemoteConfigDefaults::values).Field("answerSeconds", &RemoteConfigDefaults::answerSeconds);
}

// Asset and Component must already be in the registry, because RegisterClass throws
// std::logic_error when it cannot find the base.
void RegisterPlatformTypes(TypeRegistry& registry) {
  RegisterClass<AdSimulatorSettings, Asset>(registry, "AdSimulatorSettings");
  RegisterClass<AdSimulatorView, Component>(registry, "AdSimulatorView");
  RegisterClass<RemoteConfigDefaults, Asset>(registry, "RemoteConfigDefaults");
}

}  // namespace engine
