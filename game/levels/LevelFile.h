#pragma once
// Level files: a level written as text, the board as rows of characters plus the pieces and
// their settings. The format is described in docs/levels.md. ParseLevelFile reads one into a
// LevelDescription; the level builder turns that into a level template.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/Direction.h"

namespace game {

struct LevelPieceKind {
  char symbol = 0;
  std::string kind;  // template below templates/pieces/, e.g. "soldier/player"
  Direction facing = Direction::N;
  std::vector<Direction> moves;
  std::vector<Direction> path;  // a rail wall's rail, step by step from its cell
  bool pingPong = true;
  int health = 0;  // 0: the template's own
  bool general = false;
  int line = 0;  // where the legend defines it
};

struct LevelCell {
  enum class Kind { Cell, Belt, Special };
  glm::ivec2 coords{0};
  Kind kind = Kind::Cell;
  Direction belt = Direction::N;  // travel direction of a belt
  int line = 0, row = 0, column = 0;  // where the board writes it
};

struct LevelPiece {
  glm::ivec2 coords{0};
  size_t kind = 0;  // index into LevelDescription::kinds
  int line = 0, row = 0, column = 0;  // where the pieces grid writes it
};

struct LevelDescription {
  std::string file;
  std::string title;
  int targetMoves = 5;
  bool generals = false;
  bool hard = false;
  bool perkTutorial = false;  // the frame's perk tutorial runs (the level where the first perk unlocks)
  std::string sheet;  // soldier sheet asset shown before play; empty for none
  int sheetLine = 0;
  std::string theme;  // theme asset the level is played in; empty: the theme manager's choice
  int themeLine = 0;
  std::optional<Direction> tutorial;  // the one swipe a tutorial level teaches; none: not a tutorial
  std::vector<Direction> solution;    // a winning list of swipes, played by the tests
  int width = 0;
  int height = 0;
  std::vector<LevelCell> cells;  // in file order: rows from the north, each from the west
  std::vector<LevelPiece> pieces;
  std::vector<LevelPieceKind> kinds;

  // The board's limits: a larger board is refused where the file writes it.
  static constexpr int kMaxSide = 64;
  static constexpr int kMaxTargetMoves = 1000;

  // O(1) once IndexCells has run (the parser does); a scan otherwise.
  const LevelCell* CellAt(glm::ivec2 coords) const;
  void IndexCells();

 private:
  std::vector<int> cellIndex_;  // position in cells by y * width + x; -1 for a hole
};

struct LevelParseResult {
  LevelDescription level;
  std::vector<std::string> errors;  // "<file>: line L, row R, column C: message"
  bool Ok() const { return errors.empty(); }
};

LevelParseResult ParseLevelFile(std::string_view text, const std::string& file);

}  // namespace game
