// Frames and starts of generated boards, from 6x6 with 15 pieces to 30x30 with 200: a frame's
// cost should grow with the pieces, not with their square. Each board replaces the last level
// of a copy of the shipped content and is played through the game's own start-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "app/common/GameBoot.h"
#include "app/common/LevelPlayer.h"
#include "engine/content/ContentCache.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kGeneratedLevel = 15;  // levels/2-08, replaced

// A level file of side x side cells with the given number of pieces: a player soldier in a
// corner, enemies and walls spread over the board by a fixed seed.
std::string GeneratedLevel(int side, int pieces) {
  std::vector<std::string> rows(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '.'));
  rows.back()[0] = 'S';
  std::mt19937 random(static_cast<unsigned>(side * 1000 + pieces));
  for (int placed = 1; placed < pieces;) {
    const auto x = static_cast<size_t>(random() % static_cast<unsigned>(side));
    const auto y = static_cast<size_t>(random() % static_cast<unsigned>(side));
    if (rows[y][x] != '.') continue;
    rows[y][x] = placed % 3 == 0 ? '#' : 'a';
    ++placed;
  }
  auto grid = [](const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
      text += " ";
      for (char c : line) text += std::string(" ") + c;
      text += "\n";
    }
    return text;
  };
  std::ostringstream out;
  out << "title: Generated\nsolution: N\ntargetMoves: 5\n\nboard:\n"
      << grid(std::vector<std::string>(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '.')))
      << "end\n\npieces:\n"
      << grid(rows) << "end\n\nlegend:\n  S = soldier/player facing=N\n  a = soldier/enemy facing=S\n  # = wall/block\nend\n";
  return out.str();
}

// The shipped content with the last level replaced by a generated board.
std::shared_ptr<const engine::ContentCache> ContentWithBoard(int side, int pieces) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("squad-bench-board-" + std::to_string(side) + "-" + std::to_string(pieces));
  std::filesystem::remove_all(folder);
  std::filesystem::copy(app::DefaultContentDir(), folder, std::filesystem::copy_options::recursive);
  std::ofstream(folder / "levels" / "2-08.level", std::ios::binary | std::ios::trunc) << GeneratedLevel(side, pieces);
  app::BootOptions options;
  options.contentDir = folder;
  auto content = app::ReadContent(options);
  std::filesystem::remove_all(folder);
  return content;
}

app::BootOptions Offline(std::shared_ptr<const engine::ContentCache> content) {
  app::BootOptions options;
  options.consoleLog = false;
  options.memoryOnlySave = true;
  options.offline = true;
  options.content = std::move(content);
  return options;
}

void BoardSizes(benchmark::internal::Benchmark* b) {
  b->Args({6, 15})->Args({12, 40})->Args({18, 80})->Args({24, 120})->Args({30, 200})->ArgNames({"side", "pieces"});
}

void BM_IdleFrameOfAGeneratedBoard(benchmark::State& state) {
  const app::BootOptions options = Offline(ContentWithBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  auto world = app::MakeWorld(options);
  app::LevelPlayer player(*world);
  std::string error;
  if (!player.Start(kGeneratedLevel, error)) {
    state.SkipWithError(("the generated board does not start: " + error).c_str());
    return;
  }
  for (auto _ : state) world->Step(1.0f / 60);
  state.counters["colliders"] = static_cast<double>(world->Get<engine::PhysicsWorld>().ColliderCount());
  state.counters["frame_per_piece"] =
      benchmark::Counter(static_cast<double>(state.range(1)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleFrameOfAGeneratedBoard)->Apply(BoardSizes)->Unit(benchmark::kMicrosecond);

// From a fresh world to the board waiting for the first swipe: the start-up scene, the main
// scene, the level's load and its opening; every piece starting in the same frame.
void BM_StartOfAGeneratedBoard(benchmark::State& state) {
  const app::BootOptions options = Offline(ContentWithBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  for (auto _ : state) {
    auto world = app::MakeWorld(options);
    app::LevelPlayer player(*world);
    std::string error;
    if (!player.Start(kGeneratedLevel, error)) {
      state.SkipWithError(("the generated board does not start: " + error).c_str());
      return;
    }
  }
}
BENCHMARK(BM_StartOfAGeneratedBoard)->Apply(BoardSizes)->Unit(benchmark::kMillisecond);

}  // namespace
