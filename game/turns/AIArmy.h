#pragma once
#include "game/turns/ArmyManager.h"

namespace game {

// The opponent: every soldier follows its own authored move pattern, one entry per cycle. On its
// turn all soldiers move at once, then all shoot, then each turns to face its next move, so the
// player can read every enemy's next step from where it faces.
class AIArmy : public ArmyManager {
 public:
  // Seconds between the phases of a turn.
  static constexpr float waitTime = 0.05f;
  // Seconds before the first phase.
  static constexpr float startDelay = 0.5f;

  static void Reflect(engine::ClassBuilder<AIArmy>& c);

  engine::Routine DoTurn(int turn) override;
};

}  // namespace game
