// The level file parser and builder: any text parses to errors or a level, and a level that
// parses builds into a template or errors, never a crash; a built level's cells are where the
// file put them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/common/GameBoot.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelFile.h"

namespace {

std::unique_ptr<engine::World> MakeFuzzWorld() {
  app::BootOptions options;
  options.contentDir = SQUAD_CONTENT_DIR;
  options.consoleLog = false;
  options.memoryOnlySave = true;
  options.offline = true;
  return app::MakeWorld(options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One world for many inputs (building is what is fuzzed, not start-up); made afresh now and
  // then, since each build leaves a small asset behind.
  static std::unique_ptr<engine::World> world;
  static int builds = 0;
  if (!world || ++builds % 2000 == 0) world = MakeFuzzWorld();

  const std::string text(reinterpret_cast<const char*>(data), size);
  game::LevelParseResult parsed = game::ParseLevelFile(text, "fuzz.level");
  if (!parsed.Ok()) {
    fuzz_support::Check(!parsed.errors.empty(), "a failed parse names no error");
    return 0;
  }
  const auto& level = parsed.level;
  fuzz_support::Check(level.width <= game::LevelDescription::kMaxSide && level.height <= game::LevelDescription::kMaxSide,
                      "a board over the size limit was accepted");
  for (const auto& cell : level.cells)
    fuzz_support::Check(level.CellAt(cell.coords) == &cell, "a cell is not found at its own coordinates");
  for (const auto& piece : level.pieces)
    fuzz_support::Check(piece.kind < level.kinds.size() && level.CellAt(piece.coords) != nullptr,
                        "a piece stands off the board or has no kind");
  game::LevelBuildResult built = game::LevelBuilder::Build(*world, level, "fuzz");
  fuzz_support::Check(built.Ok() == (built.level != nullptr), "a build is neither a level nor errors");
  return 0;
}
