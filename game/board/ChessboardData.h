#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

// One kind of playable square and its two chequer templates.
struct CellType {
  std::string type;
  engine::Template* whiteCell = nullptr;
  engine::Template* blackCell = nullptr;

  template <class B>
  static void Reflect(B& b) {
    b.Field("type", &CellType::type).Field("whiteCell", &CellType::whiteCell).Field("blackCell", &CellType::blackCell);
  }
};

// The templates a board is built from: cells by type name, special cells and border pieces.
class ChessboardData : public engine::Asset {
 public:
  std::vector<CellType> cellTypes;
  std::vector<engine::Template*> specialCells;  // offered to the level builder
  engine::Template* borderFlat = nullptr;
  engine::Template* borderInCorner = nullptr;
  engine::Template* borderOutCorner = nullptr;

  static void Reflect(engine::ClassBuilder<ChessboardData>& c);

  // The square is black when (x + y is even) equals centerCellBlack.
  static bool IsBlack(glm::ivec2 coords, bool centerCellBlack);

  // The template of cellType for the colour of coords; null (with "Cell Type not found!") when
  // no entry has that name.
  engine::Template* GetCellPrefab(glm::ivec2 coords, const std::string& cellType, bool centerCellBlack) const;
  // The entry named cellType, or an empty record (with the same error).
  CellType GetCellType(const std::string& cellType) const;

 private:
  const CellType* Find(const std::string& cellType) const;
};

}  // namespace game
