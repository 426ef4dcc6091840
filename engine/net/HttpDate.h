#pragma once
#include <chrono>
#include <optional>
#include <string_view>

namespace engine {

// The instant an HTTP date header names, whole seconds UTC, or nothing for text that is not a
// date. Reads the preferred form "Sun, 06 Nov 1994 08:49:37 GMT" and the two obsolete ones,
// "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994"; the zone may be GMT, UTC or
// a numeric offset. The weekday is not checked against the date.
std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text);

}  // namespace engine
