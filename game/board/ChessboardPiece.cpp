/*
 * Keeps a piece's facing, board and cell, and lines its transform up with them. The automatic
 * placement works from where the object stands now: its forward vector picks the facing, then its
 * position picks the cell. The virtual defaults at the end describe a plain obstacle, which other
 * kinds override.
 */
#include "game/board/ChessboardPiece.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"

namespace game {

void ChessboardPiece::Reflect(engine::ClassBuilder<ChessboardPiece>& c) {
  c.Field("facing", &ChessboardPiece::facing)
      .Field("chessboard", &ChessboardPiece::chessboard)
      .Field("cell", &ChessboardPiece::cell)
      .Method("SetFacing", &ChessboardPiece::SetFacing)
      .Method("AutoSetOnChessboard", &ChessboardPiece::AutoSetOnChessboard)
      .Method("AutoSetFacing", &ChessboardPiece::AutoSetFacing)
      .Method("AutoSetOnCell", &ChessboardPiece::AutoSetOnCell);
}

void ChessboardPiece::SetChessboard(game::Chessboard* board) { chessboard = board; }

void ChessboardPiece::SetCell(game::Cell* c) { cell = c; }

void ChessboardPiece::SetFacing(Direction direction) {
  facing = direction;
  GetTransform().SetRotation(DirectionExtensions::Rotation(direction));
}

void ChessboardPiece::AutoSetOnChessboard() {
  AutoSetFacing();
  AutoSetOnCell();
}

void ChessboardPiece::AutoSetFacing() { SetFacing(DirectionExtensions::ToDirection(GetTransform().Forward())); }

// An occupied cell is refused even when the occupant is this piece, which then simply snaps back
// to the centre of its own cell. Without a board nothing moves.
void ChessboardPiece::AutoSetOnCell() {
  const game::Chessboard* board = chessboard.Get();
  if (!board) return;
  game::Cell* under = board->GetCell(board->GetCoordsFromPosition(GetTransform().Position()));
  if (under && !under->Occupant()) {
    // The old cell is cleared only while it still names this piece; otherwise another piece's
    // occupancy would be wiped.
    if (game::Cell* previous = cell.Get(); previous && previous->Occupant() == this) previous->ClearOccupant();
    under->SetOccupant(this);
    GetTransform().SetPosition(under->Position());
    return;
  }
  if (game::Cell* own = cell.Get()) GetTransform().SetPosition(own->Position());
}

ChessboardPiece::FlyerMeeting ChessboardPiece::MeetFlyer(Direction&) { return FlyerMeeting::Blocked; }

void ChessboardPiece::OnFlyerStopped(Direction) {}

void ChessboardPiece::OnLandedOn(Direction) {}

// Writes exactly two characters and no terminator.
bool ChessboardPiece::BoardGlyph(char out[2]) const {
  out[0] = '#';
  out[1] = ' ';
  return true;
}

}  // namespace game
