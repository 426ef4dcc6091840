/*
 * Fetches remote configuration values, converts each to its entry's type and passes it to that
 * entry's callback. Start applies them at once if the service is ready; otherwise Update checks
 * every frame until it is, or until the waiting time is over. Both ways end in Apply, which
 * disables the component so the values are handed out once.
 */
#include "services/analytics/VL_GARemoteConfigsSetter.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/analytics/VL_AnalyticsField.h"

namespace services {

// The whole text must be used up: " +42 " gives 42, while "12a", blank text and numbers too large
// for an int fail.
bool RemoteConfigInitializer::ParseInt(const std::string& text, int& out) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b < e && text[b] == '+') ++b;  // from_chars takes a minus only
  if (b == e) return false;
  auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, out);
  return ec == std::errc() && end == text.data() + e;
}

// Accepts "1.5", ".5" and "5.", but no sign, exponent or blanks, so "-1" and "1e3" fail.
bool RemoteConfigInitializer::ParseFloat(const std::string& text, float& out) {
  int points = 0, digits = 0;
  for (char ch : text) {
    if (ch == '.')
      ++points;
    else if (std::isdigit(static_cast<unsigned char>(ch)))
      ++digits;
    else
      return false;
  }
  // Turns away "1.2.3" and a lone point.
  if (points > 1 || digits == 0) return false;
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
#else
  // The browser's libc++ reads no floats with from_chars; the text is digits and a point here.
  errno = 0;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  // Overflow shows up in errno, which strtof sets but does not clear, hence the zeroing
  // beforehand.
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
#endif
}

void VL_GARemoteConfigsSetter::Reflect(engine::ClassBuilder<VL_GARemoteConfigsSetter>& c) {
  c.Field("maxWaitTimeForInitialization", &VL_GARemoteConfigsSetter::maxWaitTimeForInitialization)
      .Field("initializers", &VL_GARemoteConfigsSetter::initializers)
      .Field("onComplete", &VL_GARemoteConfigsSetter::onComplete);
}

void VL_GARemoteConfigsSetter::Start() {
  if (GetWorld().Get<engine::AnalyticsService>().IsRemoteConfigsReady()) Apply();
}

void VL_GARemoteConfigsSetter::Update() {
  auto& service = GetWorld().Get<engine::AnalyticsService>();
  // Checked before the time, so an answer that arrives in the last frame is not reported as a
  // time-out.
  if (service.IsRemoteConfigsReady()) {
    Apply();
    return;
  }
  time_ += GetWorld().GetTime().unscaledDeltaTime;
  if (time_ > maxWaitTimeForInitialization) {
    auto& state = GetWorld().Get<VL_AnalyticsState>();
    // The flag is shared through the world, so several setters give one warning between them, yet
    // each still applies its values.
    if (!state.warningSent) {
      state.warningSent = true;
      GetWorld().GetLog().Warning("VL: GA Remote Configs not connected.");
    }
    Apply();
  }
}

void VL_GARemoteConfigsSetter::Apply() {
  auto& service = GetWorld().Get<engine::AnalyticsService>();
  // Without this, Update would call every callback again each frame.
  SetEnabled(false);
  for (auto& init : initializers) {
    const std::string value = service.GetRemoteConfigsValueAsString(init.key, init.defaultValue);
    switch (init.type) {
      case RemoteConfigInitializer::Type::String:
        init.initializeString.Invoke(value);
        break;
      // A remote value that does not parse falls back on the entry's own default; when that does
      // not parse either, the callback is skipped and keeps what it had.
      case RemoteConfigInitializer::Type::Int: {
        int v = 0;
        if (RemoteConfigInitializer::ParseInt(value, v) || RemoteConfigInitializer::ParseInt(init.defaultValue, v))
          init.initializeInt.Invoke(v);
        break;
      }
      case RemoteConfigInitializer::Type::Float: {
        float v = 0;
        if (RemoteConfigInitializer::ParseFloat(value, v) || RemoteConfigInitializer::ParseFloat(init.defaultValue, v))
          init.initializeFloat.Invoke(v);
        break;
      }
      // Only the exact text "true" counts; "True" and "1" give false. The callback runs in either
      // case.
      case RemoteConfigInitializer::Type::Bool:
        init.initializeBool.Invoke(value == "true");
        break;
    }
  }
  // Runs after the last entry, also after a time-out or when a value was skipped.
  onComplete.Invoke();
}

}  // namespace services
