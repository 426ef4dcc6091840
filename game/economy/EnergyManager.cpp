#include "engine/reflect/ClassBuilder.h"
#include "game/economy/EnergyManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "framework/utility/VL_DateTime.h"
#include "services/player/VL_InternetTime.h"

namespace game {

using Vorlund::VL_DateTime;

void EnergyManager::Reflect(engine::ClassBuilder<EnergyManager>& c) {
  c.Field("energy", &EnergyManager::energy)
      .Field("maxEnergy", &EnergyManager::maxEnergy)
      .Field("minutesDelay", &EnergyManager::minutesDelay)
      .Field("energySpentEvent", &EnergyManager::energySpentEvent);
}

void EnergyManager::Start() {
  if (energySpentEvent) {
    energySpentEvent->Register<&EnergyManager::OnEnergySpent>(this);
    registered_ = true;
  }
  if (minutesDelay < 1)
    GetWorld().GetLog().Warning("EnergyManager: minutesDelay " + std::to_string(minutesDelay) +
                                " is below 1; regenerating one unit a minute");
  RunTimerRoutine(LoadTimer());
}

// Deactivating the object stops a timer query midway; coming back while not counting (a query
// cut short, or one that failed) asks again.
void EnergyManager::OnEnable() {
  if (!IsStarted() || loaded_ || timerRoutine_.IsRunning()) return;
  RunTimerRoutine(restartOnWake_ ? RestartTimer() : LoadTimer());
  restartOnWake_ = false;
}

void EnergyManager::OnDestroy() {
  if (registered_ && energySpentEvent) energySpentEvent->Unregister<&EnergyManager::OnEnergySpent>(this);
  registered_ = false;
}

// The network's word on the time before anything is counted; a stored moment goes on from where
// the last run left it.
engine::Routine EnergyManager::LoadTimer() {
  loaded_ = false;
  const auto [ok, now] = co_await GetWorld().Get<services::VL_InternetTime>().GetCurrentTimeAsync();
  if (!ok) co_return;
  auto& store = GetWorld().Store();
  if (store.HasKey(key)) {
    const std::string text = store.GetString(key);
    const auto stored = VL_DateTime::Parse(text);
    if (!stored) {
      GetWorld().GetLog().Error(std::string("EnergyManager: the stored ") + key + " '" + text +
                                "' is not a date-time (" + VL_DateTime::kFormat + "); energy will not regenerate");
      co_return;
    }
    // A moment after the network's now was not taken from it; counting from it would hold
    // regeneration back for as long.
    lastTime_ = *stored > now ? now : *stored;
    if (*stored > now) StoreLastTime();
  } else {
    lastTime_ = now;
    StoreLastTime();
  }
  currentTime_ = Clock(now);
  loaded_ = true;
}

// A spend from full starts a new period at the network's now.
engine::Routine EnergyManager::RestartTimer() {
  loaded_ = false;
  const auto [ok, now] = co_await GetWorld().Get<services::VL_InternetTime>().GetCurrentTimeAsync();
  if (!ok) co_return;
  lastTime_ = now;
  currentTime_ = Clock(now);
  StoreLastTime();
  loaded_ = true;
}

void EnergyManager::RunTimerRoutine(engine::Routine routine) {
  // One timer query at a time: a newer one replaces what an older one would have set.
  StopRoutine(timerRoutine_);
  timerRoutine_ = StartRoutine(std::move(routine));
}

void EnergyManager::Update() {
  if (!loaded_ || !energy) return;
  if (Vorlund::VL_Currency::RoundHalfToEven(energy->Value()) >= static_cast<float>(maxEnergy)) return;
  currentTime_ += std::chrono::duration<double>(GetWorld().GetTime().deltaTime);
  const auto elapsed = std::chrono::floor<std::chrono::minutes>(currentTime_ - Clock(lastTime_));
  if (elapsed.count() < Delay()) return;
  // One unit a frame: after a long absence the missing units arrive on consecutive frames, and
  // what is left of a partial period is kept.
  energy->Earn(1);
  lastTime_ += std::chrono::minutes(Delay());
  StoreLastTime();
}

void EnergyManager::OnEnergySpent(const float&) {
  if (!energy) return;
  if (static_cast<float>(maxEnergy) != Vorlund::VL_Currency::RoundHalfToEven(energy->Value()) + 1) return;
  if (!GetObject().ActiveInHierarchy()) {
    loaded_ = false;  // asleep: it asks the network when its object is active again
    restartOnWake_ = true;
    return;
  }
  RunTimerRoutine(RestartTimer());
}

std::optional<double> EnergyManager::SecondsToNextUnit() const {
  if (!loaded_ || !energy || energy->IntValue() >= maxEnergy) return std::nullopt;
  const std::chrono::duration<double> left = std::chrono::minutes(Delay()) - (currentTime_ - Clock(lastTime_));
  return std::max(0.0, left.count());
}

void EnergyManager::StoreLastTime() { GetWorld().Store().SetString(key, VL_DateTime::Format(lastTime_)); }

}  // namespace game
