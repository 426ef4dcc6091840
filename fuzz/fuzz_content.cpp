// The JSON content loader: the input is one content file, read as an asset or a template and as
// a scene, each in a fresh world; what loads is instantiated and stepped a few frames. Any input
// gives named errors or a working object, never a crash.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameTypes.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

engine::WorldConfig Config(const std::filesystem::path& content) {
  engine::WorldConfig config;
  config.consoleLog = false;
  config.contentDir = content;
  config.types = game::GameTypeRegistry();
  config.settings["internetTime.endpoint"] = "";  // offline
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path content = fuzz_support::ScratchDir() / "content";
  Write(content / "fuzz" / "input.json", text);
  Write(content / "scenes" / "Fuzz.json", text);
  {
    engine::World world(Config(content));
    engine::Asset* asset = world.Assets().Load("fuzz/input");
    for (const std::string& e : world.Assets().Errors())
      fuzz_support::Check(e.rfind("content/", 0) == 0, "an error that names no file: " + e);
    if (auto* tmpl = dynamic_cast<engine::Template*>(asset); tmpl && tmpl->Root() && world.Assets().Errors().empty()) {
      world.Instantiate(*tmpl);
      world.RunFrames(3);
    }
  }
  {
    engine::World world(Config(content));
    if (world.LoadSceneNow("Fuzz") && world.Assets().Errors().empty()) world.RunFrames(3);
    for (const std::string& e : world.Assets().Errors())
      fuzz_support::Check(e.rfind("content/", 0) == 0, "an error that names no file: " + e);
  }
  return 0;
}
