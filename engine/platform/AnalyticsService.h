#pragma once
// The analytics service: progression, resource, design and ad events, each written as one JSON
// object per line to analytics.jsonl in the save folder; remote configuration; and the
// impression revenue of the ad service. Remote configuration comes from remote-config.json in the
// save folder when there is one, else from the shipped defaults (the RemoteConfigDefaults asset at
// kDefaultsPath), each after its answer delay; with neither, it is never ready and callers fall
// back on their own defaults after their time-out. A corrupt remote-config.json is reported once
// and the shipped defaults apply.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/System.h"
#include "engine/platform/JsonLinesFile.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

struct AdInfo;
class AdMediation;

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlowType { Undefined = 0, Source = 1, Sink = 2 };
enum class AdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class AdType { Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6 };

// Custom fields of an event, name to value text, in their authored order.
using AnalyticsFields = std::vector<std::pair<std::string, std::string>>;

// The remote configuration shipped with the game, answered when no remote-config.json is present.
class RemoteConfigDefaults : public Asset {
 public:
  std::map<std::string, std::string> values;
  float answerSeconds = 0.5f;  // real seconds from start-up to the answer

  static void Reflect(ClassBuilder<RemoteConfigDefaults>& c);
};

class AnalyticsService : public System {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kRemoteConfigFile = "remote-config.json";
  static constexpr const char* kDefaultsPath = "settings/remoteConfigDefaults";
  static constexpr size_t kMaxRemoteConfigBytes = 1 << 20;

  explicit AnalyticsService(World& world);

  void Initialize();
  bool IsInitialized() const { return initialized_; }

  // Declared resource currencies and item types (the service's settings).
  std::vector<std::string> resourceCurrencies;
  std::vector<std::string> resourceItemTypes;

  void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                           const std::string& progression02, const std::string& progression03,
                           std::optional<int> score, const AnalyticsFields* fields);
  // No field map at all is different from an empty one: the line then has no "fields".
  void AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount, const std::string& itemType,
                        const std::string& itemId, const AnalyticsFields* fields);
  void AddDesignEvent(const std::string& eventId, float value, const AnalyticsFields* fields);
  void AddAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement,
                  const AnalyticsFields* fields);

  // Remote configuration.
  bool IsRemoteConfigsReady();
  std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue);

  // Impression revenue of every ad the ad service shows goes into the events too.
  void SubscribeToImpressions(AdMediation& ads);

  const JsonLinesFile& File() const { return file_; }

 private:
  void Write(const std::string& line);
  void LoadRemoteConfig();
  void OnImpression(const AdInfo& info);

  JsonLinesFile file_;
  bool initialized_ = false;
  bool subscribed_ = false;
  bool remoteKnown_ = false;  // a file or shipped defaults answer
  double remoteReadyAt_ = 0;
  std::map<std::string, std::string> remote_;
};

// The install-attribution service: in-app events by name with their values, one JSON object per
// line to attribution.jsonl in the save folder.
class AttributionService : public System {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";
  explicit AttributionService(World& world);
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
  const JsonLinesFile& File() const { return file_; }

 private:
  JsonLinesFile file_;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::ProgressionStatus, "Undefined", "Start", "Complete", "Fail");
SQUAD_ENUM_NAMES(engine::ResourceFlowType, "Undefined", "Source", "Sink");
SQUAD_ENUM_NAMES(engine::AdAction, "Undefined", "Clicked", "Show", "FailedShow", "RewardReceived", "Request", "Loaded");
SQUAD_ENUM_NAMES(engine::AdType, "Undefined", "Video", "RewardedVideo", "Playable", "Interstitial", "OfferWall",
                 "Banner");
