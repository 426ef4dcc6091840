// The replay reader: whatever parses writes back to text that parses to the same replay.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/common/Replay.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool Same(const app::Replay& a, const app::Replay& b) {
  // Stars and moves are compared only when an outcome is set, so two replays without one match
  // even if those fields differ.
  return a.content == b.content && a.seed == b.seed && a.level == b.level && a.swipes == b.swipes &&
         a.outcome == b.outcome && (!a.outcome || (a.stars == b.stars && a.moves == b.moves));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto first = app::ParseReplay(text, error);
  if (!first) {
    fuzz_support::Check(!error.empty(), "a refused replay names no error");
    return 0;
  }
  const std::string written = app::WriteReplay(*first);
  const auto again = app::ParseReplay(written, error);
  // Check aborts on failure, so this must stay ahead of the next check, which dereferences again.
  fuzz_support::Check(again.has_value(), "a written replay does not parse: " + error + "\n" + written);
  fuzz_support::Check(Same(*first, *again), "a replay changed when written and read again:\n" + written);
  // The comparison is with the first written text, not the input, so an input may spell the same
  // replay differently and still pass.
  fuzz_support::Check(app::WriteReplay(*again) == written, "writing a replay twice differs");
  return 0;
}
