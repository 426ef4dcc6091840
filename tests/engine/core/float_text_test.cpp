#include <gtest/gtest.h>

#include <limits>

#include "engine/core/FloatText.h"

namespace float_text_test {

// Amounts and analytics values print in the general form: the fewest digits, no exponent for
// ordinary whole numbers.
TEST(FloatText, ShortestTextReadsAsThePlayerExpects) {
  const std::pair<float, const char*> cases[] = {
      {5, "5"}, {10.5f, "10.5"}, {0.1f, "0.1"}, {100000, "100000"}, {-2.25f, "-2.25"}, {1234567, "1234567"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"}, {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (auto& [value, text] : cases) EXPECT_EQ(engine::ShortestText(value), text) << text;
}

}  // namespace float_text_test
