#pragma once
#include "game/board/Direction.h"

namespace game {

// A piece that can be destroyed outright (soldiers, wooden boxes); walls cannot.
class IKillablePiece {
 public:
  virtual ~IKillablePiece() = default;
  // Destroys the piece as if hit by something travelling in direction d.
  virtual void Kill(Direction d) = 0;
};

}  // namespace game
