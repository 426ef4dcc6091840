#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Vorlund {

// Stored date-times. Timers keep their moments as text in the invariant culture's general form,
// "MM/dd/yyyy HH:mm:ss" (24-hour clock, UTC), whatever the device's language or region, so a
// changed device setting can never make a stored date unreadable.
struct VL_DateTime {
  static constexpr const char* kFormat = "MM/dd/yyyy HH:mm:ss";

  // The smallest date-time, 01/01/0001 00:00:00: what a failed time query answers.
  static std::chrono::sys_seconds MinValue();
  static std::string Format(std::chrono::sys_seconds time);
  // Exactly the stored form, years 0001 to 9999; anything else is nothing.
  static std::optional<std::chrono::sys_seconds> Parse(std::string_view text);
};

}  // namespace Vorlund
