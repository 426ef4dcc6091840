#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

std::string ShortestText(float v) {
  char text[64];
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
#if defined(__cpp_lib_to_chars)
  const auto format = std::fabs(v) < 1e15f ? std::chars_format::fixed : std::chars_format::general;
  auto [end, ec] = std::to_chars(text, text + sizeof text, v, format);
  if (ec == std::errc()) return std::string(text, end);
#endif
  // The browser's libc++ has no floating to_chars: whole numbers in full, others in the fewest
  // significant digits that read back the same.
  if (v == std::trunc(v) && std::fabs(v) < 1e15f) {
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(v));
    return text;
  }
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) break;
  }
  return text;
}

}  // namespace engine
