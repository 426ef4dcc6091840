#pragma once
#include "engine/content/Asset.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/economy/VL_Currency.h"
#include "framework/levels/VL_GameState.h"

namespace game {

// Charges one unit of energy for starting a level and asks the state machine to start gameplay.
// Only a level that waits to be started (Idle) costs energy; one already running needs none.
class EnergyLevelStarter : public engine::Asset {
 public:
  Vorlund::VL_Currency* energy = nullptr;
  engine::VoidEventChannel* startGameplayRequest = nullptr;
  engine::Variable<Vorlund::VL_GameState>* gameState = nullptr;

  static void Reflect(engine::ClassBuilder<EnergyLevelStarter>& c);

  // While Idle: pays 1 and requests gameplay when the payment succeeds.
  void StartWithEnergy() { TryStartWithEnergy(); }
  // While Idle: pays 1 (false when that fails), then requests gameplay. In any other state true,
  // without paying. False, without paying, when the wiring is incomplete.
  bool TryStartWithEnergy();
  // Not Idle: true; Idle: whether the energy, rounded halves to even, is above 0.
  bool CanPayEnergy() const;

 private:
  bool Idle() const { return gameState && gameState->Value() == Vorlund::VL_GameState::Idle; }
};

}  // namespace game
