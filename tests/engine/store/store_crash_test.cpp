// A saving process killed at random moments: the file always loads as one whole state, the last
// saved or the one being saved, and nothing is ever set aside as damaged.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/KeyValueStore.h"
#include "support/TestWorld.h"

namespace store_crash_test {

using engine::KeyValueStore;

// SQUAD_KILL_TRIALS, else 40.
int Trials() {
  // Unset, non-numeric, zero or negative values come out as 0 or less and fall back to 40.
  const char* env = std::getenv("SQUAD_KILL_TRIALS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 40;
}

// Length and letter both follow the generation, so a payload from a neighbouring save is noticed:
// 100 gives 4003 times 'w'.
std::string Payload(int generation) { return std::string(4000 + generation % 97, static_cast<char>('a' + generation % 26)); }

// Saves generation after generation, each a consistent state, until killed.
[[noreturn]] void SaveForever(const std::filesystem::path& dir) {
  engine::Log log;
  log.SetConsole(false);
  KeyValueStore store(log, dir);
  // Going on from the saved number keeps generations rising across trials, which the parent's
  // check against last relies on.
  for (int g = store.GetInt("generation") + 1;; ++g) {
    store.SetInt("generation", g);
    store.SetString("payload", Payload(g));
    store.SetInt("mirror", g);
    store.SetFloat("half", static_cast<float>(g) / 2);
    // _exit runs no destructors or exit handlers inherited from the test process, and 3 lets the
    // parent tell a failed save from a kill.
    if (!store.Save()) ::_exit(3);
    if (g > 1000000) ::_exit(0);
  }
}

TEST(StoreCrashSafety, AProcessKilledWhileSavingLeavesTheOldOrTheNewState) {
  testing_support::TempDir dir;
  engine::Log log;
  log.SetConsole(false);
  {
    KeyValueStore store(log, dir.Path());
    store.SetInt("generation", 0);
    store.SetInt("mirror", 0);
    store.SetString("payload", Payload(0));
    ASSERT_TRUE(store.Save());
  }
  std::mt19937 random(20261224);
  int last = 0, badLoads = 0;
  for (int trial = 0; trial < Trials(); ++trial) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dir.Path());
    ::usleep(std::uniform_int_distribution<useconds_t>(200, 30000)(random));
    ::kill(child, SIGKILL);
    // waitpid blocks until the child is gone, so it is no longer writing when the file is loaded.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "a save failed in trial " << trial;

    // Listening starts before the load, since any line logged while loading counts as a bad load.
    engine::LogCapture capture(log);
    KeyValueStore loaded(log, dir.Path());
    // The fallbacks -1 and -2 differ, so a store missing both keys cannot pass.
    const int g = loaded.GetInt("generation", -1);
    const bool whole = g >= last && loaded.GetInt("mirror", -2) == g && loaded.GetString("payload") == Payload(g) &&
                       capture.Lines().empty();
    if (!whole) ++badLoads;
    EXPECT_TRUE(whole) << "trial " << trial << ": generation " << g << " after " << last;
    last = g;
  }
  EXPECT_EQ(badLoads, 0);
  for (auto& e : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  std::printf("kill trials %d, bad loads %d, last generation %d\n", Trials(), badLoads, last);
}

}  // namespace store_crash_test
