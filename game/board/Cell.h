#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/board/BoardRendering.h"
#include "game/board/Direction.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

class Chessboard;
class ChessboardPiece;

// One playable square of a board, on its own object. A piece standing on it is its occupant;
// the piece's cell points back here.
class Cell : public engine::Component {
 public:
  static void Reflect(engine::ClassBuilder<Cell>& c);

  game::Chessboard* Chessboard() const { return chessboard.Get(); }
  ChessboardPiece* Occupant() const { return occupant.Get(); }
  glm::ivec2 Coords() const { return coords; }
  const std::string& Type() const { return type; }
  Renderer* CellRenderer() const { return cellRenderer.Get(); }
  // The world position of the cell's object.
  glm::vec3 Position() const;
  // The board's cellSize; 0 without a board.
  float Size() const;

  void SetChessboard(game::Chessboard* board);
  void SetType(std::string cellType) { type = std::move(cellType); }
  void SetCoords(glm::ivec2 c) { coords = c; }
  void SetCellRenderer(Renderer* r) { cellRenderer = r; }
  // Shows the material on the cell's renderer; nothing without one.
  void SetMaterial(Material* material);
  // Makes piece the occupant and this the piece's cell, whatever either held before.
  void SetOccupant(ChessboardPiece* piece);
  // Clears both sides of the link; nothing when no live piece stands here.
  void ClearOccupant();

  bool HasNeighbor(Direction d) const { return GetNeighbor(d) != nullptr; }
  // The board's cell one step towards d, or null (also without a board).
  Cell* GetNeighbor(Direction d) const;
  bool GetNeighbor(Direction d, Cell*& neighbor) const;

  // Called once by the board right after the cell is made; previous is the cell laid just before
  // it in a chain, or null.
  virtual void OnCreate(game::Chessboard& board, Cell* previous);
  // The cell in the board as text: '.' for a floor.
  virtual char BoardGlyph() const { return '.'; }

 protected:
  engine::Handle<game::Chessboard> chessboard;
  engine::Handle<ChessboardPiece> occupant;
  glm::ivec2 coords{0};
  std::string type;
  engine::Handle<Renderer> cellRenderer;
};

}  // namespace game
