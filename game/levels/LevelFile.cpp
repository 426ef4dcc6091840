/*
 * Turns the text of a level file into a LevelDescription with a list of errors. Parser first goes
 * through the lines once, storing settings and legend entries and keeping the two grids as raw
 * symbols. Only then does it build the cells and after them the pieces, which need the legend and
 * the cells; this lets the sections come in any order. Mistakes are collected and reading goes on
 * where it can. At the end of the cells an index is built, which CellAt uses to find a cell by its
 * coordinates.
 */
#include "game/levels/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <sstream>

#include "game/board/Direction.h"

namespace game {
namespace {

// The casts to unsigned char are needed because isspace is undefined for negative char values,
// which bytes outside ASCII can be. The result is a view into the caller's text and lives no
// longer than it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The number must fill the whole text: "12" is read, while "", "12a", "+5", " 5" and a value too
// large for int give nullopt.
std::optional<int> ParseInt(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Only these lower-case words count; an empty value or "Yes" gives nullopt, which callers report
// as an error.
std::optional<bool> ParseFlag(std::string_view s) {
  if (s == "yes" || s == "on" || s == "true") return true;
  if (s == "no" || s == "off" || s == "false") return false;
  return std::nullopt;
}


// One non-blank line of a grid. A symbol's place in tokens is its board column, so spacing between
// symbols is free: "> > v" and ">>v" are the same row.
struct GridRow {
  int line;
  std::vector<std::pair<char, int>> tokens;  // symbol and its column in the line (1-based)
};

class Parser {
 public:
  // Copies the text into lines, so the caller's view is not needed after construction.
  Parser(std::string_view text, const std::string& file) : file_(file) {
    std::string current;
    std::istringstream in{std::string(text)};
    while (std::getline(in, current)) {
      // Files with Windows line ends leave a carriage return at the end of each line, as getline
      // removes only the newline.
      if (!current.empty() && current.back() == '\r') current.pop_back();
      lines_.push_back(current);
    }
    result_.level.file = file;
  }

  LevelParseResult Run() {
    std::vector<GridRow> board, pieces;
    bool sawBoard = false, sawPieces = false, sawLegend = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
      const int line = static_cast<int>(i) + 1;
      std::string_view raw = lines_[i];
      std::string_view text = Trim(raw);
      if (text.empty() || text[0] == '#') continue;
      if (text == "board:") {
        sawBoard = true;
        // The section readers return the index of their "end" line and the loop's ++i steps past
        // it. For "board:" at index 4 and "end" at index 8, reading goes on at index 9. An
        // unclosed section returns the number of lines, which ends the loop.
        i = ReadGrid(i + 1, board);
      } else if (text == "pieces:") {
        sawPieces = true;
        i = ReadGrid(i + 1, pieces);
      } else if (text == "legend:") {
        sawLegend = true;
        i = ReadLegend(i + 1);
      } else {
        ReadSetting(line, text);
      }
    }
    if (!sawBoard) Error(0, 0, 0, "no \"board:\" section");
    if (!sawPieces) Error(0, 0, 0, "no \"pieces:\" section");
    // The legend explains the pieces, so without a pieces section its absence is not reported as
    // well.
    if (!sawLegend && sawPieces) Error(0, 0, 0, "no \"legend:\" section");
    // Has to run before BuildPieces, which uses the board's size and looks up cells.
    BuildCells(board);
    BuildPieces(pieces, board);
    // result_ is a member and would be copied without the move. It leaves the parser empty, so Run
    // is for one call.
    return std::move(result_);
  }

 private:
  void Error(int line, int row, int column, const std::string& message) {
    std::string where = file_ + ": ";
    if (line > 0) where += "line " + std::to_string(line) + ", ";
    if (row > 0) where += "row " + std::to_string(row) + ", column " + std::to_string(column) + ", ";
    if (line > 0 || row > 0) where.replace(where.size() - 2, 2, ": ");
    result_.errors.push_back(where + message);
  }

  // Blank lines are skipped and do not count as rows. A '#' is an ordinary symbol here, not the
  // start of a comment as it is between sections.
  size_t ReadGrid(size_t start, std::vector<GridRow>& rows) {
    for (size_t i = start; i < lines_.size(); ++i) {
      std::string_view text = Trim(lines_[i]);
      if (text == "end") return i;
      if (text.empty()) continue;
      GridRow row{static_cast<int>(i) + 1, {}};
      const std::string& raw = lines_[i];
      for (size_t c = 0; c < raw.size(); ++c)
        if (!std::isspace(static_cast<unsigned char>(raw[c]))) row.tokens.emplace_back(raw[c], static_cast<int>(c) + 1);
      rows.push_back(std::move(row));
    }
    // start is the index of the line after the section's header, which is also the header's own
    // number counted from 1, so the message points at the header.
    Error(static_cast<int>(start), 0, 0, "section is not closed with \"end\"");
    return lines_.size();
  }

  size_t ReadLegend(size_t start) {
    for (size_t i = start; i < lines_.size(); ++i) {
      const int line = static_cast<int>(i) + 1;
      std::string_view text = Trim(lines_[i]);
      if (text == "end") return i;
      // '#' may itself be a legend symbol, so a line counts as a comment only if it starts with "#
      // " and has no '='. "# walls" is skipped, while "# = wall" defines the symbol '#'.
      if (text.empty() || (text[0] == '#' && text.size() > 1 && text[1] == ' ' && text.find('=') == std::string_view::npos))
        continue;
      ReadLegendEntry(line, text);
    }
    Error(static_cast<int>(start), 0, 0, "section is not closed with \"end\"");
    return lines_.size();
  }

  void ReadLegendEntry(int line, std::string_view text) {
    const auto eq = text.find('=');
    const std::string_view symbol = Trim(text.substr(0, eq));
    // Also turns away '=' as a symbol: in "= = wall" the first '=' splits the line and leaves
    // nothing before it.
    if (eq == std::string_view::npos || symbol.size() != 1) {
      Error(line, 0, 0, "a legend entry is \"X = kind option=value ...\"");
      return;
    }
    LevelPieceKind kind;
    kind.symbol = symbol[0];
    kind.line = line;
    if (kind.symbol == '.') {
      Error(line, 0, 0, "'.' means an empty cell and cannot be a piece");
      return;
    }
    // The first definition of a symbol is kept and the second reported.
    for (auto& k : result_.level.kinds)
      if (k.symbol == kind.symbol) {
        Error(line, 0, 0, std::string("'") + kind.symbol + "' is defined twice");
        return;
      }
    std::istringstream words{std::string(Trim(text.substr(eq + 1)))};
    std::string word;
    if (!(words >> kind.kind)) {
      Error(line, 0, 0, std::string("'") + kind.symbol + "' names no piece");
      return;
    }
    // Options are split at white space, so a value cannot contain any: in "moves=N, E" the "E"
    // would be read as an option of its own.
    while (words >> word) {
      const auto at = word.find('=');
      const std::string key = word.substr(0, at);
      const std::string value = at == std::string::npos ? "" : word.substr(at + 1);
      if (key == "facing") {
        const std::optional<Direction> d = value.size() == 1 ? DirectionExtensions::FromLetter(value[0]) : std::nullopt;
        if (!d)
          Error(line, 0, 0, "facing must be N, E, S or W, not '" + value + "'");
        else
          kind.facing = *d;
      } else if (key == "moves" || key == "path") {
        auto& list = key == "moves" ? kind.moves : kind.path;
        // An empty value is accepted and leaves the list as it is.
        if (!value.empty() && !DirectionExtensions::ParseList(value, list)) Error(line, 0, 0, key + " must be a list like N,E,S, not '" + value + "'");
      } else if (key == "pingpong" || key == "general") {
        // The bare word means yes. "general" sets the flag, "general=no" clears it, and "general="
        // is an error because its value is empty.
        const auto flag = at == std::string::npos ? std::optional<bool>(true) : ParseFlag(value);
        if (!flag)
          Error(line, 0, 0, key + " must be yes or no, not '" + value + "'");
        else
          (key == "pingpong" ? kind.pingPong : kind.general) = *flag;
      } else if (key == "health") {
        const auto n = ParseInt(value);
        if (!n || *n < 1)
          Error(line, 0, 0, "health must be a whole number of at least 1, not '" + value + "'");
        else
          kind.health = *n;
      } else {
        Error(line, 0, 0, "unknown option '" + key + "'");
      }
    }
    // Kept even if an option was wrong, so that pieces with this symbol are not reported as
    // missing from the legend on top of it.
    result_.level.kinds.push_back(std::move(kind));
  }

  void ReadSetting(int line, std::string_view text) {
    // Splits at the first colon, so a value may contain more of them: "title: Night: two" gives
    // the title "Night: two".
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
      Error(line, 0, 0, "expected \"setting: value\" or a section");
      return;
    }
    const std::string key(Trim(text.substr(0, colon)));
    const std::string value(Trim(text.substr(colon + 1)));
    auto& level = result_.level;
    if (key == "title") {
      level.title = value;
    } else if (key == "targetMoves") {
      const auto n = ParseInt(value);
      if (!n || *n < 1 || *n > LevelDescription::kMaxTargetMoves)
        Error(line, 0, 0, "targetMoves must be a whole number from 1 to " + std::to_string(LevelDescription::kMaxTargetMoves));
      else
        level.targetMoves = *n;
    } else if (key == "generals" || key == "hard" || key == "perkTutorial") {
      const auto flag = ParseFlag(value);
      if (!flag)
        Error(line, 0, 0, key + " must be yes or no");
      else
        (key == "generals" ? level.generals : key == "hard" ? level.hard : level.perkTutorial) = *flag;
    } else if (key == "sheet" || key == "theme") {
      (key == "sheet" ? level.sheet : level.theme) = value;
      (key == "sheet" ? level.sheetLine : level.themeLine) = line;
    } else if (key == "tutorial") {
      // The length is tested first, so value[0] is not read from an empty value and "NE" is
      // refused instead of being taken as N.
      const std::optional<Direction> d = value.size() == 1 ? DirectionExtensions::FromLetter(value[0]) : std::nullopt;
      if (!d)
        Error(line, 0, 0, "tutorial must be the swipe it teaches: N, E, S or W, not '" + value + "'");
      else
        level.tutorial = d;
    } else if (key == "solution") {
      if (!DirectionExtensions::ParseList(value, level.solution) || level.solution.empty())
        Error(line, 0, 0, "solution must be a list of swipes like N,E,S, not '" + value + "'");
    } else {
      Error(line, 0, 0, "unknown setting '" + key + "'");
    }
  }

