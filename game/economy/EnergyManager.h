#pragma once
#include <chrono>
#include <optional>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routines/Routine.h"
#include "framework/economy/VL_Currency.h"
#include "framework/economy/VL_CurrencyTransactionEvent.h"

namespace game {

// Regenerates energy: below maxEnergy, one unit every minutesDelay minutes, counted from a moment
// kept in the settings store and taken from the network time, so energy comes back while the game
// is closed and a changed device clock does not speed it up. Without network time nothing
// regenerates in this run; starting levels still works while energy lasts.
class EnergyManager : public engine::Component {
 public:
  using Clock = std::chrono::sys_time<std::chrono::duration<double>>;
  static constexpr const char* key = "EnergyTimer";

  Vorlund::VL_Currency* energy = nullptr;
  int maxEnergy = 5;  // no regeneration at or above it
  int minutesDelay = 30;  // minutes of network time per unit
  Vorlund::VL_CurrencyTransactionEvent* energySpentEvent = nullptr;  // the energy's spent channel

  static void Reflect(engine::ClassBuilder<EnergyManager>& c);

  // The moment the next unit is counted from.
  std::chrono::sys_seconds LastTime() const { return lastTime_; }
  // Network time when loaded, advanced by game time while below the cap.
  Clock CurrentTime() const { return currentTime_; }
  // Counting; false while waiting for the network time or without it.
  bool Loaded() const { return loaded_; }
  // Seconds until the next unit arrives; nothing while not counting or at the cap.
  std::optional<double> SecondsToNextUnit() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnEnergySpent(const float& cost);
  engine::Routine LoadTimer();
  engine::Routine RestartTimer();
  void RunTimerRoutine(engine::Routine routine);
  void StoreLastTime();
  int Delay() const { return minutesDelay < 1 ? 1 : minutesDelay; }

  std::chrono::sys_seconds lastTime_{};
  Clock currentTime_{};
  bool loaded_ = false;
  bool registered_ = false;
  bool restartOnWake_ = false;  // spent from full while its object was inactive
  engine::RoutineHandle timerRoutine_;
};

}  // namespace game
