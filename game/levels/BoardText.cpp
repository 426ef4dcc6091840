#include "game/levels/BoardText.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Object.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/board/CollectiblePiece.h"
#include "game/board/ConveyorBeltCell.h"
#include "game/board/Faction.h"
#include "game/pieces/BouncingWall.h"
#include "game/pieces/FlyingMovement.h"
#include "game/pieces/JumpMovement.h"
#include "game/pieces/RailWall.h"
#include "game/pieces/SeekerTurretShooting.h"
#include "game/pieces/SoldierPiece.h"
#include "game/pieces/UpDownWall.h"
#include "game/pieces/WoodenBox.h"
#include "game/turns/CollectibleManager.h"

namespace game {
namespace {

char Arrow(Direction d) {
  static constexpr char arrows[] = {'^', '>', 'v', '<'};
  const int i = static_cast<int>(d);
  return i >= 0 && i < 4 ? arrows[i] : '?';
}

char SoldierLetter(const SoldierPiece& soldier) {
  const engine::Object& object = soldier.GetObject();
  char letter = 'S';
  if (soldier.IsGeneral())
    letter = 'G';
  else if (object.GetComponent<SeekerTurretShooting>())
    letter = 'T';
  else if (object.GetComponent<FlyingMovement>())
    letter = 'F';
  else if (object.GetComponent<JumpMovement>())
    letter = 'J';
  const bool player = soldier.Faction() && soldier.Faction()->IsPlayer();
  return player ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

// The two characters of a piece, or none for a piece that is gone.
bool PieceText(const ChessboardPiece& piece, char out[2]) {
  out[1] = ' ';
  if (auto* soldier = dynamic_cast<const SoldierPiece*>(&piece)) {
    if (!soldier->IsAlive()) return false;
    out[0] = SoldierLetter(*soldier);
    out[1] = Arrow(soldier->Facing());
  } else if (auto* box = dynamic_cast<const WoodenBox*>(&piece)) {
    if (box->Destroyed()) return false;
    out[0] = 'B';
  } else if (dynamic_cast<const BouncingWall*>(&piece)) {
    out[0] = '/';
    out[1] = Arrow(piece.Facing());
  } else if (auto* updown = dynamic_cast<const UpDownWall*>(&piece)) {
    out[0] = updown->IsUp() ? 'U' : 'u';
  } else if (dynamic_cast<const RailWall*>(&piece)) {
    out[0] = 'R';
  } else {
    out[0] = '#';
  }
  return true;
}

}  // namespace

std::string BoardText(const Chessboard& board, const CollectibleManager* collectibles) {
  const auto& coords = board.CellCoords();
  const auto& specials = board.SpecialCellsCoords();
  if (coords.empty() && specials.empty()) return {};
  glm::ivec2 low = !coords.empty() ? coords.front() : specials.front(), high = low;
  for (const auto* list : {&coords, &specials})
    for (glm::ivec2 c : *list) {
      low = glm::min(low, c);
      high = glm::max(high, c);
    }

  const int width = high.x - low.x + 1;
  std::vector<std::string> rows(static_cast<size_t>(high.y - low.y + 1), std::string(static_cast<size_t>(width) * 3, ' '));
  auto put = [&](glm::ivec2 c, char a, char b) {
    std::string& row = rows[static_cast<size_t>(high.y - c.y)];
    row[static_cast<size_t>(c.x - low.x) * 3] = a;
    row[static_cast<size_t>(c.x - low.x) * 3 + 1] = b;
  };
  for (glm::ivec2 c : specials) put(c, 'x', ' ');
  for (size_t i = 0; i < coords.size() && i < board.Cells().size(); ++i) {
    const Cell* cell = board.Cells()[i].Get();
    if (!cell) continue;
    const auto* belt = dynamic_cast<const ConveyorBeltCell*>(cell);
    put(coords[i], belt ? Arrow(belt->Output()) : '.', ' ');
  }
  if (collectibles)
    for (size_t i = 0; i < collectibles->pieces.size() && i < collectibles->coords.size(); ++i)
      if (const CollectiblePiece* key = collectibles->pieces[i].Get(); key && !key->Collected())
        put(collectibles->coords[i], 'k', ' ');
  for (size_t i = 0; i < coords.size() && i < board.Cells().size(); ++i) {
    const Cell* cell = board.Cells()[i].Get();
    const ChessboardPiece* piece = cell ? cell->Occupant() : nullptr;
    char text[2];
    if (piece && PieceText(*piece, text)) put(coords[i], text[0], text[1]);
  }

  std::string out;
  for (std::string& row : rows) {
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
