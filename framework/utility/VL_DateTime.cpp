/*
 * Converts between UTC time points of whole seconds and one fixed-width text layout. Format splits
 * a time into calendar date and second of the day; Parse checks the layout, then the ranges, and
 * joins the same two parts again.
 */
#include "framework/utility/VL_DateTime.h"

#include <cstdio>

namespace Vorlund {

using namespace std::chrono;

sys_seconds VL_DateTime::MinValue() { return sys_days(std::chrono::year(1) / January / 1); }

std::string VL_DateTime::Format(sys_seconds time) {
  // Rounds towards the past, so the remainder stays non-negative before 1970 too: one second
  // before the epoch gives 12/31/1969 and 86399, printed as 23:59:59.
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  const auto secondsOfDay = static_cast<int>((time - day).count());  // 0..86399
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), secondsOfDay / 3600,
                secondsOfDay / 60 % 60, secondsOfDay % 60);
  return text;
}

std::optional<sys_seconds> VL_DateTime::Parse(std::string_view text) {
  // MM/dd/yyyy HH:mm:ss
  static constexpr std::string_view kShape = "00/00/0000 00:00:00";
  if (text.size() != kShape.size()) return std::nullopt;
  // Every position is checked before number() runs, since it subtracts '0' without looking.
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t count) {
    int v = 0;
    for (size_t i = at; i < at + count; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int month = number(0, 2), day = number(3, 2), year = number(6, 4);
  const int h = number(11, 2), m = number(14, 2), s = number(17, 2);
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // The calendar check refuses 02/30 but would accept year 0, hence the separate test.
  if (year < 1 || !date.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return sys_days(date) + hours(h) + minutes(m) + seconds(s);
}

}  // namespace Vorlund
