// HTTP dates and stored date-times: a stored date-time that parses formats back to the same
// text, and an HTTP date that parses to a storable time formats and parses back to that time.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/HttpDate.h"
#include "framework/utility/VL_DateTime.h"
#include "fuzz/FuzzSupport.h"

using Vorlund::VL_DateTime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto stored = VL_DateTime::Parse(text)) {
    fuzz_support::Check(VL_DateTime::Format(*stored) == text, "a stored date-time does not format back: " + text);
  }
  if (const auto http = engine::ParseHttpDate(text)) {
    const std::string formatted = VL_DateTime::Format(*http);
    const auto back = VL_DateTime::Parse(formatted);
    using namespace std::chrono;
    const sys_seconds last = sys_days(year(9999) / December / 31) + hours(23) + minutes(59) + seconds(59);
    if (*http >= VL_DateTime::MinValue() && *http <= last)
      fuzz_support::Check(back && *back == *http, "an HTTP date does not survive the stored form: " + text + " -> " + formatted);
  }
  return 0;
}
