#pragma once
// The current time from the network, for the meta game's timers (energy, daily missions, daily
// rewards), so that changing the device clock cannot speed them up. One HTTPS request per query;
// the time is the Date header of the response, whatever its status.
//
//   Routine Load() {
//     auto [ok, now] = co_await world.Get<services::VL_InternetTime>().GetCurrentTimeAsync();
//     if (!ok) co_return;   // offline: the caller skips its timer logic
//   }
//
// Failures are not logged here, except an answer refused as no plausible time: every caller
// gets the success flag and decides. There is no
// blocking form; routines wait for the answer while frames go on.
#include <chrono>
#include <functional>

#include "engine/core/System.h"
#include "engine/net/HttpTypes.h"
#include "engine/routines/AsyncResult.h"
#include "framework/utility/VL_DateTime.h"
#include "services/player/VL_InternetTimeSettings.h"

namespace services {

struct VL_InternetTimeResult {
  bool success = false;
  std::chrono::sys_seconds time = Vorlund::VL_DateTime::MinValue();  // UTC, whole seconds
};

class VL_InternetTime : public engine::System {
 public:
  static constexpr const char* kSettingsPath = "settings/internetTime";
  using Answer = std::function<void(VL_InternetTimeResult)>;
  // Answers queries in place of the network (tests, tools): called once per query with the
  // answer to give, at once or from a later frame.
  using Source = std::function<void(Answer)>;

  explicit VL_InternetTime(engine::World& world) : System(world) {}

  // (true, the network's time) or (false, the minimum date-time); never throws.
  engine::AsyncResult<VL_InternetTimeResult> GetCurrentTimeAsync();

  // The settings asset of the content (kSettingsPath) unless set here; built-in defaults when
  // the content has none.
  const VL_InternetTimeSettings& Settings();
  void SetSettings(const VL_InternetTimeSettings* settings) { settings_ = settings; }
  void SetSource(Source source) { source_ = std::move(source); }

  // The time a response names in its Date header; failure without a response or a readable header.
  static VL_InternetTimeResult FromResponse(const engine::HttpResponse& response);

  // Answers before this are no time of this game (it was not released yet); after kLatest, far
  // from the stored form's limits (years 1 to 9999) whatever offset a header adds.
  static std::chrono::sys_seconds Earliest();
  static std::chrono::sys_seconds Latest();
  // Within one run network time cannot run ahead of the running time by more than this.
  static constexpr double kToleranceSeconds = 3600;

  // Whether an answer is a time: within Earliest..Latest and, after an earlier answer of this
  // run, not further ahead of it than the running time since plus the tolerance.
  bool Plausible(std::chrono::sys_seconds time) const;
  // The address asked: the content's, or in development builds the "internetTime.endpoint"
  // override. Outside development only HTTPS, and an override only to go offline (empty).
  std::string Endpoint();

 private:
  VL_InternetTimeResult Checked(VL_InternetTimeResult answer);
  bool haveTrusted_ = false;
  std::chrono::sys_seconds trusted_{};
  double trustedAt_ = 0;  // the world's running time of that answer
  const VL_InternetTimeSettings* settings_ = nullptr;
  bool lookedUp_ = false;
  VL_InternetTimeSettings defaults_;
  Source source_;
};

}  // namespace services
