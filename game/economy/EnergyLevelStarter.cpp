/*
 * Gates the start of a level on one unit of energy. Both checks refuse without a game state, let
 * any state but Idle through free of charge, and look at the energy only while Idle.
 */
#include "engine/reflect/ClassBuilder.h"
#include "game/economy/EnergyLevelStarter.h"

namespace game {

void EnergyLevelStarter::Reflect(engine::ClassBuilder<EnergyLevelStarter>& c) {
  c.Field("energy", &EnergyLevelStarter::energy)
      .Field("startGameplayRequest", &EnergyLevelStarter::startGameplayRequest)
      .Field("gameState", &EnergyLevelStarter::gameState)
      .Method("StartWithEnergy", &EnergyLevelStarter::StartWithEnergy)
      .Method("TryStartWithEnergy", &EnergyLevelStarter::TryStartWithEnergy);
}

bool EnergyLevelStarter::TryStartWithEnergy() {
  if (!gameState) return false;
  if (!Idle()) return true;
  // Paying without a way to start the level would only lose the energy.
  if (!energy || !startGameplayRequest) return false;
  // Paid before the request is raised, so a failed payment starts nothing.
  if (!energy->Pay(1, true)) return false;
  startGameplayRequest->Raise();
  return true;
}

bool EnergyLevelStarter::CanPayEnergy() const {
  if (!gameState) return false;
  if (!Idle()) return true;
  // Halves round to even: 0.5 becomes 0 and is refused, while 0.6 becomes 1 and passes.
  return energy && Vorlund::VL_Currency::RoundHalfToEven(energy->Value()) > 0;
}

}  // namespace game
