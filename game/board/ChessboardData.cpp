/*
 * Looks up cell templates by type name and square colour. Both public lookups go through Find,
 * which logs a miss, so they only turn its null into their own empty result. The colour comes from
 * the coordinates alone, without a board.
 */
#include "game/board/ChessboardData.h"

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace game {

void ChessboardData::Reflect(engine::ClassBuilder<ChessboardData>& c) {
  c.Field("cellTypes", &ChessboardData::cellTypes)
      .Field("specialCells", &ChessboardData::specialCells)
      .Field("borderFlat", &ChessboardData::borderFlat)
      .Field("borderInCorner", &ChessboardData::borderInCorner)
      .Field("borderOutCorner", &ChessboardData::borderOutCorner);
}

// For (2, -1) the sum is odd, so the square is black only when centerCellBlack is false.
bool ChessboardData::IsBlack(glm::ivec2 coords, bool centerCellBlack) {
  // The parity of x + y is the parity of x ^ y, which cannot overflow.
  const bool even = ((coords.x ^ coords.y) & 1) == 0;
  return even == centerCellBlack;
}

// The first match wins over later duplicates. The pointer refers into cellTypes, so changing that
// vector can invalidate it.
const CellType* ChessboardData::Find(const std::string& cellType) const {
  for (const CellType& t : cellTypes)
    if (t.type == cellType) return &t;
  GetWorld().GetLog().Error("Cell Type not found!");
  return nullptr;
}

engine::Template* ChessboardData::GetCellPrefab(glm::ivec2 coords, const std::string& cellType,
                                                bool centerCellBlack) const {
  const CellType* t = Find(cellType);
  if (!t) return nullptr;
  return IsBlack(coords, centerCellBlack) ? t->blackCell : t->whiteCell;
}

CellType ChessboardData::GetCellType(const std::string& cellType) const {
  const CellType* t = Find(cellType);
  return t ? *t : CellType{};
}

}  // namespace game
