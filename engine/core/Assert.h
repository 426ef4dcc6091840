#pragma once
// SQUAD_ASSERT(condition, message): a programmer error (a broken contract of the code, never bad
// input, which gets an error or a safe default) checked in development builds. A failure calls
// the assertion handler with the file, the line and the message; the default prints them and
// aborts. Builds with NDEBUG compile the check away (the condition is not evaluated).

namespace engine {

using AssertHandler = void (*)(const char* file, int line, const char* message);

// Replaces this thread's assertion handler (null: the default); returns the one it replaces.
// The hook for tests, which install a handler that throws so that a case can see an assertion
// fire. The handler is the one setting outside a world: an assertion may fire where no world is
// at hand (a handle), and it is per thread, so worlds on other threads never see it.
AssertHandler SetAssertHandler(AssertHandler handler);
// Called by SQUAD_ASSERT on a failure. When the handler returns, so does this.
void AssertFailed(const char* file, int line, const char* message);

}  // namespace engine

#ifdef NDEBUG
#define SQUAD_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0))
#else
#define SQUAD_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::engine::AssertFailed(__FILE__, __LINE__, message))
#endif
