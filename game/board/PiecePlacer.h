#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ResponseList.h"
#include "game/board/Direction.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

class Chessboard;
class ChessboardPiece;
class PiecesData;

// Places pieces from a table of templates onto a board's cells (level authoring). Objects are
// destroyed at once while the placer is not running and at the end of the frame while it is.
class PiecePlacer : public engine::Component {
 public:
  engine::Handle<Chessboard> chessboard;
  PiecesData* piecesData = nullptr;
  engine::ResponseList<ChessboardPiece*> OnPiecePlace;
  engine::ResponseList<ChessboardPiece*> OnPieceRemove;

  static void Reflect(engine::ClassBuilder<PiecePlacer>& c);

  // Replaces whatever stands on the cell at coords with a copy of template index, facing facing.
  // Returns the new piece, or null when nothing was placed.
  ChessboardPiece* PlaceOnChessboard(glm::ivec2 coords, Direction facing, int index);
  void RemoveFromChessboard(glm::ivec2 coords);

 private:
  void DestroyObject(engine::Object* object);
};

}  // namespace game
