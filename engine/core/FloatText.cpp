#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

std::string ShortestText(float v) {
  char text[48];
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // Whole numbers in full: the shortest form of 100000 would be 1e+05.
  if (v == std::trunc(v) && std::fabs(v) < 1e15f) {
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(v));
    return text;
  }
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  if (ec == std::errc()) return std::string(text, end);
#endif
  // The browser's libc++ has no floating to_chars.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) break;
  }
  return text;
}

}  // namespace engine
