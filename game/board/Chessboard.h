#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "game/board/BoardRendering.h"
#include "game/board/Cell.h"
#include "game/board/ChessboardData.h"
#include "game/board/Direction.h"

namespace engine {
template <class T>
class ClassBuilder;
class Object;
class World;
}  // namespace engine

namespace game {

struct CoordsHash {
  size_t operator()(glm::ivec2 c) const noexcept {
    const uint64_t bits = (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) | static_cast<uint32_t>(c.y);
    return std::hash<uint64_t>{}(bits);
  }
};

// A level's board: playable cells at integer coordinates (any outline), special cells that count
// for the outline but hold no pieces, an optional border, and the extremes of the playable cells.
// The board stands at the world origin: coordinates (x, y) are at (cellSize x, 0, cellSize y).
//
// Cells are kept in parallel lists (a cell's index is its coordinates' index) and found through an
// index from coordinates to list position. The index is not authored or copied: it is rebuilt on
// first use, so a board copied from a template finds its cells at once.
//
// The building operations run on template prototypes (a level builder) as well as on live boards:
// objects of a board that is not running are destroyed at once, those of a running board at the
// end of the frame.
class Chessboard : public engine::Component {
 public:
  float cellSize = 1;
  // The square (0, 0), and every square with x + y even, is black; when false they are white.
  bool centerCellBlack = false;
  ChessboardData* chessboardData = nullptr;
  // Regenerate builds a border when set and removes it otherwise.
  bool useBorder = false;

  static void Reflect(engine::ClassBuilder<Chessboard>& c);

  // --- queries ---
  float CellSize() const { return cellSize; }
  const std::vector<engine::Handle<Cell>>& Cells() const { return cells; }
  const std::vector<glm::ivec2>& CellCoords() const { return cellCoords; }
  const std::vector<glm::ivec2>& SpecialCellsCoords() const { return specialCellCoords; }
  const std::vector<engine::Handle<engine::Object>>& SpecialCells() const { return specialCells; }
  engine::Object* Border() const { return border.Get(); }
  int NorthMost() const { return northMost; }
  int EastMost() const { return eastMost; }
  int SouthMost() const { return southMost; }
  int WestMost() const { return westMost; }

  bool HasCell(glm::ivec2 coords) const { return FindCell(coords) >= 0; }
  bool HasCellOfAnyType(glm::ivec2 coords) const { return HasCell(coords) || FindSpecialCell(coords) >= 0; }
  Cell* GetCell(glm::ivec2 coords) const;
  bool GetCell(glm::ivec2 coords, Cell*& cell) const;
  engine::Object* GetSpecialCell(glm::ivec2 coords) const;
  glm::vec3 GetPositionFromCoords(glm::ivec2 coords) const;
  // Rounds to the nearest square, halves to even; the position's y is ignored.
  glm::ivec2 GetCoordsFromPosition(const glm::vec3& position) const;
  // Outside the extremes of the playable cells (special cells do not count).
  bool IsOutOfGrid(glm::ivec2 coords) const;

  // --- building (level authoring; ChangeMaterials also at run time) ---
  // previous: the cell laid just before this one in a chain (a belt joins the belt before it).
  Cell* AddCell(glm::ivec2 coords, const std::string& cellType, bool overrideExisting, bool keepOccupant,
                Cell* previous = nullptr);
  void RemoveCell(glm::ivec2 coords, bool destroyOccupant);
  engine::Object* AddSpecialCell(glm::ivec2 coords, const engine::Template* prefab, bool overrideExisting);
  void RemoveSpecialCell(glm::ivec2 coords);
  void Clear();
  void Regenerate();
  void CreateBorder();
  void DestroyBorder();
  void Translate(Direction direction);
  void CalculateExtremes();
  void ChangeMaterials(Material* whiteCellMaterial, Material* blackCellMaterial, Material* borderMaterial);

 private:
  int FindCell(glm::ivec2 coords) const;
  int FindSpecialCell(glm::ivec2 coords) const;
  void EnsureIndex() const;
  void InvalidateIndex() { indexValid_ = false; }
  // Loading and copying go through these so that the index follows.
  void SetCellCoords(std::vector<glm::ivec2> v);
  void SetCells(std::vector<engine::Handle<Cell>> v);
  void SetSpecialCellCoords(std::vector<glm::ivec2> v);
  void SetSpecialCells(std::vector<engine::Handle<engine::Object>> v);

  // A running board defers destruction to the end of the frame; a prototype destroys at once.
  bool IsRunning() const;
  void DestroyObject(engine::Object* object);
  // The template of cellType for the colour of coords, or null with an error.
  const engine::Template* ResolveCellPrefab(glm::ivec2 coords, const std::string& cellType) const;
  Cell* CreateNewCell(glm::ivec2 coords, const std::string& cellType, const engine::Template& prefab,
                      Cell* previous);
  void PlaceBorderPiece(glm::ivec2 coords, Direction side, const engine::Template* piece);

  std::vector<glm::ivec2> cellCoords;
  std::vector<engine::Handle<Cell>> cells;
  std::vector<glm::ivec2> specialCellCoords;
  std::vector<engine::Handle<engine::Object>> specialCells;
  engine::Handle<engine::Object> border;
  int northMost = 0;
  int eastMost = 0;
  int southMost = 0;
  int westMost = 0;

  // Coordinates to the first list position holding them, as a linear search would find.
  mutable std::unordered_map<glm::ivec2, size_t, CoordsHash> cellIndex_;
  mutable std::unordered_map<glm::ivec2, size_t, CoordsHash> specialIndex_;
  mutable bool indexValid_ = false;
};

}  // namespace game
