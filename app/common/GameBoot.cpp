/*
 * Turns boot options into a world ready to run. Folders come from the options first, then the
 * environment, then a default; the content folder is read into a cache, and cache, settings and
 * save folder go into the world's config. Worlds made with the same options share a cache when the
 * options carry one, otherwise MakeWorld reads one for that world alone. ValidateContent works on
 * a world already made.
 */
#include "app/common/GameBoot.h"

#include <cstdlib>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentCache.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"

namespace app {

std::filesystem::path DefaultContentDir() {
  if (const char* env = std::getenv("SQUAD_CONTENT"); env && *env) return env;
  return SQUAD_DEFAULT_CONTENT_DIR;
}

// A variable set to nothing counts as unset. With only HOME=/home/ann the result is
// /home/ann/.local/share/swipe-squad; with none of the three it is "save", relative to the working
// directory.
std::filesystem::path DefaultSaveDir() {
  if (const char* env = std::getenv("SQUAD_SAVE_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "swipe-squad";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "swipe-squad";
  return "save";
}

std::shared_ptr<const engine::ContentCache> ReadContent(const BootOptions& options, bool whenUsed) {
  std::vector<std::string> extensions;
  for (const engine::AssetProvider& provider : game::GameTypeRegistry()->AssetProviders())
    extensions.push_back(provider.extension);
  extensions.push_back(".wav");  // sounds, read by their clips
  return engine::ContentCache::Read(options.contentDir.empty() ? DefaultContentDir() : options.contentDir, extensions,
                                    engine::AssetDatabase::kMaxContentFileBytes,
                                    whenUsed ? engine::ContentCache::Reading::WhenUsed : engine::ContentCache::Reading::Now);
}

std::unique_ptr<engine::World> MakeWorld(const BootOptions& options) {
  engine::WorldConfig config;
  config.seed = options.seed;
  config.consoleLog = options.consoleLog;
  config.types = game::GameTypeRegistry();
  config.settings = options.settings;
  // A world of its own reads only the files it uses.
  config.content = options.content ? options.content : ReadContent(options, /*whenUsed=*/true);
  // Taken from the cache and not from the options, so the folder matches the content even when a
  // shared cache was passed in.
  config.contentDir = config.content->Folder();
  if (const char* endpoint = std::getenv("SQUAD_TIME_ENDPOINT"); endpoint && *endpoint)
    config.settings["internetTime.endpoint"] = endpoint;
  // A device without a network, to see the game's no-internet alert.
  if (const char* offline = std::getenv("SQUAD_OFFLINE"); offline && std::string(offline) == "1")
    config.settings["network.offline"] = "1";
  // Must follow the environment's endpoint above, so that the offline option wins over
  // SQUAD_TIME_ENDPOINT.
  if (options.offline) config.settings["internetTime.endpoint"] = "";
  if (!options.memoryOnlySave) config.saveDir = options.saveDir.empty() ? DefaultSaveDir() : options.saveDir;
  return std::make_unique<engine::World>(std::move(config));
}

std::vector<std::string> ValidateContent(engine::World& world) {
  // The errors are asked for after the load, so they cover assets that nothing has used yet.
  world.Assets().LoadAll();
  return world.Assets().Errors();
}

}  // namespace app
