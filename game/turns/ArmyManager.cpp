/*
 * Holds what the armies share: the soldier list and RunPhase, which starts every soldier in one
 * loop and then waits for their reports. The reports go to a counter owned jointly by the
 * callbacks and the wait, so a late callback still writes to live memory. Entries can lose their
 * soldier during play, so each use of the list checks the handle first.
 */
#include "game/turns/ArmyManager.h"

#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Faction.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

void ArmyManager::Reflect(engine::ClassBuilder<ArmyManager>& c) {
  c.Field("faction", &ArmyManager::faction)
      .Field("pieces", &ArmyManager::pieces)
      .Method("Win", &ArmyManager::Win)
      .Method("WinDelayed", &ArmyManager::WinDelayed)
      .Method("Highlight", &ArmyManager::Highlight);
}

void ArmyManager::OnEnable() {
  // Runs backwards so that erasing never shifts an entry still to be visited: with entry 1 of 3
  // missing, entry 2 moves to place 1 after it was checked.
  for (size_t i = pieces.size(); i-- > 0;)
    if (!pieces[i]) pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
}

engine::Routine ArmyManager::DoTurn(int /*turn*/) { co_await engine::NextFrame(); }

engine::Routine ArmyManager::WaitForAllBehaviorsToComplete(int count, std::function<int()> getCompleted) {
  // Calling an empty std::function throws, so a missing getter ends the wait at once.
  if (!getCompleted) co_return;
  engine::WaitUntil done([count, get = std::move(getCompleted)] { return get() >= count; }, "all behaviours complete");
  co_await done;
}

engine::Routine ArmyManager::RunPhase(PhaseStart start, std::function<void()> afterStart) {
  // Soldiers call back from their own routines, which can outlive the army's turn when the loop
  // stops it, so the count lives apart from the turn.
  struct Count {
    int completed = 0;
    std::vector<bool> reported;
  };
  // Fixed before anything starts, so the target stays the same if the list changes while the phase
  // runs.
  const int n = static_cast<int>(pieces.size());
  auto count = std::make_shared<Count>();
  count->reported.assign(pieces.size(), false);
  for (int i = 0; i < n; ++i) {
    // Each soldier reports once; a second report would end the phase before the others.
    const std::function<void()> done = [count, i] {
      const bool again = count->reported[static_cast<size_t>(i)];
      SQUAD_ASSERT(!again, "a soldier reported the end of its phase twice");
      // Keeps the count right where the assertion lets execution go on. With three soldiers, a
      // double report from one would otherwise reach 3 while another was still busy.
      if (again) return;
      count->reported[static_cast<size_t>(i)] = true;
      ++count->completed;
    };
    if (SoldierPiece* soldier = SoldierAt(i))
      start(i, *soldier, done);
    else
      done();
  }
  // Some soldiers may already have reported by now, since start may call done directly.
  if (afterStart) afterStart();
  // For an empty army the test is 0 >= 0, so the phase ends without waiting for a report.
  engine::Routine wait = WaitForAllBehaviorsToComplete(n, [count] { return count->completed; });
  co_await wait;
}

SoldierPiece* ArmyManager::SoldierAt(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= pieces.size()) return nullptr;
  return pieces[static_cast<size_t>(i)].Get();
}

void ArmyManager::Win() {
  for (size_t i = pieces.size(); i-- > 0;)
    if (SoldierPiece* soldier = pieces[i].Get())
      if (SoldierGraphics* graphics = soldier->Graphics()) graphics->PlayAnimation(SoldierGraphics::Animation::Win);
}

void ArmyManager::WinDelayed(float delay) {
  Invoke("Win", delay, [this] { Win(); });
}

void ArmyManager::Highlight() {
  for (auto& handle : pieces)
    if (SoldierPiece* soldier = handle.Get())
      if (SoldierGraphics* graphics = soldier->Graphics()) graphics->Highlight();
}

}  // namespace game
