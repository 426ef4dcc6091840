#pragma once
#include "engine/content/Asset.h"

namespace game {

// What the player's army asks before a swipe counts as a move: the energy starter, which charges
// the level's energy while the game is still idle and may refuse.
class GameStarter : public engine::Asset {
 public:
  // True when the move may be made.
  virtual bool TryStartWithEnergy() = 0;
};

}  // namespace game
