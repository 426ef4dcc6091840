// The frame of a level in play, simulation only (the desktop's --benchmark adds rendering):
// the largest shipped level, waiting for the player's swipe.
#include <benchmark/benchmark.h>

#include "app/common/GameBoot.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace {

void BM_FrameOfTheLargestLevel(benchmark::State& state) {
  app::BootOptions options;
  options.consoleLog = false;
  options.memoryOnlySave = true;
  auto world = app::MakeWorld(options);
  world->Store().SetInt("vl_current_level", 3);  // levels/1-03, the largest board
  if (!app::ValidateContent(*world).empty() || !world->LoadSceneNow("Startup")) {
    state.SkipWithError("the shipped content does not load");
    return;
  }
  world->RunFrames(180);  // start-up, the level load and its fade
  for (auto _ : state) world->Step(1.0f / 60);
  state.counters["target_ms"] = 1000.0 / 60;
}
BENCHMARK(BM_FrameOfTheLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
