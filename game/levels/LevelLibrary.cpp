/*
 * Connects level files to the type registry through an asset provider, whose Make runs the parser
 * and then the builder, and goes on only when the parser reports no errors.
 */
#include "game/levels/LevelLibrary.h"

#include "engine/content/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelFile.h"

namespace game {

void LevelLibrary::Register(engine::TypeRegistry& registry) {
  registry.AddAssetProvider({folder, extension, &LevelLibrary::Make});
}

std::unique_ptr<engine::Asset> LevelLibrary::Make(engine::World& world, const std::string& path,
                                                  const std::string& text, const std::string& file,
                                                  std::vector<std::string>& errors) {
  LevelParseResult parsed = ParseLevelFile(text, file);
  if (!parsed.Ok()) {
    // Appended, so messages already in the caller's list stay.
    errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
    return nullptr;
  }
  // The folder is cut off by its length, so path must start with it: "levels/1-03" gives "1-03".
  const std::string name = path.substr(std::string(folder).size());
  LevelBuildResult built = LevelBuilder::Build(world, parsed.level, name);
  if (!built.Ok()) {
    errors.insert(errors.end(), built.errors.begin(), built.errors.end());
    return nullptr;
  }
  return std::move(built.level);
}

}  // namespace game
