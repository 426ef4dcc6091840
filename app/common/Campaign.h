#pragma once
#include <string>
#include <vector>

#include "game/board/Direction.h"
#include "game/levels/LevelFile.h"

namespace engine {
class World;
}

namespace app {

// One level of the level list, with its level file read.
struct CampaignLevel {
  int number = 0;
  std::string path;  // levels/1-01
  game::LevelDescription file;
  std::string error;  // the file could not be read or parsed

  std::vector<game::Direction> Solution() const;
  // Cells and pieces: a measure of how much a frame of the level has to do.
  size_t Size() const { return file.cells.size() + file.pieces.size(); }
};

// The levels of the world's level list in play order, the tutorial first.
std::vector<CampaignLevel> CampaignLevels(engine::World& world);
// The level with the most cells and pieces, or null for an empty list.
const CampaignLevel* LargestLevel(const std::vector<CampaignLevel>& levels);

}  // namespace app
