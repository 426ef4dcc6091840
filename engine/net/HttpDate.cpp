/*
 * Parses HTTP date text into a UTC instant in one pass from left to right. ParseHttpDate picks the
 * form from the punctuation it meets, a comma after the weekday and then a dash after the day, and
 * reads the fields through a Reader that advances as it matches. Make checks the ranges at the end
 * and combines the fields with the zone offset.
 */
#include "engine/net/HttpDate.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// A left-to-right reader over the header text.
struct Reader {
  std::string_view s;
  size_t i = 0;

  bool End() const { return i >= s.size(); }
  void SkipSpaces() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
  // Moves on only when the character matches, so a failed call can serve as a test for another
  // form.
  bool Char(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  std::string_view Letters() {
    const size_t start = i;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(start, i - start);
  }
  // minDigits..maxDigits decimal digits.
  bool Number(int& out, size_t minDigits, size_t maxDigits) {
    const size_t start = i;
    int v = 0;
    while (i < s.size() && i - start < maxDigits && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
    // With too few digits the output is untouched but the position has already advanced, so
    // callers give up and do not try again from here.
    if (i - start < minDigits) return false;
    out = v;
    return true;
  }
  bool Clock(int& h, int& m, int& sec) {
    return Number(h, 2, 2) && Char(':') && Number(m, 2, 2) && Char(':') && Number(sec, 2, 2);
  }
};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Months count from 1; 0 means an unknown name.
int MonthOf(std::string_view name) {
  static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (size_t m = 0; m < kMonths.size(); ++m)
    if (SameLetters(name, kMonths[m])) return static_cast<int>(m) + 1;
  return 0;
}

// The zone after the clock, as seconds to subtract to reach UTC.
bool Zone(Reader& r, int& offsetSeconds) {
  r.SkipSpaces();
  offsetSeconds = 0;
  // The minus is only looked at here, so that the next line can consume it and learn the sign.
  if (r.Char('+') || (r.i < r.s.size() && r.s[r.i] == '-')) {
    const bool negative = r.Char('-');
    int hhmm = 0;
    if (!r.Number(hhmm, 4, 4) || hhmm % 100 > 59) return false;
    // "+0130" is read as 130: 1 * 3600 + 30 * 60 = 5400 seconds. Subtracting that turns 08:49:37
    // into 07:19:37 UTC.
    offsetSeconds = (hhmm / 100 * 3600 + hhmm % 100 * 60) * (negative ? -1 : 1);
    return true;
  }
  const std::string_view name = r.Letters();
  // A missing zone gives an empty name, which matches none of these and fails.
  return SameLetters(name, "GMT") || SameLetters(name, "UTC") || SameLetters(name, "UT") || SameLetters(name, "Z");
}

std::optional<std::chrono::sys_seconds> Make(int year, int month, int day, int h, int m, int s, int offset) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // The calendar check rejects days such as 30 February. Second 60 is let through for leap seconds
  // and rolls over into the next minute.
  if (!date.ok() || h > 23 || m > 59 || s > 60) return std::nullopt;
  return sys_days(date) + hours(h) + minutes(m) + seconds(s) - seconds(offset);
}

}  // namespace

std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text) {
  Reader r{text};
  r.SkipSpaces();
  if (r.Letters().empty()) return std::nullopt;  // the weekday
  int year = 0, month = 0, day = 0, h = 0, m = 0, s = 0, offset = 0;

  if (r.Char(',')) {
    r.SkipSpaces();
    if (!r.Number(day, 1, 2)) return std::nullopt;
    if (r.Char('-')) {
      // Obsolete: "Sunday, 06-Nov-94 08:49:37 GMT"
      month = MonthOf(r.Letters());
      if (!month || !r.Char('-') || !r.Number(year, 2, 4)) return std::nullopt;
      // Two-digit years pivot at 70: 94 becomes 1994, 70 becomes 1970 and 69 becomes 2069.
      if (year < 100) year += year < 70 ? 2000 : 1900;
    } else {
      // Preferred: "Sun, 06 Nov 1994 08:49:37 GMT"
      r.SkipSpaces();
      month = MonthOf(r.Letters());
      r.SkipSpaces();
      if (!month || !r.Number(year, 4, 4)) return std::nullopt;
    }
    r.SkipSpaces();
    if (!r.Clock(h, m, s) || !Zone(r, offset)) return std::nullopt;
  } else {
    // Obsolete: "Sun Nov  6 08:49:37 1994", always GMT
    r.SkipSpaces();
    month = MonthOf(r.Letters());
    // Skips any number of spaces, since this form pads a one-digit day with a second one.
    r.SkipSpaces();
    if (!month || !r.Number(day, 1, 2)) return std::nullopt;
    r.SkipSpaces();
    if (!r.Clock(h, m, s)) return std::nullopt;
    r.SkipSpaces();
    if (!r.Number(year, 4, 4)) return std::nullopt;
  }
  r.SkipSpaces();
  // Text left over after a complete date makes the whole value invalid.
  if (!r.End()) return std::nullopt;
  return Make(year, month, day, h, m, s, offset);
}

}  // namespace engine
