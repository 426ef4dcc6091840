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

  // Counts the completions of one phase. Soldiers call back from their own routines, which can
  // outlive the army's turn when the loop stops it, so the count lives apart from the turn.
  struct PhaseCounter {
    std::shared_ptr<int> completed = std::make_shared<int>(0);
    std::function<void()> Callback() const {
      return [count = completed] { ++*count; };
    }
    void Add() const { ++*completed; }
    int Get() const { return *completed; }
  };
  engine::Routine WaitFor(int count, PhaseCounter counter);
  // The live soldier at list position i, or null.
  SoldierPiece* SoldierAt(int i) const;
};

}  // namespace game
