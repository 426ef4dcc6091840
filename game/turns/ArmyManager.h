#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

class Faction;
class SoldierPiece;

// One side of a level: the soldiers it commands (dead ones stay in the list) and its turn, run
// by the turn loop.
class ArmyManager : public engine::Component {
 public:
  Faction* faction = nullptr;
  std::vector<engine::Handle<SoldierPiece>> pieces;

  static void Reflect(engine::ClassBuilder<ArmyManager>& c);

  game::Faction* GetFaction() const { return faction; }

  // The army's turn in cycle turn; the base waits one frame.
  virtual engine::Routine DoTurn(int turn);
  // Ends as soon as getCompleted() >= count; tested at once and then once per frame.
  engine::Routine WaitForAllBehaviorsToComplete(int count, std::function<int()> getCompleted);

  // The Win animation on every soldier, last to first.
  void Win();
  void WinDelayed(float delay);
  void Highlight();

 protected:
  void OnEnable() override;

  // One phase of a turn: for each soldier in list order, start either starts a behaviour that
  // calls done when it ends, or calls done at once; a missing soldier counts as done. afterStart
  // runs once everything has been started. The routine ends when every soldier is done.
  using PhaseStart = std::function<void(int index, SoldierPiece& soldier, const std::function<void()>& done)>;
  engine::Routine RunPhase(PhaseStart start, std::function<void()> afterStart = {});
  // The live soldier at list position i, or null.
  SoldierPiece* SoldierAt(int i) const;
};

}  // namespace game
