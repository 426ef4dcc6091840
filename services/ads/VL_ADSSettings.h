#pragma once
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/platform/AdMediation.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"

namespace services {

// The ad manager's options: which formats run, the app key, the banner, and the interstitial
// rules (the minimum delay between two, the first level that may show one).
class VL_ADSSettings : public engine::Asset {
 public:
  enum class BannerSize { STANDARD = 0, LARGE = 1, RECTANGlE = 2, SMART = 3 };

  bool showLogs = false;
  Vorlund::VL_BoolReference adsOn{true};  // false for a player who turned ads off
  // Where turning ads off is kept, so it holds after a restart ("": not kept).
  std::string adsOffStoreKey;
  bool autoInitialize = true;
  bool validateIntegration = false;
  Vorlund::VL_BoolReference enableBanner{true};
  Vorlund::VL_BoolReference enableInterstitials{true};
  Vorlund::VL_BoolReference enableRewardedVideos{true};
  Vorlund::VL_StringReference androidAppId;
  Vorlund::VL_StringReference iosAppId;
  float timeToShowBannerAfterInit = 7;  // seconds of game time
  engine::AdBannerPosition bannerPosition = engine::AdBannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::STANDARD;
  Vorlund::VL_FloatReference nextAdDelay;  // seconds between interstitials
  Vorlund::VL_IntReference firstAdAtLevel;

  static void Reflect(engine::ClassBuilder<VL_ADSSettings>& c);

  bool AdsOn() const { return adsOn.Value(); }
  bool BannerEnabled() const { return enableBanner.Value(); }
  bool InterstitialsEnabled() const { return enableInterstitials.Value(); }
  bool RVEnabled() const { return enableRewardedVideos.Value(); }
  float AdsMinimumDelay() const { return nextAdDelay.Value(); }
  int LevelToShowFirstAd() const { return firstAdAtLevel.Value(); }
  std::string GetAppID() const { return androidAppId.Value(); }

  void SetNoAds();
  // Any value out of the list counts as SMART.
  engine::AdBannerSize GetBannerSize() const;
  std::vector<std::string> GetAdsUnitsToInit() const;

 protected:
  void OnEnable() override;
};

}  // namespace services

SQUAD_ENUM_NAMES(services::VL_ADSSettings::BannerSize, "STANDARD", "LARGE", "RECTANGlE", "SMART");
