// Checks every asset, template and scene of a content folder and prints each error with its
// file and JSON path. Exits 1 when there is any.
//
//   validate-content [CONTENT_DIR]
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/GameBoot.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: validate-content [CONTENT_DIR]\n");
    return 2;
  }
  app::BootOptions options;
  options.consoleLog = false;
  options.memoryOnlySave = true;
  if (argc == 2) options.contentDir = argv[1];
  auto world = app::MakeWorld(options);
  const size_t files = world->Assets().LoadAll();
  // What the game drops with a warning (a callback naming an operation that no longer exists)
  // is an error to an author.
  std::vector<std::string> errors = world->Assets().Errors();
  const auto& dropped = world->Assets().Warnings();
  errors.insert(errors.end(), dropped.begin(), dropped.end());
  for (auto& e : errors) std::printf("%s\n", e.c_str());
  std::printf("%zu file(s) checked, %zu error(s)\n", files, errors.size());
  return errors.empty() ? 0 : 1;
}
