/*
 * Pins the stored text form of a date and time: month/day/year and a 24-hour clock at fixed width,
 * written by Format and read back by Parse to the same second, with nullopt for text that strays
 * from it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "framework/utility/VL_DateTime.h"

namespace vl_date_time_test {

using namespace std::chrono;
using Vorlund::VL_DateTime;

TEST(VLDateTime, StoredFormRoundTripsAndAnythingElseIsRejected) {
  const sys_seconds t = sys_days(year(2024) / March / 5) + hours(17) + minutes(4) + seconds(9);
  EXPECT_EQ(VL_DateTime::Format(t), "03/05/2024 17:04:09");
  EXPECT_EQ(VL_DateTime::Parse("03/05/2024 17:04:09"), t);
  EXPECT_EQ(VL_DateTime::Format(VL_DateTime::MinValue()), "01/01/0001 00:00:00");
  EXPECT_EQ(VL_DateTime::Parse("01/01/0001 00:00:00"), VL_DateTime::MinValue());
  EXPECT_EQ(VL_DateTime::Parse("12/31/9999 23:59:59"), sys_days(year(9999) / 12 / 31) + hours(23) + minutes(59) + seconds(59));

  // Some of these have the wrong shape, such as unpadded fields or a leading space; others are
  // well shaped but impossible, such as February 30 even in a leap year, or year 0, which lies
  // before MinValue.
  for (const std::string bad : {"", "garbage", "3/5/2024 17:04:09", "03/05/2024 5:04:09 PM", "13/01/2024 00:00:00",
                                "02/30/2024 00:00:00", "01/01/0000 00:00:00", "01/01/2024 24:00:00",
                                "01/01/2024 00:60:00", "01/01/2024T00:00:00", " 01/01/2024 00:00:00",
                                "2024-01-01 00:00:00"})
    EXPECT_EQ(VL_DateTime::Parse(bad), std::nullopt) << bad;
}

}  // namespace vl_date_time_test
