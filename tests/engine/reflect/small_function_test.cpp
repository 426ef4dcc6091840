#include <gtest/gtest.h>

#include "engine/reflect/SmallFunction.h"

namespace small_function_test {

struct Counter {
  int value = 0;
  int Get() const { return value; }
  void Set(int v) { value = v; }
};

// What the registry stores: lambdas over member pointers, copied into the class tables and
// called later through the copies; empty ones stand for "not available".
TEST(SmallFunction, CopiesCallTheCapturedMembersAndEmptyOnesSayNo) {
  int (Counter::*get)() const = &Counter::Get;
  void (Counter::*set)(int) = &Counter::Set;
  // GCC 12 also follows the virtual-call branch of a member pointer call on a class without
  // virtual functions, and warns that it reads past the object or reads it uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  engine::SmallFunction<int(Counter&, int)> addTo = [get, set](Counter& c, int n) {
    (c.*set)((c.*get)() + n);
    return (c.*get)();
  };
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  const auto copy = addTo;
  addTo = nullptr;

  Counter counter;
  EXPECT_EQ(copy(counter, 2), 2);
  EXPECT_EQ(copy(counter, 3), 5);
  EXPECT_FALSE(addTo);
  EXPECT_TRUE(copy);
  EXPECT_FALSE(engine::SmallFunction<void()>());
}

}  // namespace small_function_test