  // Rows run from the north; the bottom row is y = 0 and the first column x = 0.
  void BuildCells(const std::vector<GridRow>& board) {
    auto& level = result_.level;
    // The widest row sets the width; shorter rows are reported further down.
    for (auto& row : board) level.width = std::max(level.width, static_cast<int>(row.tokens.size()));
    level.height = static_cast<int>(board.size());
    constexpr int max = LevelDescription::kMaxSide;
    if (level.width > max || level.height > max) {
      // Finds one line to blame: the first row that is too wide or the first row beyond the
      // allowed height, whichever comes first.
      for (size_t r = 0; r < board.size(); ++r)
        if (static_cast<int>(board[r].tokens.size()) > max || static_cast<int>(r) == max) {
          Error(board[r].line, 0, 0,
                "the board is " + std::to_string(level.width) + " x " + std::to_string(level.height) +
                    " cells; at most " + std::to_string(max) + " x " + std::to_string(max));
          break;
        }
      // A width of 0 tells BuildPieces to stop, so an oversized board does not bring an error for
      // each piece as well.
      level.width = level.height = 0;
      return;
    }
    for (size_t r = 0; r < board.size(); ++r) {
      const GridRow& row = board[r];
      // The column given is the one after the row's last cell, where the missing ones should
      // begin. The cells that are there are still added.
      if (static_cast<int>(row.tokens.size()) != level.width)
        Error(row.line, static_cast<int>(r) + 1, static_cast<int>(row.tokens.size()) + 1,
              "the row has " + std::to_string(row.tokens.size()) + " cells, the widest has " +
                  std::to_string(level.width));
      for (size_t c = 0; c < row.tokens.size(); ++c) {
        const char symbol = row.tokens[c].first;
        LevelCell cell;
        // Flips the row, since the file starts in the north and y grows from the south. On a board
        // of 5 rows, the first row (r = 0) gets y = 4 and the last (r = 4) gets y = 0.
        cell.coords = {static_cast<int>(c), level.height - 1 - static_cast<int>(r)};
        cell.line = row.line;
        cell.row = static_cast<int>(r) + 1;
        cell.column = static_cast<int>(c) + 1;
        // A hole still takes up its column, so the cells after it keep their x.
        if (symbol == '_') continue;  // a hole: no cell
        if (symbol == '.') {
          cell.kind = LevelCell::Kind::Cell;
        } else if (symbol == 'x') {
          cell.kind = LevelCell::Kind::Special;
        } else if (const std::optional<Direction> belt = DirectionExtensions::FromArrow(symbol)) {
          cell.kind = LevelCell::Kind::Belt;
          cell.belt = *belt;
        } else {
          Error(row.line, static_cast<int>(r) + 1, static_cast<int>(c) + 1,
                std::string("unknown cell '") + symbol + "' (one of . _ x ^ > v <)");
          continue;
        }
        level.cells.push_back(cell);
      }
    }
    if (board.empty()) Error(0, 0, 0, "the board has no rows");
    // Comes after the last cell is added, because the index stores places in the cells vector.
    level.IndexCells();
  }

