#pragma once
// The level builder: turns a parsed level file into a level template, a prototype hierarchy
// that never runs. It copies the authored level frame (the managers, the board and the placer
// with their wiring) and builds on the copy with the board's own operations: cells and belt
// chains, special cells and the border, pieces through the placer and pickups through the
// collectible manager. Then it gives each soldier its settings from the file and fills the
// armies, the obstacles, the turn loop, the level's data and its save manager.
#include <memory>
#include <string>
#include <vector>

#include "game/levels/LevelFile.h"

namespace engine {
class Template;
class World;
}  // namespace engine

namespace game {

struct LevelBuildResult {
  std::unique_ptr<engine::Template> level;  // null when there are errors
  std::vector<std::string> errors;          // "<file>: line L, row R, column C: message"
  bool Ok() const { return errors.empty(); }
};

class LevelBuilder {
 public:
  // The authored frame every level is built on.
  static constexpr const char* framePath = "templates/levels/frame";
  // Legend kinds name templates below this folder: "soldier/player".
  static constexpr const char* piecesFolder = "templates/pieces/";
  // The cell types of the board's ChessboardData used for '.' and for belts.
  static constexpr const char* cellType = "Floor";
  static constexpr const char* beltType = "Belt";

  // name is the level's own name ("1-03"): the template is "Level 1-03", and so is the object
  // of its save manager, whose name keys the level's save record.
  static LevelBuildResult Build(engine::World& world, const LevelDescription& level, const std::string& name);
};

}  // namespace game
