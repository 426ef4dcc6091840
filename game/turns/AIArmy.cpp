#include "game/turns/AIArmy.h"

#include <vector>

#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/MovementBehavior.h"
#include "game/pieces/RotationBehavior.h"
#include "game/pieces/ShootingBehavior.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

void AIArmy::Reflect(engine::ClassBuilder<AIArmy>&) {}

engine::Routine AIArmy::DoTurn(int turn) {
  co_await engine::WaitSeconds(startDelay);
  const int n = static_cast<int>(pieces.size());
  std::vector<Direction> moves(static_cast<size_t>(n), Direction::N);
  {
    PhaseCounter moved;
    for (int i = 0; i < n; ++i) {
      SoldierPiece* soldier = SoldierAt(i);
      if (!soldier) {
        moved.Add();
        continue;
      }
      moves[static_cast<size_t>(i)] = soldier->GetMove(turn);
      if (!soldier->HasMoves() || soldier->State() != SoldierState::Normal)
        moved.Add();
      else
        soldier->PlayBehavior(soldier->movement.Get(), moves[static_cast<size_t>(i)], moved.Callback());
    }
    engine::Routine wait = WaitFor(n, moved);
    co_await wait;
    co_await engine::WaitSeconds(waitTime);
  }
  {
    PhaseCounter shot;
    for (int i = 0; i < n; ++i) {
      SoldierPiece* soldier = SoldierAt(i);
      if (!soldier || soldier->State() != SoldierState::Normal)
        shot.Add();
      else
        soldier->PlayBehavior(soldier->shooting.Get(), moves[static_cast<size_t>(i)], shot.Callback());
    }
    engine::Routine wait = WaitFor(n, shot);
    co_await wait;
    co_await engine::WaitSeconds(waitTime);
  }
  {
    // Each soldier turns to the move it will make next turn.
    PhaseCounter turned;
    for (int i = 0; i < n; ++i) {
      SoldierPiece* soldier = SoldierAt(i);
      if (!soldier || soldier->State() != SoldierState::Normal) {
        if (soldier && soldier->State() == SoldierState::Freezed) soldier->SetState(SoldierState::Normal);
        turned.Add();
      } else {
        soldier->PlayBehavior(soldier->rotation.Get(), soldier->GetMove(turn + 1), turned.Callback());
      }
    }
    engine::Routine wait = WaitFor(n, turned);
    co_await wait;
  }
}

}  // namespace game
