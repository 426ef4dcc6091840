// Frames of the largest shipped level, simulation only (the desktop's --benchmark adds
// rendering): waiting for the player's swipe, and playing its stored solution turn by turn; a copy
// of it, and a swipe on that copy; the shortest-win search of every shipped level; and the
// headless command as a whole process (a level played, a level started, the start-up scene).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/common/Campaign.h"
#include "app/common/GameBoot.h"
#include "app/common/LevelPlayer.h"
#include "app/common/LevelSolver.h"
#include "engine/content/ContentCache.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/solve/LevelCopy.h"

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

// A copy of the largest level as it waits for its first swipe (what a swipe preview or a search
// step starts with), and that copy with one swipe played to the end of its turn.
// spare: each copy is made in the world of the one before, whose assets stay loaded.
void CopyTheLargestLevel(benchmark::State& state, bool swipe, bool spare = false) {
  app::BootOptions options;
  options.consoleLog = false;
  options.memoryOnlySave = true;
  options.offline = true;
  options.content = app::ReadContent(options);
  auto world = app::MakeWorld(options);
  std::vector<app::CampaignLevel> levels;
  const app::CampaignLevel* level = Largest(*world, levels);
  app::LevelPlayer player(*world);
  std::string error;
  if (!level || !player.Start(level->number, error)) {
    state.SkipWithError(("the largest level does not start: " + error).c_str());
    return;
  }
  const game::Direction first = level->Solution().front();
  std::unique_ptr<game::LevelCopy> start = game::LevelCopy::OfCurrentLevel(*world, &error);
  std::unique_ptr<game::LevelCopy> copy;
  for (auto _ : state) {
    copy = start ? start->Copy(&error, spare ? std::move(copy) : nullptr) : nullptr;
    if (!copy || (swipe && !copy->Swipe(first, &error))) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(copy.get());
  }
  state.SetLabel(level->path);
  if (swipe) state.counters["goal_ms"] = 4;
}
void BM_CopyOfTheLargestLevel(benchmark::State& state) { CopyTheLargestLevel(state, false); }
BENCHMARK(BM_CopyOfTheLargestLevel)->Unit(benchmark::kMicrosecond);
void BM_CopyOfTheLargestLevelInASpareWorld(benchmark::State& state) { CopyTheLargestLevel(state, false, true); }
BENCHMARK(BM_CopyOfTheLargestLevelInASpareWorld)->Unit(benchmark::kMicrosecond);
void BM_OneSwipeOnACopyOfTheLargestLevel(benchmark::State& state) { CopyTheLargestLevel(state, true); }
BENCHMARK(BM_OneSwipeOnACopyOfTheLargestLevel)->Unit(benchmark::kMillisecond);

// The shortest win of each shipped level on two threads, as `squad --level N --solve M` finds
// it, the content read once beforehand.
void BM_SolveLevel(benchmark::State& state) {
  const int number = static_cast<int>(state.range(0));
  app::BootOptions options;
  options.consoleLog = false;
  options.memoryOnlySave = true;
  options.offline = true;
  options.content = app::ReadContent(options);
  auto world = app::MakeWorld(options);
  std::vector<app::CampaignLevel> levels = app::CampaignLevels(*world);
  world.reset();
  auto level = std::find_if(levels.begin(), levels.end(), [&](const app::CampaignLevel& l) { return l.number == number; });
  if (level == levels.end()) {
    state.SkipWithError("no such level");
    return;
  }
  app::SolveResult result;
  for (auto _ : state)
    result = app::SolveLevel([&] { return app::MakeWorld(options); }, number, static_cast<int>(level->Solution().size()), 2);
  if (result.solution.empty()) state.SkipWithError(("no win found: " + result.error).c_str());
  state.SetLabel(level->path);
  state.counters["plays"] = result.plays;
  state.counters["moves"] = static_cast<double>(result.solution.size());
  state.counters["goal_ms"] = 300;
}
BENCHMARK(BM_SolveLevel)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Runs the headless command with args and waits; returns the wall time in seconds, or a
// negative value when it could not be run or failed.
double RunCommand(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times each iteration as one run of the command; false (the benchmark skipped) when it failed.
bool TimeCommand(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    const double seconds = RunCommand(args);
    if (seconds < 0) {
      state.SkipWithError("the command failed");
      return false;
    }
    state.SetIterationTime(seconds);
  }
  return true;
}

// The whole `squad --level N --swipes ...` on the largest level, as a process: start-up, the
// level played by its solution, the boards printed. realtime_x is game time over wall time.
void BM_HeadlessCommandPlaysTheLargestLevel(benchmark::State& state) {
  auto world = BenchWorld();
  std::vector<app::CampaignLevel> levels;
  const app::CampaignLevel* level = Largest(*world, levels);
  app::LevelPlayer player(*world);
  std::string error;
  if (!level || !player.Start(level->number, error)) {
    state.SkipWithError(("the largest level does not start: " + error).c_str());
    return;
  }
  for (game::Direction d : level->Solution()) player.Swipe(d, error);
  const double gameSeconds = static_cast<double>(world->GetTime().frameCount) / 60.0;
  const std::vector<std::string> args{SQUAD_HEADLESS_BINARY, "--level", std::to_string(level->number), "--swipes",
                                      game::DirectionExtensions::ListText(level->Solution())};
  if (!TimeCommand(state, args)) return;
  state.SetLabel(level->path);
  state.counters["game_s"] = gameSeconds;
  state.counters["realtime_x"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessCommandPlaysTheLargestLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// `squad --level N` with no swipes on the largest level, as a process: its start-up up to the
// level waiting for the first swipe (the board printed), and its exit.
void BM_HeadlessCommandStartsTheLargestLevel(benchmark::State& state) {
  auto world = BenchWorld();
  std::vector<app::CampaignLevel> levels;
  const app::CampaignLevel* level = Largest(*world, levels);
  if (!level) {
    state.SkipWithError("no largest level");
    return;
  }
  const std::vector<std::string> args{SQUAD_HEADLESS_BINARY, "--level", std::to_string(level->number)};
  if (!TimeCommand(state, args)) return;
  state.SetLabel(level->path);
  state.counters["goal_ms"] = 3;
}
BENCHMARK(BM_HeadlessCommandStartsTheLargestLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The command's start-up as a process: the content read and checked, the start-up scene loaded
// and its first frame stepped.
void BM_HeadlessCommandStartUp(benchmark::State& state) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / "squad-bench-startup-save";
  const std::vector<std::string> args{SQUAD_HEADLESS_BINARY, "--scene", "Startup", "--frames", "1", "--quiet",
                                      "--save", save.string()};
  const bool ran = TimeCommand(state, args);
  std::filesystem::remove_all(save);
  if (!ran) return;
  state.counters["goal_ms"] = 3;
}
BENCHMARK(BM_HeadlessCommandStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
