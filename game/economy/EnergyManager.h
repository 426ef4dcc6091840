#pragma once
#include <chrono>
#include <optional>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routines/Routine.h"
#include "framework/economy/VL_Currency.h"
#include "framework/economy/VL_CurrencyTransactionEvent.h"

namespace game {

// Regenerates energy: below maxEnergy, one unit every minutesDelay minutes. The device clock is
// never read (it defeats clock cheating); the clock that counts is network time, carried on by
// the time the game has been running. docs/energy.md gives the whole rule:
// - The period starts from a moment kept in the settings store. From the first frame the clock
//   runs on from it by running time, so an offline player gets energy back while playing.
// - Network time is asked at start and again at growing intervals until it answers. Its answer
//   sets the clock, which credits the time the game was closed; a period restarted before the
//   answer is only moved into network time, never credited.
// - A stored moment ahead of the network's answer (an earlier answer was wrong) is kept, so the
//   units it gave are paid back by waiting, but never more than a full refill's time ahead.
class EnergyManager : public engine::Component {
 public:
  using Clock = std::chrono::sys_time<std::chrono::duration<double>>;
  static constexpr const char* key = "EnergyTimer";
  // Retries of network time: the first after this, each later one after twice the last, at most kRetryMaxSeconds.
  static constexpr float kRetryFirstSeconds = 15;
  static constexpr float kRetryMaxSeconds = 600;

  Vorlund::VL_Currency* energy = nullptr;
  int maxEnergy = 5;  // no regeneration at or above it
  int minutesDelay = 30;  // minutes per unit
  Vorlund::VL_CurrencyTransactionEvent* energySpentEvent = nullptr;  // the energy's spent channel

  static void Reflect(engine::ClassBuilder<EnergyManager>& c);

  // The moment the next unit is counted from.
  std::chrono::sys_seconds LastTime() const { return std::chrono::round<std::chrono::seconds>(lastTime_); }
  // The clock: network time once answered (or the stored moment before), run on by running time.
  Clock CurrentTime() const { return currentTime_; }
  // Counting (from the first frame on).
  bool Loaded() const { return counting_; }
  // Network time has answered in this run.
  bool NetworkTimed() const { return networkTimed_; }
  // Seconds until the next unit arrives; nothing while not counting or at the cap.
  std::optional<double> SecondsToNextUnit() const;
  // At or above maxEnergy, as the frame step sees it (fractional energy rounds half to even).
  bool AtCap() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnEnergySpent(const float& cost);
  engine::Routine AskNetworkTime();
  void TakeNetworkTime(std::chrono::sys_seconds now);
  void StoreLastTime();
  // The period is in network terms (or a lower bound of them), so it may be kept for the next run.
  bool PeriodAnchored() const { return networkTimed_ || (fromStore_ && !restartedUnanchored_); }
  int Delay() const { return minutesDelay < 1 ? 1 : minutesDelay; }

  Clock lastTime_{};
  Clock currentTime_{};
  double lastSeen_ = -1;  // the world's running time at the last update
  bool counting_ = false;
  bool networkTimed_ = false;
  bool fromStore_ = false;            // lastTime_ came from the store
  bool restartedUnanchored_ = false;  // a spend from full restarted the period before network time
  bool registered_ = false;
  engine::RoutineHandle askRoutine_;
};

}  // namespace game
