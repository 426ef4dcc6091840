/*
 * Plays a turn as three phases, each awaited before the next starts. The first phase stores each
 * soldier's direction in moves and the second shoots along it, so both must use the same list
 * index. moves lives in the coroutine frame, which keeps the reference captures valid while DoTurn
 * waits.
 */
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
  std::vector<Direction> moves(pieces.size(), Direction::N);
  engine::Routine move = RunPhase([&](int i, SoldierPiece& soldier, const std::function<void()>& done) {
    // Stored before the checks, so a soldier without moves still has a direction when the shooting
    // phase reads its entry.
    moves[static_cast<size_t>(i)] = soldier.GetMove(turn);
    if (!soldier.HasMoves() || soldier.State() != SoldierState::Normal)
      done();
    else
      soldier.PlayBehavior(soldier.movement.Get(), moves[static_cast<size_t>(i)], done);
  });
  co_await move;
  co_await engine::WaitSeconds(waitTime);

  engine::Routine shoot = RunPhase([&](int i, SoldierPiece& soldier, const std::function<void()>& done) {
    if (soldier.State() != SoldierState::Normal)
      done();
    else
      soldier.PlayBehavior(soldier.shooting.Get(), moves[static_cast<size_t>(i)], done);
  });
  co_await shoot;
  co_await engine::WaitSeconds(waitTime);

  // Each soldier turns to the move it will make next turn.
  engine::Routine turnAround = RunPhase([&](int, SoldierPiece& soldier, const std::function<void()>& done) {
    if (soldier.State() != SoldierState::Normal) {
      // Thawing waits for the last phase: a soldier frozen throughout has by then skipped moving
      // and shooting, and it skips this rotation too.
      if (soldier.State() == SoldierState::Freezed) soldier.SetState(SoldierState::Normal);
      done();
    } else {
      soldier.PlayBehavior(soldier.rotation.Get(), soldier.GetMove(turn + 1), done);
    }
  });
  co_await turnAround;
}

}  // namespace game
