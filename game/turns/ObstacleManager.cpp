/*
 * Runs the obstacles' turn by starting every active obstacle in one loop and waiting until a
 * shared counter reaches their number. The counter is held by the callbacks as well as by the
 * turn, so a late report finds it alive.
 */
#include "game/turns/ObstacleManager.h"

#include <memory>

#include "engine/reflect/ClassBuilder.h"
#include "game/board/BulletHandlerPiece.h"
#include "game/pieces/ActiveObstaclePiece.h"

namespace game {
namespace {

template <class T>
void RemoveMissing(std::vector<engine::Handle<T>>& list) {
  // Walks from the end, because erasing shifts only entries that were already checked.
  for (size_t i = list.size(); i-- > 0;)
    if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

void ObstacleManager::Reflect(engine::ClassBuilder<ObstacleManager>& c) {
  c.Field("pieces", &ObstacleManager::pieces).Field("activePieces", &ObstacleManager::activePieces);
}

void ObstacleManager::OnEnable() {
  RemoveMissing(pieces);
  RemoveMissing(activePieces);
}

engine::Routine ObstacleManager::DoTurn(int /*turn*/) {
  // The obstacles call back from their own routines, which outlive this one when the loop stops.
  auto completed = std::make_shared<int>(0);
  // A copy, so a behaviour that changes activePieces cannot upset the loop, and n matches exactly
  // what was started.
  const std::vector<engine::Handle<ActiveObstaclePiece>> active = activePieces;
  const int n = static_cast<int>(active.size());
  for (auto& handle : active) {
    if (ActiveObstaclePiece* obstacle = handle.Get())
      obstacle->PlayBehaviour([completed] { ++*completed; });
    else
      ++*completed;
  }
  // With no active obstacles the test is 0 >= 0 and passes the first time.
  engine::WaitUntil done([completed, n] { return *completed >= n; }, "obstacles complete");
  co_await done;
}

}  // namespace game
