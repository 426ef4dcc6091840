#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/board/Direction.h"

namespace engine {
template <class T>
class ClassBuilder;
template <class T>
class Variable;
}  // namespace engine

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

  // --- what the rules ask of a piece; each kind answers for itself ---
  // How a flyer travelling in direction d meets this piece on its way.
  enum class FlyerMeeting {
    Blocked,  // it stops in front (walls, a shielded soldier)
    Struck,   // its flight ends here and the piece is crushed (soldiers, boxes)
    Turned,   // it turns here and d is its new direction (a bouncing wall's mirror)
    Passed,   // it flies over (a sunken up-down wall)
  };
  virtual FlyerMeeting MeetFlyer(Direction& d);
  // A flyer travelling d stopped in front of this piece (a shielded soldier takes a harmless hit).
  virtual void OnFlyerStopped(Direction d);
  // Turns flyers where they meet it: they fly up to its mirror before turning.
  virtual bool TurnsFlyers() const { return false; }
  // Moves by itself in turns (a soldier): previews that ignore other pieces look past it.
  virtual bool MovesByItself() const { return false; }
  // A flyer may come down on this piece's cell, crushing it; other pieces make it land short.
  virtual bool CanBeLandedOn() const { return false; }
  // A flyer travelling d came down on it.
  virtual void OnLandedOn(Direction d);
  // What a level file may set on a piece it places (docs/levels.md).
  struct LevelOptions {
    std::vector<Direction> moves;  // empty: the template's
    bool pingPong = true;
    int health = 0;  // 0: the template's
    bool general = false;
    engine::Variable<bool>* useGenerals = nullptr;  // the level's switch for generals
    std::vector<Direction> path;                    // a rail, step by step from the piece's cell
  };
  // The kind takes a soldier's options (moves, pingPong, health, general).
  virtual bool TakesSoldierOptions() const { return false; }
  // The kind takes a path (a rail wall).
  virtual bool TakesPath() const { return false; }
  // Sets what the kind takes of the options.
  virtual void ApplyLevelOptions(const LevelOptions& /*options*/) {}
  // The piece in the board as text: its letter and its facing arrow (or a blank); false for a
  // piece that is gone.
  virtual bool BoardGlyph(char out[2]) const;

 protected:
  Direction facing = Direction::N;
  engine::Handle<game::Chessboard> chessboard;
  engine::Handle<game::Cell> cell;
};

}  // namespace game
