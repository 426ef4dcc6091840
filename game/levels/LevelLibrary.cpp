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
    errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
    return nullptr;
  }
  // Built when first played or looked at: the list of levels holds every level, a run plays one.
  // The errors vector is the asset database's, which outlives its templates.
  auto level = std::make_unique<engine::Template>();
  level->SetBuilder([&world, &errors, description = std::move(parsed.level),
                     name = path.substr(std::string(folder).size())](engine::Template& made) {
    LevelBuildResult built = LevelBuilder::Build(world, description, name);
    errors.insert(errors.end(), built.errors.begin(), built.errors.end());
    if (built.Ok()) made.SetRoot(built.level->TakeRoot());
  });
  return level;
}

}  // namespace game
