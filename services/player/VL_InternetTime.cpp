/*
 * Asks a web address for its response headers and turns the Date header into a checked network
 * time. Each query goes through GetCurrentTimeAsync, which takes the answer from an injected
 * source or from HTTP, and both routes end in Checked. An accepted answer becomes the reference
 * that the next one is measured against, so the checks depend on the order in which answers
 * arrive.
 */
#include "services/player/VL_InternetTime.h"

#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpDate.h"
#include "engine/core/Log.h"

namespace services {

const VL_InternetTimeSettings& VL_InternetTime::Settings() {
  // The lookup runs once: when the content has no such asset, lookedUp_ stops later calls from
  // loading again and they get the defaults.
  if (!settings_ && !lookedUp_) {
    lookedUp_ = true;
    settings_ = GetWorld().Assets().Load<VL_InternetTimeSettings>(kSettingsPath);
  }
  return settings_ ? *settings_ : defaults_;
}

VL_InternetTimeResult VL_InternetTime::FromResponse(const engine::HttpResponse& response) {
  // The three early returns give the default result, which is success false with the minimum
  // date-time.
  if (!response.success) return {};
  const std::string* date = response.headers.Find("Date");
  if (!date) return {};
  const auto time = engine::ParseHttpDate(*date);
  if (!time) return {};
  return {true, *time};
}

std::chrono::sys_seconds VL_InternetTime::Earliest() {
  using namespace std::chrono;
  return sys_days(year(2024) / January / 1);
}

std::chrono::sys_seconds VL_InternetTime::Latest() {
  using namespace std::chrono;
  return sys_days(year(9000) / January / 1);
}

bool VL_InternetTime::Plausible(std::chrono::sys_seconds time) const {
  if (time < Earliest() || time > Latest()) return false;
  if (!haveTrusted_) return true;
  // Unscaled time is used so that slowing or pausing the game does not shrink the allowance.
  const double running = GetWorld().GetTime().unscaledTime - trustedAt_;
  const double ahead = std::chrono::duration<double>(time - trusted_).count();
  // Only running ahead is limited; an answer earlier than the last one passes. With 12:00 accepted
  // at running time 100 s, an answer at 700 s may be up to 600 + 3600 s later, which is 13:10.
  return ahead <= running + kToleranceSeconds;
}

VL_InternetTimeResult VL_InternetTime::Checked(VL_InternetTimeResult answer) {
  if (!answer.success) return {};
  if (!Plausible(answer.time)) {
    GetWorld().GetLog().Warning("network time: an answer of " + std::to_string(answer.time.time_since_epoch().count()) +
                                " s since 1970 is not a plausible time; taken as no answer");
    return {};
  }
  // The reference moves with each accepted answer, and time and running time are stored together
  // because Plausible compares the two differences.
  haveTrusted_ = true;
  trusted_ = answer.time;
  trustedAt_ = GetWorld().GetTime().unscaledTime;
  return answer;
}

std::string VL_InternetTime::Endpoint() {
  const VL_InternetTimeSettings& settings = Settings();
  const bool development = GetWorld().Config().developmentBuild;
  const auto& overrides = GetWorld().Config().settings;
  const auto endpoint = overrides.find("internetTime.endpoint");
  // A path ("/") asks the server the game was loaded from: the browser build's way, since a page
  // may not read the Date header of another origin. Off the browser it fails, as offline does.
  const auto samePage = [](const std::string& url) { return !url.empty() && url.front() == '/'; };
  // In development any override wins. Elsewhere it counts only when it is empty, which means
  // offline, or starts with a slash.
  if (endpoint != overrides.end() && (development || endpoint->second.empty() || samePage(endpoint->second)))
    return endpoint->second;
  // Outside development an address without the https prefix becomes empty, which the caller treats
  // as offline.
  if (!development && settings.endpoint.rfind("https://", 0) != 0) return {};
  return settings.endpoint;
}

engine::AsyncResult<VL_InternetTimeResult> VL_InternetTime::GetCurrentTimeAsync() {
  auto [result, resolver] = engine::AsyncResult<VL_InternetTimeResult>::Make();
  if (source_) {
    // The source may answer at once or in a later frame, so the resolver is copied into the
    // callback.
    source_([this, resolver = resolver](VL_InternetTimeResult answer) { resolver.Resolve(Checked(answer)); });
    return std::move(result);
  }
  const VL_InternetTimeSettings& settings = Settings();
  engine::HttpRequest request;
  request.url = Endpoint();
  if (request.url.empty()) {  // no endpoint: the game runs offline
    resolver.Resolve(VL_InternetTimeResult{});
    return std::move(result);
  }
  request.options.headersOnly = true;
  request.options.timeoutSeconds = settings.timeoutSeconds;
  auto& http = GetWorld().Get<engine::HttpClient>();
  const auto id = http.Send(std::move(request), [this, resolver = resolver](const engine::HttpResponse& response) {
    resolver.Resolve(Checked(FromResponse(response)));
  });
  // A caller that drops the result before the answer comes cancels the request.
  result.OnAbandon(http.CancelAction(id));
  return std::move(result);
}

}  // namespace services
