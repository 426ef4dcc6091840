/*
 * Keeps one assertion handler per thread and sends failures to it; null selects the printing,
 * aborting default.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

void AbortWithMessage(const char* file, int line, const char* message) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, message);
  // abort need not flush open streams, so the message goes out first.
  std::fflush(stderr);
  std::abort();
}

thread_local AssertHandler handler = nullptr;

}  // namespace

AssertHandler SetAssertHandler(AssertHandler next) {
  AssertHandler previous = handler;
  handler = next;
  return previous;
}

void AssertFailed(const char* file, int line, const char* message) {
  (handler ? handler : AbortWithMessage)(file, line, message);
}

}  // namespace engine
