#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ContentCache;
class World;
}

namespace app {

struct BootOptions {
  std::filesystem::path contentDir;  // empty: SQUAD_CONTENT, else the content folder of the build
  std::filesystem::path saveDir;     // empty: SQUAD_SAVE_DIR, else the user's data folder
  uint64_t seed = 1;
  bool consoleLog = true;
  bool memoryOnlySave = false;  // keep the settings in memory (replays, tools)
  bool offline = false;         // never reach the network (network time fails at once)
  std::map<std::string, std::string> settings;  // run settings by name ("ads.autoFinish")
  // The content read once and shared by every world made with these options (ReadContent);
  // empty: MakeWorld reads the content folder for that one world, each file when it is used.
  std::shared_ptr<const engine::ContentCache> content;
};

std::filesystem::path DefaultContentDir();
std::filesystem::path DefaultSaveDir();

// The options' content folder (or the default one), read and parsed once, for many worlds;
// whenUsed: each file read when first asked for (one short run).
std::shared_ptr<const engine::ContentCache> ReadContent(const BootOptions& options, bool whenUsed = false);

// A world over the whole program's classes and the shipped content.
std::unique_ptr<engine::World> MakeWorld(const BootOptions& options);

// Loads every asset, template and scene of the content folder; returns the errors, each naming
// the file and the JSON path. The game refuses to run broken content.
std::vector<std::string> ValidateContent(engine::World& world);

}  // namespace app
