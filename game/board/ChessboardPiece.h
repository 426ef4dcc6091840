#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/board/Direction.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

class Cell;
class Chessboard;

// Anything that stands on a cell: it faces a direction and knows its board and its cell. The
// cell's occupant points back at it.
class ChessboardPiece : public engine::Component {
 public:
  static void Reflect(engine::ClassBuilder<ChessboardPiece>& c);

  Direction Facing() const { return facing; }
  // Stores the direction and turns the object to it.
  void SetFacing(Direction direction);
  game::Chessboard* Chessboard() const { return chessboard.Get(); }
  void SetChessboard(game::Chessboard* board);
  game::Cell* Cell() const { return cell.Get(); }
  void SetCell(game::Cell* c);

  // AutoSetFacing, then AutoSetOnCell.
  void AutoSetOnChessboard();
  // Faces the direction of the object's forward vector.
  void AutoSetFacing();
  // Snaps the piece onto the free cell under it, or back onto its own cell.
  void AutoSetOnCell();

 protected:
  Direction facing = Direction::N;
  engine::Handle<game::Chessboard> chessboard;
  engine::Handle<game::Cell> cell;
};

}  // namespace game
