#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Assert.h"

namespace testing_support {

// What a failed SQUAD_ASSERT throws while an AssertsThrow is alive.
struct AssertionFired : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Makes this thread's assertions throw AssertionFired ("file:line: message") instead of
// aborting, for as long as it lives.
class AssertsThrow {
 public:
  AssertsThrow() : previous_(engine::SetAssertHandler(&Throw)) {}
  ~AssertsThrow() { engine::SetAssertHandler(previous_); }
  AssertsThrow(const AssertsThrow&) = delete;
  AssertsThrow& operator=(const AssertsThrow&) = delete;

  // Whether this build checks assertions at all (builds with NDEBUG do not).
  static constexpr bool kChecked =
#ifdef NDEBUG
      false;
#else
      true;
#endif

 private:
  static void Throw(const char* file, int line, const char* message) {
    throw AssertionFired(std::string(file) + ":" + std::to_string(line) + ": " + message);
  }
  engine::AssertHandler previous_;
};

// Counts this thread's failed assertions and lets the code go on, for as long as it lives: for
// contracts whose code carries on safely (inside routines, where a throw cannot reach the test).
class AssertsRecorded {
 public:
  AssertsRecorded() : previous_(engine::SetAssertHandler(&Record)) { Messages().clear(); }
  ~AssertsRecorded() { engine::SetAssertHandler(previous_); }
  AssertsRecorded(const AssertsRecorded&) = delete;
  AssertsRecorded& operator=(const AssertsRecorded&) = delete;
  const std::vector<std::string>& Fired() const { return Messages(); }

 private:
  static std::vector<std::string>& Messages() {
    thread_local std::vector<std::string> messages;
    return messages;
  }
  static void Record(const char*, int, const char* message) { Messages().emplace_back(message); }
  engine::AssertHandler previous_;
};

}  // namespace testing_support
