// The headless game: loads a scene of the shipped content and steps it at the fixed frame time,
// or plays one level with a list of swipes and prints the board after every turn.
//
//   squad [--scene NAME] [--frames N] [--seed S] [--content DIR] [--save DIR] [--quiet]
//   squad --level N --swipes E,N,W [--record FILE] [--sounds] [--seed S] [--content DIR]
//   squad --replay FILE [--content DIR]
//   squad --level N --solve MAXMOVES [--seed S] [--content DIR]
//   squad --session "1:W,N;2:E,S" [--save DIR] [--seed S] [--content DIR] [--network-time "MM/dd/yyyy HH:mm:ss"]
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/common/GameBoot.h"
#include "app/common/LevelPlayer.h"
#include "app/common/LevelSolver.h"
#include "app/common/MetaPanels.h"
#include "app/common/Replay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentVersion.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/platform/AdMediation.h"
#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_LevelManager.h"
#include "framework/levels/VL_LevelsSettings.h"
#include "framework/utility/VL_DateTime.h"
#include "game/levels/BoardText.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: squad [--scene NAME] [--frames N] [--seed S] [--content DIR] [--save DIR] [--quiet]\n"
               "       squad --level N --swipes E,N,W [--record FILE] [--sounds] [--seed S] [--content DIR]\n"
               "       squad --replay FILE [--content DIR]\n"
               "       squad --level N --solve MAXMOVES [--seed S] [--content DIR]\n"
               "       squad --session \"1:W,N;2:E,S\" [--save DIR] [--seed S] [--content DIR]\n"
               "             [--network-time \"MM/dd/yyyy HH:mm:ss\"]\n");
  return 2;
}

bool ReportContentErrors(const std::vector<std::string>& errors, const char* outcome) {
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (errors.empty()) return true;
  std::fprintf(stderr, "the content has %zu error(s); %s\n", errors.size(), outcome);
  return false;
}

// Every file of the content checked before a long run.
bool ContentOk(engine::World& world) { return ReportContentErrors(app::ValidateContent(world), "not starting"); }

// The content a short run loaded, checked after it: it reads only what it uses (the whole
// folder is checked by validate-content and by the longer commands).
bool UsedContentOk(engine::World& world) { return ReportContentErrors(world.Assets().Errors(), "the run does not count"); }

int RunScene(const app::BootOptions& options, const std::string& scene, long frames) {
  auto world = app::MakeWorld(options);
  if (!world->LoadSceneNow(scene)) {
    UsedContentOk(*world);
    return 1;
  }
  world->RunFrames(static_cast<int>(frames));
  if (!UsedContentOk(*world)) return 1;
  world->Store().Save();
  std::printf("ran %ld frames; active scene: %s; stored level: %d\n", frames,
              world->ActiveScene() ? world->ActiveScene()->Name().c_str() : "(none)",
              world->Store().GetInt(Vorlund::VL_LevelManager::currentLevelKey, -1));
  const auto& store = world->Store();
  if (store.SaveAttempts() > 0 && store.SaveFailures() == store.SaveAttempts()) {
    std::fprintf(stderr, "no save succeeded (%d tried); the progress of this run is not kept in %s\n",
                 store.SaveAttempts(), store.File().string().c_str());
    return 1;
  }
  return 0;
}

// A whole number of at least min given to option, or nothing after a message naming the value.
std::optional<long> WholeNumber(const char* option, const char* text, long min, const char* what) {
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end || n < min) {
    std::fprintf(stderr, "%s: '%s' is not %s\n", option, text, what);
    return std::nullopt;
  }
  if (errno == ERANGE || n > std::numeric_limits<int>::max()) {  // checked before narrowing
    std::fprintf(stderr, "%s: '%s' is out of range\n", option, text);
    return std::nullopt;
  }
  return n;
}

