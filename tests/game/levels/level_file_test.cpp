/*
 * Level text goes through ParseLevelFile, and the tests compare either the level it describes or
 * the errors it reports. A good file gives settings, cells and pieces, where a piece holds its
 * coordinates and an index into the kinds made from the legend. A bad one gives messages that
 * begin with the file name passed in. SquareLevel generates boards that try the size limit from
 * both sides.
 */
#include <gtest/gtest.h>

#include "game/levels/LevelFile.h"

namespace level_file_test {

using game::Direction;
using game::LevelCell;
using game::ParseLevelFile;

constexpr const char* kLevel = R"(# a small level
title: Walls and walkers
targetMoves: 4
generals: yes

board:
  . . . _
  . > v .
  x . . .
end

pieces:
  . E . .
  . . . #
  . . P .
end

legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=S moves=S,E pingpong=no health=2 general
  # = wall/bouncing facing=W
end
)";

TEST(LevelFile, ReadsSettingsCellsAndPieces) {
  auto result = ParseLevelFile(kLevel, "levels/1-02.level");
  ASSERT_TRUE(result.Ok()) << result.errors.front();
  const auto& level = result.level;
  EXPECT_EQ(level.title, "Walls and walkers");
  EXPECT_EQ(level.targetMoves, 4);
  EXPECT_TRUE(level.generals);
  EXPECT_EQ(level.width, 4);
  EXPECT_EQ(level.height, 3);
  EXPECT_EQ(level.cells.size(), 11u);  // one hole
  // The bottom row is y = 0; the first column is x = 0.
  EXPECT_EQ(level.CellAt({0, 0})->kind, LevelCell::Kind::Special);
  // The hole '_' at the top right has no cell at all, so 4 x 3 places give 11 cells.
  EXPECT_EQ(level.CellAt({3, 2}), nullptr);
  EXPECT_EQ(level.CellAt({1, 1})->kind, LevelCell::Kind::Belt);
  EXPECT_EQ(level.CellAt({1, 1})->belt, Direction::E);
  EXPECT_EQ(level.CellAt({2, 1})->belt, Direction::S);
  ASSERT_EQ(level.pieces.size(), 3u);
  // Pieces are stored in reading order from the top row: E at (1, 2), # at (3, 1), P at (2, 0).
  // Each refers to its legend entry by index.
  const auto& enemy = level.kinds[level.pieces[0].kind];
  EXPECT_EQ(level.pieces[0].coords, glm::ivec2(1, 2));
  EXPECT_EQ(enemy.kind, "soldier/enemy");
  EXPECT_EQ(enemy.facing, Direction::S);
  EXPECT_EQ(enemy.moves, (std::vector<Direction>{Direction::S, Direction::E}));
  EXPECT_FALSE(enemy.pingPong);
  EXPECT_EQ(enemy.health, 2);
  EXPECT_TRUE(enemy.general);
  EXPECT_EQ(level.kinds[level.pieces[1].kind].kind, "wall/bouncing");
  EXPECT_EQ(level.pieces[2].coords, glm::ivec2(2, 0));
}