  void BuildPieces(const std::vector<GridRow>& pieces, const std::vector<GridRow>& board) {
    auto& level = result_.level;
    // A pieces section without rows is allowed. With a differing number of rows, those that both
    // grids have are still checked below.
    if (!pieces.empty() && pieces.size() != board.size())
      Error(pieces.front().line, 0, 0,
            "the pieces have " + std::to_string(pieces.size()) + " rows, the board " + std::to_string(board.size()));
    if (level.width == 0) return;  // no board to stand on
    for (size_t r = 0; r < pieces.size() && r < board.size(); ++r) {
      const GridRow& row = pieces[r];
      // Compared with the board's row of the same number, not with the full width, so a short
      // board row is not reported twice.
      if (row.tokens.size() != board[r].tokens.size())
        Error(row.line, static_cast<int>(r) + 1, static_cast<int>(row.tokens.size()) + 1,
              "the row has " + std::to_string(row.tokens.size()) + " places, the board row " +
                  std::to_string(board[r].tokens.size()));
      for (size_t c = 0; c < row.tokens.size(); ++c) {
        const char symbol = row.tokens[c].first;
        if (symbol == '.') continue;
        const int rowNumber = static_cast<int>(r) + 1, column = static_cast<int>(c) + 1;
        auto kind = std::find_if(level.kinds.begin(), level.kinds.end(),
                                 [&](const LevelPieceKind& k) { return k.symbol == symbol; });
        if (kind == level.kinds.end()) {
          Error(row.line, rowNumber, column, std::string("'") + symbol + "' is not in the legend");
          continue;
        }
        // Must be the same conversion as in BuildCells, or pieces would land on other squares than
        // the ones drawn.
        const glm::ivec2 coords{static_cast<int>(c), level.height - 1 - static_cast<int>(r)};
        // Belts can carry pieces; holes, special cells and places beyond the board cannot.
        const LevelCell* cell = level.CellAt(coords);
        if (!cell || cell->kind == LevelCell::Kind::Special) {
          Error(row.line, rowNumber, column, std::string("'") + symbol + "' stands where there is no playable cell");
          continue;
        }
        // Stores the kind's index and not a pointer, so it stays right when the vector of kinds is
        // moved along with the result.
        level.pieces.push_back({coords, static_cast<size_t>(kind - level.kinds.begin()), row.line, rowNumber, column});
      }
    }
  }

