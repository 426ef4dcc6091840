// The headless game: loads a scene of the shipped content and steps it at the fixed frame time.
//
//   squad [--scene NAME] [--frames N] [--seed S] [--content DIR] [--save DIR] [--quiet]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/GameBoot.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: squad [--scene NAME] [--frames N] [--seed S] [--content DIR] [--save DIR] [--quiet]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  app::BootOptions options;
  std::string scene = "Startup";
  long frames = 600;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--scene") {
      const char* v = value();
      if (!v) return Usage();
      scene = v;
    } else if (arg == "--frames") {
      const char* v = value();
      if (!v) return Usage();
      frames = std::strtol(v, nullptr, 10);
      if (frames < 0) return Usage();
    } else if (arg == "--seed") {
      const char* v = value();
      if (!v) return Usage();
      options.seed = std::strtoull(v, nullptr, 10);
    } else if (arg == "--content") {
      const char* v = value();
      if (!v) return Usage();
      options.contentDir = v;
    } else if (arg == "--save") {
      const char* v = value();
      if (!v) return Usage();
      options.saveDir = v;
    } else if (arg == "--quiet") {
      options.consoleLog = false;
    } else {
      return Usage();
    }
  }

  auto world = app::MakeWorld(options);
  const auto errors = app::ValidateContent(*world);
  if (!errors.empty()) {
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "the content has %zu error(s); not starting\n", errors.size());
    return 1;
  }
  if (!world->LoadSceneNow(scene)) return 1;
  world->RunFrames(static_cast<int>(frames));
  world->Store().Save();
  std::printf("ran %ld frames; active scene: %s; stored level: %d\n", frames,
              world->ActiveScene() ? world->ActiveScene()->Name().c_str() : "(none)",
              world->Store().GetInt("vl_current_level", -1));
  return 0;
}
