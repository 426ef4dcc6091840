/*
 * Turns each event into one JSON object, stamped with unscaled time, and appends it as a line to
 * the file of the service it was sent to. Events do not wait for Initialize, but remote values do:
 * it fills the value map and sets the time from which it may be read, and lookups then compare the
 * clock with that time instead of waiting for a callback. Impressions come in through the ad
 * service's channel once SubscribeToImpressions has run.
 */
#include "engine/platform/AnalyticsService.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/AssetDatabase.h"
#include "engine/core/FloatText.h"
#include "engine/core/World.h"
#include "engine/platform/AdMediation.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The float as it reads in its shortest form (0.1, not 0.10000000149011612).
double Shortest(float v) {
  // Infinities and NaN skip the trip through text; the JSON library writes them as null.
  if (!std::isfinite(v)) return static_cast<double>(v);
  return std::strtod(ShortestText(v).c_str(), nullptr);
}

Json Fields(const AnalyticsFields& fields) {
  // Starting from an object makes an empty list write {} and not null. A repeated name keeps its
  // first position but takes the last value.
  Json j = Json::object();
  for (auto& [name, value] : fields) j[name] = value;
  return j;
}

// A remote value as text: strings as they are, numbers and flags in their JSON form.
std::string Text(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

AnalyticsService::AnalyticsService(World& world) : System(world), file_(world, kFileName) {}

void AnalyticsService::Initialize() {
  // A second call must not load again, as that would move the ready time later.
  if (initialized_) return;
  initialized_ = true;
  LoadRemoteConfig();
}

void AnalyticsService::LoadRemoteConfig() {
  World& world = GetWorld();
  const double now = world.GetTime().unscaledTime;
  if (!world.Config().saveDir.empty()) {
    const auto path = world.Config().saveDir / kRemoteConfigFile;
    std::error_code ec;
    // With the error code passed, a failing check does not throw and counts as no file, without a
    // warning.
    if (std::filesystem::exists(path, ec)) {
      std::string problem;
      try {
        // Checked before reading, so an oversized file is never pulled into memory; exactly 1 MiB
        // still passes. The throw, like one from file_size or the parser, ends in the catch below
        // and leads on to the shipped defaults.
        if (std::filesystem::file_size(path) > kMaxRemoteConfigBytes) throw std::runtime_error("larger than 1 MiB");
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto doc = nlohmann::json::parse(text.str());
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        // Filled aside and moved in at the end, so a failure halfway leaves remote_ untouched.
        std::map<std::string, std::string> values;
        for (auto& [key, value] : doc.items()) values[key] = Text(value);
        remote_ = std::move(values);
        remoteKnown_ = true;
        // Values from the file are ready at once. Returning here also means the file replaces the
        // shipped defaults as a whole: a key it lacks gets the caller's default.
        remoteReadyAt_ = now;
        return;
      } catch (const std::exception& e) {
        problem = e.what();
      }
      world.GetLog().Warning("[analytics] " + path.string() + " is unreadable (" + problem +
                             "); the shipped remote configuration applies");
    }
  }
  if (!world.Config().contentDir.empty())
    if (auto* defaults = world.Assets().Load<RemoteConfigDefaults>(kDefaultsPath)) {
      remote_ = defaults->values;
      remoteKnown_ = true;
      // Loaded at 0.2 s with answerSeconds 0.5, the values become ready at 0.7 s.
      remoteReadyAt_ = now + defaults->answerSeconds;
    }
}

bool AnalyticsService::IsRemoteConfigsReady() {
  return initialized_ && remoteKnown_ && GetWorld().GetTime().unscaledTime >= remoteReadyAt_;
}

std::string AnalyticsService::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) {
  // Until the ready time even a known key gives the caller's default, so the same call can answer
  // differently later.
  if (!IsRemoteConfigsReady()) return defaultValue;
  auto it = remote_.find(key);
  return it == remote_.end() ? defaultValue : it->second;
}

void AnalyticsService::Write(const std::string& line) { file_.Append(line); }

void AnalyticsService::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02, const std::string& progression03,
                                           std::optional<int> score, const AnalyticsFields* fields) {
  Json j;
  j["event"] = "progression";
  // The clock is narrowed to float first, so long runs lose precision: near 100000 s neighbouring
  // values lie about 0.008 s apart.
  j["time"] = Shortest(static_cast<float>(GetWorld().GetTime().unscaledTime));
  j["status"] = EnumNames<ProgressionStatus>::Name(status);
  j["progression01"] = progression01;
  j["progression02"] = progression02;
  j["progression03"] = progression03;
  // A score of 0 is written; only an absent one leaves the key out.
  if (score) j["score"] = *score;
  if (fields) j["fields"] = Fields(*fields);
  Write(j.dump());
}

void AnalyticsService::AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                        const std::string& itemType, const std::string& itemId,
                                        const AnalyticsFields* fields) {
  Json j;
  j["event"] = "resource";
  j["time"] = Shortest(static_cast<float>(GetWorld().GetTime().unscaledTime));
  j["flow"] = EnumNames<ResourceFlowType>::Name(flow);
  j["currency"] = currency;
  j["amount"] = Shortest(amount);
  j["itemType"] = itemType;
  j["itemId"] = itemId;
  if (fields) j["fields"] = Fields(*fields);
  Write(j.dump());
}

void AnalyticsService::AddDesignEvent(const std::string& eventId, float value, const AnalyticsFields* fields) {
  Json j;
  j["event"] = "design";
  j["time"] = Shortest(static_cast<float>(GetWorld().GetTime().unscaledTime));
  j["eventId"] = eventId;
  j["value"] = Shortest(value);
  if (fields) j["fields"] = Fields(*fields);
  Write(j.dump());
}

void AnalyticsService::AddAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                  const std::string& placement, const AnalyticsFields* fields) {
  Json j;
  j["event"] = "ad";
  j["time"] = Shortest(static_cast<float>(GetWorld().GetTime().unscaledTime));
  j["action"] = EnumNames<AdAction>::Name(action);
  j["adType"] = EnumNames<AdType>::Name(type);
  j["sdkName"] = sdkName;
  j["placement"] = placement;
  if (fields) j["fields"] = Fields(*fields);
  Write(j.dump());
}

void AnalyticsService::SubscribeToImpressions(AdMediation& ads) {
  // Registering twice would write every impression twice.
  if (subscribed_) return;
  subscribed_ = true;
  ads.onImpression.Register<&AnalyticsService::OnImpression>(this);
}

void AnalyticsService::OnImpression(const AdInfo& info) {
  Json j;
  j["event"] = "impression";
  j["time"] = Shortest(static_cast<float>(GetWorld().GetTime().unscaledTime));
  j["adUnit"] = info.adUnit;
  j["adNetwork"] = info.adNetwork;
  // A revenue that began as the float 0.0005f narrows back without loss and is written as 0.0005.
  j["revenue"] = Shortest(static_cast<float>(info.revenue));
  Write(j.dump());
}

AttributionService::AttributionService(World& world) : System(world), file_(world, kFileName) {}

void AttributionService::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  Json j;
  j["event"] = name;
  j["time"] = Shortest(static_cast<float>(GetWorld().GetTime().unscaledTime));
  Json v = Json::object();
  for (auto& [key, value] : values) v[key] = value;
  j["values"] = v;
  file_.Append(j.dump());
}

}  // namespace engine
