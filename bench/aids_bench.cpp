// What the player's aids cost: the aim preview of a swipe on the largest shipped level (played on
// a copy, within a frame's share), and the hint's search from the start of every shipped level.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/common/Campaign.h"
#include "app/common/GameBoot.h"
#include "app/common/LevelPlayer.h"
#include "engine/core/World.h"
#include "game/hud/AimPreview.h"
#include "game/hud/HintGiver.h"
#include "game/solve/LevelCopy.h"
#include "game/turns/CoreLoopManager.h"

namespace {

std::unique_ptr<engine::World> AidsBenchWorld() {
  app::BootOptions options;
  options.consoleLog = false;
  options.memoryOnlySave = true;
  options.offline = true;
  return app::MakeWorld(options);
}

void BM_AimPreviewOfTheLargestLevel(benchmark::State& state) {
  auto world = AidsBenchWorld();
  const std::vector<app::CampaignLevel> levels = app::CampaignLevels(*world);
  const app::CampaignLevel* level = app::LargestLevel(levels);
  app::LevelPlayer player(*world);
  std::string error;
  if (!level || !player.Start(level->number, error)) {
    state.SkipWithError(("the largest level does not start: " + error).c_str());
    return;
  }
  const game::Direction first = level->Solution().front();
  game::SwipePreview preview;
  for (auto _ : state) {
    if (!game::PreviewSwipe(player.Loop()->GetObject(), first, preview, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(preview.board.data());
  }
  state.SetLabel(level->path);
  state.counters["goal_ms"] = 4;
}
BENCHMARK(BM_AimPreviewOfTheLargestLevel)->Unit(benchmark::kMillisecond);

// The hint as the game asks it (twelve swipes deep, its threads), without its time limit so the
// whole search is timed.
void BM_HintFromTheStart(benchmark::State& state) {
  const int number = static_cast<int>(state.range(0));
  auto world = AidsBenchWorld();
  const std::vector<app::CampaignLevel> levels = app::CampaignLevels(*world);
  auto level = std::find_if(levels.begin(), levels.end(), [&](const app::CampaignLevel& l) { return l.number == number; });
  app::LevelPlayer player(*world);
  std::string error;
  if (level == levels.end() || !player.Start(number, error)) {
    state.SkipWithError(("the level does not start: " + error).c_str());
    return;
  }
  auto start = game::LevelCopy::Of(player.Loop()->GetObject(), &error);
  if (!start) {
    state.SkipWithError(error.c_str());
    return;
  }
  game::SolveOptions options;
  options.maxMoves = 12;
  options.threads = game::HintThreads();
  game::Hint hint;
  for (auto _ : state) hint = game::HintFrom(*start, options);
  if (hint.kind != game::Hint::Kind::Swipe) state.SkipWithError("no hint found");
  state.SetLabel(level->path);
  state.counters["win_moves"] = hint.winLength;
  state.counters["threads"] = options.threads;
  state.counters["goal_ms"] = 1000;
}
BENCHMARK(BM_HintFromTheStart)->DenseRange(1, 15)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
