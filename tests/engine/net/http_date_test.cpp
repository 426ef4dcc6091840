/*
 * Checks engine::ParseHttpDate against a table of texts, each paired with the expected UTC time or
 * with nullopt where the text must be refused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpDate.h"

namespace http_date_test {

using namespace std::chrono;

sys_seconds At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

TEST(HttpDate, ReadsThePreferredAndObsoleteFormsAndRejectsTheRest) {
  const sys_seconds nov6 = At(1994, 11, 6, 8, 49, 37);
  struct Case {
    std::string text;
    std::optional<sys_seconds> expected;
  };
  // Six spellings give the same moment; with +0200 the offset is subtracted, so 10:49:37 becomes
  // 08:49:37. Two-digit years are accepted only in the dashed form, where 94 and 70 fall in the
  // 1900s and 29 in the 2000s. Letter case and outer spaces do not matter, but text after the zone
  // does.
  const std::vector<Case> cases = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", nov6},
      {"sun, 06 nov 1994 08:49:37 gmt", nov6},
      {"Sunday, 06-Nov-94 08:49:37 GMT", nov6},
      {"Sun Nov  6 08:49:37 1994", nov6},
      {"Sun, 06 Nov 1994 10:49:37 +0200", nov6},
      {"Sun, 06 Nov 1994 08:49:37 UTC", nov6},
      {"  Tue, 29 Feb 2028 23:59:59 GMT  ", At(2028, 2, 29, 23, 59, 59)},
      {"Thu, 01-Jan-70 00:00:00 GMT", At(1970, 1, 1, 0, 0, 0)},
      {"Mon, 01-Jan-29 00:00:00 GMT", At(2029, 1, 1, 0, 0, 0)},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37", std::nullopt},       // no zone
      {"Sun, 06 Nov 1994 08:49:37 PST", std::nullopt},   // not a zone we read
      {"Sun, 30 Feb 1994 08:49:37 GMT", std::nullopt},   // no such day
      {"Sun, 06 Xyz 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT trailing", std::nullopt},
      {"Sun, 06 Nov 94 08:49:37 GMT", std::nullopt},     // the preferred form has four digits
  };
  // Comparing optionals covers both outcomes at once: a refused text equals only nullopt, and a
  // time equals only the same second.
  for (const Case& c : cases) EXPECT_EQ(engine::ParseHttpDate(c.text), c.expected) << c.text;
}

}  // namespace http_date_test
