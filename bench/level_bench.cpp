// Frames of the largest shipped level, simulation only (the desktop's --benchmark adds
// rendering): waiting for the player's swipe, and playing its stored solution turn by turn.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/common/Campaign.h"
#include "app/common/GameBoot.h"
#include "app/common/LevelPlayer.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

std::unique_ptr<engine::World> BenchWorld() {
  app::BootOptions options;
  options.consoleLog = false;
  options.memoryOnlySave = true;
  options.offline = true;
  return app::MakeWorld(options);
}

const app::CampaignLevel* Largest(engine::World& world, std::vector<app::CampaignLevel>& levels) {
  levels = app::CampaignLevels(world);
  return app::LargestLevel(levels);
}

void BM_IdleFrameOfTheLargestLevel(benchmark::State& state) {
  auto world = BenchWorld();
  std::vector<app::CampaignLevel> levels;
  const app::CampaignLevel* level = Largest(*world, levels);
  app::LevelPlayer player(*world);
  std::string error;
  if (!level || !player.Start(level->number, error)) {
    state.SkipWithError(("the largest level does not start: " + error).c_str());
    return;
  }
  for (auto _ : state) world->Step(1.0f / 60);
  state.SetLabel(level->path);
  state.counters["target_ms"] = 1000.0 / 60;
}
BENCHMARK(BM_IdleFrameOfTheLargestLevel)->Unit(benchmark::kMicrosecond);

// The mean frame over the turns of the winning solution: soldiers turning, walking and
// shooting, bullets flying, enemies and obstacles acting.
void BM_PlayingFrameOfTheLargestLevel(benchmark::State& state) {
  std::string label;
  for (auto _ : state) {
    auto world = BenchWorld();
    std::vector<app::CampaignLevel> levels;
    const app::CampaignLevel* level = Largest(*world, levels);
    app::LevelPlayer player(*world);
    std::string error;
    if (!level || !player.Start(level->number, error)) {
      state.SkipWithError(("the largest level does not start: " + error).c_str());
      return;
    }
    label = level->path;
    const int64_t firstFrame = world->GetTime().frameCount;
    const auto start = std::chrono::steady_clock::now();
    for (game::Direction d : level->Solution())
      if (!player.Swipe(d, error)) break;
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const int64_t frames = world->GetTime().frameCount - firstFrame;
    state.SetIterationTime(frames > 0 ? spent.count() / static_cast<double>(frames) : 0.0);
  }
  state.SetLabel(label);
  state.counters["target_ms"] = 1000.0 / 60;
}
BENCHMARK(BM_PlayingFrameOfTheLargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
