/*
 * Keeps the two-way link between a square and the piece on it, and answers questions about the
 * square by asking its board. The board is reached through a handle, so size and neighbours have a
 * fallback when there is none.
 */
#include "game/board/Cell.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Chessboard.h"
#include "game/board/ChessboardPiece.h"

namespace game {

void Cell::Reflect(engine::ClassBuilder<Cell>& c) {
  c.Field("chessboard", &Cell::chessboard)
      .Field("occupant", &Cell::occupant)
      .Field("coords", &Cell::coords)
      // "type" names the component's class in authored data, so the type name is "cellType".
      .Field("cellType", &Cell::type)
      .Field("cellRenderer", &Cell::cellRenderer)
      .Method("ClearOccupant", &Cell::ClearOccupant);
}

void Cell::SetChessboard(game::Chessboard* board) { chessboard = board; }

glm::vec3 Cell::Position() const { return GetTransform().Position(); }

float Cell::Size() const {
  const game::Chessboard* board = chessboard.Get();
  return board ? board->CellSize() : 0.0f;
}

void Cell::SetMaterial(Material* material) {
  if (Renderer* r = cellRenderer.Get()) r->SetSharedMaterial(material);
}

// Null only empties this side of the link; no piece is told about it.
void Cell::SetOccupant(ChessboardPiece* piece) {
  occupant = piece;
  if (piece) piece->SetCell(this);
}

void Cell::ClearOccupant() {
  ChessboardPiece* piece = occupant.Get();
  if (!piece) return;
  // A piece that already stands elsewhere keeps its new cell.
  if (piece->Cell() == this) piece->SetCell(nullptr);
  occupant = nullptr;
}

// The lookup goes through the board's playable cells, so a special cell next door counts as no
// neighbour.
Cell* Cell::GetNeighbor(Direction d) const {
  const game::Chessboard* board = chessboard.Get();
  return board ? board->GetCell(DirectionExtensions::TowardsDirection(coords, d)) : nullptr;
}

bool Cell::GetNeighbor(Direction d, Cell*& neighbor) const {
  neighbor = GetNeighbor(d);
  return neighbor != nullptr;
}

// Does nothing here; a subclass can override it to join the previous cell.
void Cell::OnCreate(game::Chessboard&, Cell*) {}

}  // namespace game