// Whether the campaign has a level of that number; otherwise says how many it has. (The game
// loops past its last level; a command that names a level means that one.)
bool InCampaign(engine::World& world, int level) {
  auto* settings = world.Assets().Load<Vorlund::VL_LevelsSettings>("settings/levelsSettings");
  const int count = settings ? settings->LevelCount() : 0;
  const bool tutorial = settings && settings->GetLevel(0);
  if ((level >= 1 && level <= count) || (level == 0 && tutorial)) return true;
  std::fprintf(stderr, "level %d: the campaign has %d levels, 1 to %d%s\n", level, count, count,
               tutorial ? ", and the tutorial as level 0" : "");
  return false;
}

// The world of a level played is left to the end of the process, whose exit hands its memory
// back at once: taking it down object by object would cost as much as a short level's play. It
// keeps nothing to write (its save is in memory), and the pointer keeps it reachable.
engine::World* volatile playedWorld = nullptr;  // volatile: the store is kept, and so is the reference

// Plays replay's level and swipes on a fresh world in memory, printing each turn's board;
// fills in the outcome. Returns false when the level could not be played.
bool Play(app::BootOptions options, app::Replay& replay, bool sounds = false) {
  options.seed = replay.seed;
  options.memoryOnlySave = true;  // never the player's own save
  options.offline = true;         // a level plays the same whatever the network does
  options.consoleLog = false;
  auto world = app::MakeWorld(options);
  if (!InCampaign(*world, replay.level)) {
    UsedContentOk(*world);
    return false;
  }
  const app::LevelRun run = app::PlayLevel(*world, replay.level, replay.swipes);
  if (!UsedContentOk(*world)) return false;
  std::printf("%s", game::BoardTextLegend());
  if (!run.startBoard.empty()) std::printf("\nlevel %d, before the first swipe:\n%s", replay.level, run.startBoard.c_str());
  for (size_t i = 0; i < run.boards.size(); ++i)
    std::printf("\nturn %zu, swipe %c:\n%s", i + 1, game::DirectionExtensions::Letter(replay.swipes[i]), run.boards[i].c_str());
  if (!run.error.empty()) {
    std::fprintf(stderr, "level %d: %s\n", replay.level, run.error.c_str());
    return false;
  }
  std::printf("\n%s; %d stars, %d moves", app::OutcomeName(run.outcome), run.stars, run.moves);
  if (run.unusedSwipes) std::printf(" (%zu swipes left unused)", run.unusedSwipes);
  std::printf("\n");
  if (sounds) std::printf("sounds played (frame, clip):\n%s", world->Get<engine::AudioSystem>().RecordText().c_str());
  replay.outcome = run.outcome;
  replay.stars = run.stars;
  replay.moves = run.moves;
  playedWorld = world.release();
  return true;
}

// A replay is a few lines; anything past the limit is not one (and /dev/zero never ends).
constexpr size_t kMaxReplayBytes = size_t{1} << 20;

std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "is a folder, not a replay";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 14];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxReplayBytes) {
      error = "is larger than 1 MB; not a replay";
      return std::nullopt;
    }
  }
  return text;
}

int PlayReplay(const app::BootOptions& options, const std::string& file) {
  std::string readError;
  const auto text = ReadFile(file, readError);
  if (!text) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), readError.c_str());
    return 1;
  }
  std::string error;
  auto recorded = app::ParseReplay(*text, error);
  if (!recorded) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  const std::string content = engine::ContentVersion(options.contentDir.empty() ? app::DefaultContentDir() : options.contentDir);
  if (recorded->content != content) {
    std::fprintf(stderr, "%s: recorded on content %s, this is content %s; it may not play the same, not playing\n",
                 file.c_str(), recorded->content.c_str(), content.c_str());
    return 1;
  }
  app::Replay played = *recorded;
  if (!Play(options, played)) return 1;
  if (recorded->outcome && (*recorded->outcome != *played.outcome || recorded->stars != played.stars ||
                            recorded->moves != played.moves)) {
    std::fprintf(stderr, "%s: recorded %s with %d stars in %d moves, played %s with %d stars in %d moves\n", file.c_str(),
                 app::OutcomeName(*recorded->outcome), recorded->stars, recorded->moves, app::OutcomeName(*played.outcome),
                 played.stars, played.moves);
    return 3;
  }
  std::printf("the replay plays back to its recorded outcome\n");
  return 0;
}

