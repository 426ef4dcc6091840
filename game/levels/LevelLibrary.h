#pragma once
// The game's levels: every content/levels/<name>.level file is a level template, the asset
// "levels/<name>", built on first use (or by AssetDatabase::LoadAll, so validate-content checks
// level files too). The level list's packs name them by that path.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Asset;
class TypeRegistry;
class World;
}  // namespace engine

namespace game {

class LevelLibrary {
 public:
  static constexpr const char* folder = "levels/";
  static constexpr const char* extension = ".level";

  // Installs the level files' provider in the registry.
  static void Register(engine::TypeRegistry& registry);
  // Parses one level file into a template that builds the level when first asked for; null,
  // with the errors, when the file does not parse (build errors come with the first use).
  static std::unique_ptr<engine::Asset> Make(engine::World& world, const std::string& path, const std::string& text,
                                             const std::string& file, std::vector<std::string>& errors);
};

}  // namespace game
