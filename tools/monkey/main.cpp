// Random plays in bulk: squad-monkey --plays N [--first-seed S] [--level L] [--content DIR]
// Each play's seed picks its level (unless --level) and its swipes; prints every failure with the
// level and seed that replay it, then "plays P failures F seconds T".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/Campaign.h"
#include "app/common/RandomPlay.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
  long plays = 100;
  unsigned long long first = 1;
  int onlyLevel = -1;
  app::BootOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--plays") plays = std::strtol(argv[i + 1], nullptr, 10);
    else if (arg == "--first-seed") first = std::strtoull(argv[i + 1], nullptr, 10);
    else if (arg == "--level") onlyLevel = std::atoi(argv[i + 1]);
    else if (arg == "--content") options.contentDir = argv[i + 1];
    else {
      std::fprintf(stderr, "usage: squad-monkey --plays N [--first-seed S] [--level L] [--content DIR]\n");
      return 2;
    }
  }
  std::vector<int> levels;
  {
    app::BootOptions quiet = options;
    quiet.consoleLog = false;
    quiet.memoryOnlySave = true;
    quiet.offline = true;
    auto world = app::MakeWorld(quiet);
    for (const auto& level : app::CampaignLevels(*world)) levels.push_back(level.number);
  }
  if (levels.empty()) {
    std::fprintf(stderr, "no levels in the content\n");
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  long failures = 0;
  for (long n = 0; n < plays; ++n) {
    const uint64_t seed = first + static_cast<uint64_t>(n);
    const int level = onlyLevel >= 0 ? onlyLevel : levels[seed % levels.size()];
    const app::RandomPlay play = app::PlayRandom(options, level, seed);
    if (play.failure.empty()) continue;
    ++failures;
    std::printf("FAIL level %d seed %llu swipes %s: %s\n", level, static_cast<unsigned long long>(seed),
                game::DirectionExtensions::ListText(play.swipes).c_str(), play.failure.c_str());
    std::fflush(stdout);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("plays %ld failures %ld seconds %.1f\n", plays, failures, seconds);
  return failures ? 1 : 0;
}
