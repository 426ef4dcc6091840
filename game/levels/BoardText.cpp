/*
 * Draws a board as text by laying glyphs into a grid of blanks sized to the squares in use. Layers
 * go down in order: special cells, cells, uncollected keys, then occupants, each overwriting what
 * it shares a square with. A board with no squares gives an empty string.
 */
#include "game/levels/BoardText.h"

#include <algorithm>

#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/board/ChessboardPiece.h"
#include "game/board/CollectiblePiece.h"
#include "game/turns/CollectibleManager.h"

namespace game {

std::string BoardText(const Chessboard& board, const CollectibleManager* collectibles) {
  const auto& coords = board.CellCoords();
  const auto& specials = board.SpecialCellsCoords();
  if (coords.empty() && specials.empty()) return {};
  // Both corners start from a real square rather than zero, so a board lying away from the origin
  // gets no blank margin.
  glm::ivec2 low = !coords.empty() ? coords.front() : specials.front(), high = low;
  for (const auto* list : {&coords, &specials})
    for (glm::ivec2 c : *list) {
      low = glm::min(low, c);
      high = glm::max(high, c);
    }

  const int width = high.x - low.x + 1;
  // Each square takes three characters: two for glyphs and a blank that separates it from the
  // next.
  std::vector<std::string> rows(static_cast<size_t>(high.y - low.y + 1), std::string(static_cast<size_t>(width) * 3, ' '));
  auto put = [&](glm::ivec2 c, char a, char b) {
    // Row 0 is the highest y: with y from 2 to 5, y 5 lands in row 0 and y 2 in row 3.
    std::string& row = rows[static_cast<size_t>(high.y - c.y)];
    row[static_cast<size_t>(c.x - low.x) * 3] = a;
    row[static_cast<size_t>(c.x - low.x) * 3 + 1] = b;
  };
  for (glm::ivec2 c : specials) put(c, 'x', ' ');
  for (size_t i = 0; i < coords.size() && i < board.Cells().size(); ++i) {
    const Cell* cell = board.Cells()[i].Get();
    if (!cell) continue;
    put(coords[i], cell->BoardGlyph(), ' ');
  }
  if (collectibles)
    for (size_t i = 0; i < collectibles->pieces.size() && i < collectibles->coords.size(); ++i)
      if (const CollectiblePiece* key = collectibles->pieces[i].Get(); key && !key->Collected())
        put(collectibles->coords[i], 'k', ' ');
  for (size_t i = 0; i < coords.size() && i < board.Cells().size(); ++i) {
    const Cell* cell = board.Cells()[i].Get();
    const ChessboardPiece* piece = cell ? cell->Occupant() : nullptr;
    char text[2];
    if (piece && piece->BoardGlyph(text)) put(coords[i], text[0], text[1]);
  }

  std::string out;
  for (std::string& row : rows) {
    // On an all-blank row the search gives npos, and adding 1 wraps to 0, so the whole row is
    // erased and only its line break remains.
    row.erase(row.find_last_not_of(' ') + 1);
    out += row;
    out += '\n';
  }
  return out;
}

const char* BoardTextLegend() {
  return "squares: . floor, ^ > v < belt, x pillar, blank no cell\n"
         "soldiers (player upper case, enemy lower case) with their facing: S soldier, J jumper, F flyer, "
         "T turret, G general\n"
         "obstacles: # wall, / bouncing wall, U/u up-down wall up/down, R rail wall, B box, k key\n";
}

}  // namespace game