// Searches the shortest winning list of swipes, for a level author checking targetMoves.
int Solve(app::BootOptions options, int level, int maxMoves) {
  options.memoryOnlySave = true;
  options.offline = true;
  options.consoleLog = false;
  options.content = app::ReadContent(options);  // read once, shared by every world of the search
  {
    auto world = app::MakeWorld(options);
    if (!ContentOk(*world) || !InCampaign(*world, level)) return 1;
  }
  const app::SolveResult result = app::SolveLevel([&] { return app::MakeWorld(options); }, level, maxMoves,
                                                  std::max(1u, std::thread::hardware_concurrency()));
  if (!result.error.empty()) {
    std::fprintf(stderr, "level %d: %s\n", level, result.error.c_str());
    return 1;
  }
  if (result.solution.empty()) {
    std::printf("level %d: no win within %d moves (%d plays)\n", level, maxMoves, result.plays);
    return 3;
  }
  std::printf("level %d: won in %zu moves with %s (%d plays)\n", level, result.solution.size(),
              game::DirectionExtensions::ListText(result.solution).c_str(), result.plays);
  return 0;
}

// A play session in one world and one save folder, as a player would have it: each entry plays
// a level with its swipes, one after another, so the save folder's analytics.jsonl and
// attribution.jsonl hold the whole session. Shown ads play out by themselves. With a network
// time (a simulated day) the daily meta runs on it: the pop-ups that stand open when a level
// starts are answered as a player would, and the stored daily state is printed at the end.
int Session(app::BootOptions options, const std::string& plan, std::optional<std::chrono::sys_seconds> networkTime) {
  options.offline = true;
  options.settings["ads.autoFinish"] = "true";
  auto world = app::MakeWorld(options);
  if (networkTime) app::SetNetworkTime(*world, *networkTime);
  if (!ContentOk(*world)) return 1;
  auto answerPanels = [&] {
    if (!networkTime) return;
    for (const std::string& line : app::AnswerMetaPanels(*world)) std::printf("  %s\n", line.c_str());
  };
  std::stringstream entries(plan);
  std::string entry;
  int played = 0;
  int next = -1;  // the level that Next is loading
  while (std::getline(entries, entry, ';')) {
    const auto colon = entry.find(':');
    std::vector<game::Direction> swipes;
    char* end = nullptr;
    const std::string number = entry.substr(0, colon);  // end points into it: it must outlive the check
    const long level = std::strtol(number.c_str(), &end, 10);
    if (colon == std::string::npos || *end || level < 0 ||
        !game::DirectionExtensions::ParseList(entry.substr(colon + 1), swipes)) {
      std::fprintf(stderr, "--session: '%s' is not an entry like 1:W,N\n", entry.c_str());
      return 2;
    }
    const app::LevelRun run = app::PlayLevel(*world, static_cast<int>(level), swipes, level == next, answerPanels);
    next = -1;
    if (!run.error.empty()) {
      std::fprintf(stderr, "level %ld: %s\n", level, run.error.c_str());
      return 1;
    }
    std::printf("level %ld: %s; %d stars, %d moves\n", level, app::OutcomeName(run.outcome), run.stars, run.moves);
    ++played;
    world->RunFrames(60);  // the end screen shows; analytics and ads go on
    // A winner presses Next, where the interstitial between levels comes, and plays on.
    if (run.outcome == app::LevelOutcome::Won)
      if (auto* request = world->Assets().Load<engine::VoidEventChannel>("channels/requestNextLevel")) {
        request->Raise();
        next = static_cast<int>(level) + 1;
        // An interstitial covers the board until it has played out.
        auto& ads = world->Get<engine::AdMediation>();
        world->RunUntil([&] { return !ads.ShownFormat(); }, 60 * 30);
      }
  }
  world->RunFrames(60);
  answerPanels();  // a pop-up the last Next opened
  world->Store().Save();
  std::printf("played %d level(s)\n", played);
  if (networkTime)
    for (const std::string& line : app::DailyMetaKeys(*world)) std::printf("  %s\n", line.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  app::BootOptions options;
  std::string scene = "Startup";
  long frames = 600;
  std::optional<int> level;
  std::string swipes, record, replay, session;
  std::optional<std::chrono::sys_seconds> networkTime;
  int solve = 0;
  bool sounds = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* v = nullptr;
    auto take = [&] { return (v = i + 1 < argc ? argv[++i] : nullptr) != nullptr; };
    if (arg == "--quiet") {
      options.consoleLog = false;
    } else if (arg == "--sounds") {
      sounds = true;
    } else if (!take()) {
      return Usage();
    } else if (arg == "--scene") {
      scene = v;
    } else if (arg == "--frames") {
      const auto n = WholeNumber("--frames", v, 0, "a number of frames (0 or more)");
      if (!n) return 2;
      frames = *n;
    } else if (arg == "--seed") {
      char* end = nullptr;
      errno = 0;
      options.seed = std::strtoull(v, &end, 10);
      if (end == v || *end || *v == '-' || errno == ERANGE) {
        std::fprintf(stderr, "--seed: '%s' is not a whole number of 0 or more\n", v);
        return 2;
      }
    } else if (arg == "--content") {
      options.contentDir = v;
    } else if (arg == "--save") {
      options.saveDir = v;
    } else if (arg == "--level") {
      const auto n = WholeNumber("--level", v, 0, "a level number (0 or more)");
      if (!n) return 2;
      level = static_cast<int>(*n);
    } else if (arg == "--swipes") {
      swipes = v;
    } else if (arg == "--session") {
      session = v;
    } else if (arg == "--network-time") {
      networkTime = Vorlund::VL_DateTime::Parse(v);
      if (!networkTime) {
        std::fprintf(stderr, "--network-time: '%s' is not a date-time like 05/01/2024 14:30:00\n", v);
        return 2;
      }
    } else if (arg == "--record") {
      record = v;
    } else if (arg == "--replay") {
      replay = v;
    } else if (arg == "--solve") {
      const auto n = WholeNumber("--solve", v, 1, "a number of moves (1 or more)");
      if (!n) return 2;
      solve = static_cast<int>(*n);
    } else {
      return Usage();
    }
  }

  if (!replay.empty()) return PlayReplay(options, replay);
  if (!session.empty()) return Session(options, session, networkTime);
  if (!level) return swipes.empty() && record.empty() && !solve ? RunScene(options, scene, frames) : Usage();
  if (solve) return Solve(options, *level, solve);

  app::Replay played;
  played.level = *level;
  played.seed = options.seed;
  if (!swipes.empty() && !game::DirectionExtensions::ParseList(swipes, played.swipes)) {
    std::fprintf(stderr, "--swipes: '%s' is not a list like E,N,W\n", swipes.c_str());
    return 2;
  }
  if (!Play(options, played, sounds)) return 1;
  if (!record.empty()) {
    // Only a recording needs the fingerprint: it reads every content file.
    played.content = engine::ContentVersion(options.contentDir.empty() ? app::DefaultContentDir() : options.contentDir);
    std::ofstream out(record, std::ios::binary | std::ios::trunc);
    out << app::WriteReplay(played);
    if (!out.flush()) {
      std::fprintf(stderr, "%s: cannot be written\n", record.c_str());
      return 1;
    }
    std::printf("recorded %s\n", record.c_str());
  }
  return 0;
}