// Lines, rows and columns count from 1, and a column counts cells, not characters: in " . q" the q
// is column 2. The first row sets the width, so a second row with one cell of two is reported at
// column 2, the first missing cell.
TEST(LevelFile, MalformedFilesNameTheFileRowAndColumn) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"board:\n . q\nend\npieces:\n . .\nend\nlegend:\nend\n", "f.level: line 2, row 1, column 2: unknown cell 'q'"},
      {"board:\n . .\n .\nend\npieces:\n . .\n .\nend\nlegend:\nend\n", "f.level: line 3, row 2, column 2: the row has 1 cells"},
      {"board:\n . .\nend\npieces:\n . Z\nend\nlegend:\nend\n", "f.level: line 5, row 1, column 2: 'Z' is not in the legend"},
      {"board:\n . _\nend\npieces:\n . P\nend\nlegend:\n P = soldier/player\nend\n",
       "f.level: line 5, row 1, column 2: 'P' stands where there is no playable cell"},
      {"board:\n .\nend\npieces:\n P\nend\nlegend:\n P = soldier/player facing=Q\nend\n",
       "f.level: line 8: facing must be N, E, S or W"},
      {"board:\n .\nend\npieces:\n .\nend\nlegend:\n P = soldier/player speed=3\nend\n",
       "f.level: line 8: unknown option 'speed'"},
      {"targetMoves: lots\nboard:\n .\nend\npieces:\n .\nend\nlegend:\nend\n",
       "f.level: line 1: targetMoves must be a whole number"},
      {"board:\n .\n", "f.level: line 1: section is not closed"},
      {"title: x\n", "f.level: no \"board:\" section"},
      {"solution: N,E,\nboard:\n .\nend\npieces:\n .\nend\nlegend:\nend\n",
       "f.level: line 1: solution must be a list of swipes like N,E,S, not 'N,E,'"},
      {"targetMoves: 2147483647\nboard:\n .\nend\npieces:\n .\nend\nlegend:\nend\n",
       "f.level: line 1: targetMoves must be a whole number from 1 to 1000"},
      {"board:\n .\nend\npieces:\n .\nend\nlegend:\n R = wall/rail path=E,up\nend\n",
       "f.level: line 8: path must be a list like N,E,S, not 'E,up'"},
  };
  for (const auto& c : cases) {
    auto result = ParseLevelFile(c.text, "f.level");
    ASSERT_FALSE(result.Ok()) << c.text;
    bool found = false;
    // A file may give several errors, so any of them may match, and the expected text need only be
    // its beginning.
    for (auto& e : result.errors) found |= e.find(c.error) == 0;
    EXPECT_TRUE(found) << "expected \"" << c.error << "\", got \"" << result.errors.front() << "\"";
  }
}

// A board of side by side cells, with a soldier on every cell of the first column.
std::string SquareLevel(int width, int height) {
  // Cells are written without spaces between them, which the parser also accepts. The width must
  // be at least 1, or width - 1 would wrap round to a huge size.
  std::string board = "board:\n", pieces = "pieces:\n";
  for (int r = 0; r < height; ++r) {
    board += std::string(static_cast<size_t>(width), '.') + "\n";
    pieces += "P" + std::string(static_cast<size_t>(width - 1), '.') + "\n";
  }
  return board + "end\n" + pieces + "end\nlegend:\n P = soldier/player\nend\n";
}

TEST(LevelFile, TheBoardHasAMaximumSizeNamedWithTheLine) {
  constexpr int max = game::LevelDescription::kMaxSide;
  auto fits = ParseLevelFile(SquareLevel(max, max), "f.level");
  ASSERT_TRUE(fits.Ok()) << fits.errors.front();
  EXPECT_EQ(fits.level.cells.size(), static_cast<size_t>(max * max));
  EXPECT_EQ(fits.level.pieces.size(), static_cast<size_t>(max));
  // The highest y is the first row of the text, so (63, 63) comes from row 1, column 64.
  const game::LevelCell* corner = fits.level.CellAt({max - 1, max - 1});
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->row, 1);
  EXPECT_EQ(corner->column, max);
  // Coordinates off the board give null, as a hole does.
  EXPECT_EQ(fits.level.CellAt({max, 0}), nullptr);
  EXPECT_EQ(fits.level.CellAt({-1, 0}), nullptr);

  const std::pair<glm::ivec2, const char*> tooLarge[] = {
      {{max + 1, 2}, "f.level: line 2: the board is 65 x 2 cells; at most 64 x 64"},
      {{2, max + 1}, "f.level: line 66: the board is 2 x 65 cells; at most 64 x 64"},
      {{500, 500}, "f.level: line 2: the board is 500 x 500 cells; at most 64 x 64"},
  };
  for (auto& [size, error] : tooLarge) {
    auto result = ParseLevelFile(SquareLevel(size.x, size.y), "f.level");
    // A board that is too large gives this one error and no cells, not an error for each row or
    // cell.
    ASSERT_EQ(result.errors.size(), 1u) << error;
    EXPECT_EQ(result.errors.front(), error);
    EXPECT_TRUE(result.level.cells.empty());
  }
}

}  // namespace level_file_test
