/*
 * Puts pieces from the template table onto board cells and takes them off again, keeping each
 * cell's occupant in step with the objects in the world. Placing checks cell, index and template
 * before it touches the old occupant, and announces the new piece last. Removing announces first,
 * while the piece still stands on its cell, then clears the cell and destroys the object.
 * Replacing an occupant raises OnPiecePlace but not OnPieceRemove.
 */
#include "game/board/PiecePlacer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/board/ChessboardPiece.h"
#include "game/board/PiecesData.h"

namespace game {

void PiecePlacer::Reflect(engine::ClassBuilder<PiecePlacer>& c) {
  c.Field("chessboard", &PiecePlacer::chessboard)
      .Field("piecesData", &PiecePlacer::piecesData)
      .Field("OnPiecePlace", &PiecePlacer::OnPiecePlace)
      .Field("OnPieceRemove", &PiecePlacer::OnPieceRemove)
      .Method("PlaceOnChessboard", &PiecePlacer::PlaceOnChessboard)
      .Method("RemoveFromChessboard", &PiecePlacer::RemoveFromChessboard);
}

void PiecePlacer::DestroyObject(engine::Object* object) {
  if (!object) return;
  if (GetObject().ActiveInHierarchy())
    GetWorld().Destroy(object);
  else
    GetWorld().DestroyImmediate(object);
}

ChessboardPiece* PiecePlacer::PlaceOnChessboard(glm::ivec2 coords, Direction facing, int index) {
  Chessboard* board = chessboard.Get();
  Cell* cell = board ? board->GetCell(coords) : nullptr;
  if (!cell) return nullptr;
  engine::Log& log = GetWorld().GetLog();
  const engine::Template* prefab = nullptr;
  // With 3 templates, indexes 0 to 2 pass; -1, 3 or a missing table leave prefab null and end in
  // the error below.
  if (piecesData && index >= 0 && static_cast<size_t>(index) < piecesData->pieces.size())
    prefab = piecesData->pieces[static_cast<size_t>(index)];
  if (!prefab || !prefab->Root()) {
    log.Error("PiecePlacer '" + Name() + "': no piece template at index " + std::to_string(index));
    return nullptr;
  }
  // Checked before anything is replaced, so that a broken table entry leaves the cell as it was.
  if (!prefab->Root()->GetComponent<ChessboardPiece>()) {
    log.Error("PiecePlacer '" + Name() + "': the template at index " + std::to_string(index) +
              " has no ChessboardPiece");
    return nullptr;
  }

  if (ChessboardPiece* old = cell->Occupant()) {
    // The cell lets go before the object is destroyed, since destruction may wait for the end of
    // the frame while the new piece takes the cell now.
    cell->ClearOccupant();
    DestroyObject(&old->GetObject());
  }
  engine::Object* made =
      GetWorld().Instantiate(*prefab, cell->Position(), DirectionExtensions::Rotation(facing), &GetObject());
  ChessboardPiece* piece = made ? made->GetComponent<ChessboardPiece>() : nullptr;
  if (!piece) return nullptr;
  // Facing, board and cell are all set before the event, so listeners receive a piece that is
  // fully in place.
  piece->SetFacing(facing);
  piece->SetChessboard(board);
  cell->SetOccupant(piece);
  OnPiecePlace.Invoke(piece);
  return piece;
}

void PiecePlacer::RemoveFromChessboard(glm::ivec2 coords) {
  Chessboard* board = chessboard.Get();
  Cell* cell = board ? board->GetCell(coords) : nullptr;
  engine::Handle<ChessboardPiece> piece = cell ? cell->Occupant() : nullptr;
  if (!piece) return;
  // Cell and piece are both held by handle because listeners may destroy either; each is resolved
  // again after the event.
  engine::Handle<Cell> held(cell);
  OnPieceRemove.Invoke(piece.Get());
  // A response may have removed the piece itself.
  if (Cell* c = held.Get(); c && c->Occupant() == piece.Get()) c->ClearOccupant();
  if (ChessboardPiece* p = piece.Get()) DestroyObject(&p->GetObject());
}

}  // namespace game