  std::string file_;
  std::vector<std::string> lines_;
  LevelParseResult result_;
};

}  // namespace

// Fills a table of width times height entries, row by row from y = 0, with each cell's index in
// cells or -1 for none. With a width of 5, the cell at (3, 2) is entry 2 * 5 + 3 = 13. Call it
// again after changing cells, width or height.
void LevelDescription::IndexCells() {
  cellIndex_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), -1);
  for (size_t i = 0; i < cells.size(); ++i) {
    const glm::ivec2 at = cells[i].coords;
    if (at.x >= 0 && at.y >= 0 && at.x < width && at.y < height)
      cellIndex_[static_cast<size_t>(at.y) * static_cast<size_t>(width) + static_cast<size_t>(at.x)] = static_cast<int>(i);
  }
}

// Uses the table if its size fits the board, and otherwise searches all cells. The pointer
// returned points into cells and is good only until that vector changes.
const LevelCell* LevelDescription::CellAt(glm::ivec2 coords) const {
  if (!cellIndex_.empty() && cellIndex_.size() == static_cast<size_t>(width) * static_cast<size_t>(height)) {
    if (coords.x < 0 || coords.y < 0 || coords.x >= width || coords.y >= height) return nullptr;
    const int i = cellIndex_[static_cast<size_t>(coords.y) * static_cast<size_t>(width) + static_cast<size_t>(coords.x)];
    // An entry of -1 is taken as the answer without a search, so a cell added since the last
    // IndexCells would not be found on such a square.
    if (i < 0) return nullptr;
    // Checks that the entry still leads to a cell with these coordinates; if cells was reordered
    // or shortened since, the search below takes over.
    if (static_cast<size_t>(i) < cells.size() && cells[static_cast<size_t>(i)].coords == coords)
      return &cells[static_cast<size_t>(i)];
  }
  for (auto& c : cells)
    if (c.coords == coords) return &c;
  return nullptr;
}

LevelParseResult ParseLevelFile(std::string_view text, const std::string& file) { return Parser(text, file).Run(); }

}  // namespace game
