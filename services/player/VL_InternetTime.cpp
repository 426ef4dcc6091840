#include "services/player/VL_InternetTime.h"

#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpDate.h"

namespace services {

const VL_InternetTimeSettings& VL_InternetTime::Settings() {
  if (!settings_ && !lookedUp_) {
    lookedUp_ = true;
    settings_ = GetWorld().Assets().Load<VL_InternetTimeSettings>(kSettingsPath);
  }
  return settings_ ? *settings_ : defaults_;
}

VL_InternetTimeResult VL_InternetTime::FromResponse(const engine::HttpResponse& response) {
  if (!response.success) return {};
  const std::string* date = response.headers.Find("Date");
  if (!date) return {};
  const auto time = engine::ParseHttpDate(*date);
  if (!time) return {};
  return {true, *time};
}

engine::AsyncResult<VL_InternetTimeResult> VL_InternetTime::GetCurrentTimeAsync() {
  auto [result, resolver] = engine::AsyncResult<VL_InternetTimeResult>::Make();
  if (source_) {
    source_([resolver = resolver](VL_InternetTimeResult answer) { resolver.Resolve(answer); });
    return std::move(result);
  }
  const VL_InternetTimeSettings& settings = Settings();
  engine::HttpRequest request;
  const auto& overrides = GetWorld().Config().settings;
  const auto endpoint = overrides.find("internetTime.endpoint");
  request.url = endpoint != overrides.end() ? endpoint->second : settings.endpoint;
  if (request.url.empty()) {  // no endpoint: the game runs offline
    resolver.Resolve(VL_InternetTimeResult{});
    return std::move(result);
  }
  request.options.headersOnly = true;
  request.options.timeoutSeconds = settings.timeoutSeconds;
  auto& http = GetWorld().Get<engine::HttpClient>();
  const auto id = http.Send(std::move(request), [resolver = resolver](const engine::HttpResponse& response) {
    resolver.Resolve(FromResponse(response));
  });
  result.OnAbandon(http.CancelAction(id));
  return std::move(result);
}

}  // namespace services
