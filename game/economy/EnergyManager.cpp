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
  auto& store = GetWorld().Store();
  std::optional<std::chrono::sys_seconds> stored;
  if (store.HasKey(key)) {
    const std::string text = store.GetString(key);
    stored = VL_DateTime::Parse(text);
    if (!stored)
      GetWorld().GetLog().Error(std::string("EnergyManager: the stored ") + key + " '" + text +
                                "' is not a date-time (" + VL_DateTime::kFormat +
                                "); counting afresh from network time");
  }
  // Without a stored moment the clock starts anywhere: network time moves it into place later.
  lastTime_ = Clock(stored.value_or(std::chrono::sys_seconds{}));
  currentTime_ = lastTime_;
  fromStore_ = stored.has_value();
  lastSeen_ = GetWorld().GetTime().unscaledTime;
  counting_ = true;
  askRoutine_ = StartRoutine(AskNetworkTime());
}

// Deactivating the object stops a network query midway; coming back without network time asks again.
void EnergyManager::OnEnable() {
  if (!IsStarted() || networkTimed_ || askRoutine_.IsRunning()) return;
  askRoutine_ = StartRoutine(AskNetworkTime());
}

void EnergyManager::OnDestroy() {
  if (registered_ && energySpentEvent) energySpentEvent->Unregister<&EnergyManager::OnEnergySpent>(this);
  registered_ = false;
}

engine::Routine EnergyManager::AskNetworkTime() {
  float wait = kRetryFirstSeconds;
  for (;;) {
    const auto [ok, now] = co_await GetWorld().Get<services::VL_InternetTime>().GetCurrentTimeAsync();
    if (ok) {
      TakeNetworkTime(now);
      co_return;
    }
    co_await engine::WaitRealSeconds(wait);
    wait = std::min(wait * 2, kRetryMaxSeconds);
  }
}

void EnergyManager::TakeNetworkTime(std::chrono::sys_seconds now) {
  Update();  // the clock up to this frame first
  const Clock network(now);
  if (fromStore_ && !restartedUnanchored_ && !AtCap()) {
    // The stored moment is network time: the gap to the answer is the time the game was closed.
    currentTime_ = network;
    // Ahead of the answer: an earlier answer was ahead. Waiting for it pays back what it gave,
    // but a full refill's time at most, so one wrong answer cannot stall energy for long.
    lastTime_ = std::min(lastTime_, network + std::chrono::minutes(Delay()) * std::max(1, maxEnergy));
  } else {
    // A period counted only by running time (or standing still at the cap) moves into network
    // time as it is: nothing to credit.
    lastTime_ += network - currentTime_;
    currentTime_ = network;
  }
  networkTimed_ = true;
  StoreLastTime();
}

bool EnergyManager::AtCap() const {
  return !energy || Vorlund::VL_Currency::RoundHalfToEven(energy->Value()) >= static_cast<float>(maxEnergy);
}

void EnergyManager::Update() {
  if (!counting_) return;
  // Running time since the last update, also while the object was inactive.
  const double running = GetWorld().GetTime().unscaledTime;
  const std::chrono::duration<double> delta(std::max(0.0, running - lastSeen_));
  lastSeen_ = running;
  currentTime_ += delta;
  if (!energy) return;
  if (AtCap()) {
    // At the cap the partial period stands still.
    lastTime_ += delta;
    return;
  }
  if (currentTime_ - lastTime_ < std::chrono::minutes(Delay())) return;
  // One unit a frame: after a long absence the missing units arrive on consecutive frames, and
  // what is left of a partial period is kept.
  energy->Earn(1);
  lastTime_ += std::chrono::minutes(Delay());
  StoreLastTime();
}

void EnergyManager::OnEnergySpent(const float&) {
  if (!energy || !counting_) return;
  if (static_cast<float>(maxEnergy) != Vorlund::VL_Currency::RoundHalfToEven(energy->Value()) + 1) return;
  // A spend from full starts a new period now.
  Update();
  lastTime_ = currentTime_;
  if (!networkTimed_) {
    // Not network time yet: the stored moment would credit the time spent at the cap.
    restartedUnanchored_ = true;
    GetWorld().Store().DeleteKey(key);
    return;
  }
  StoreLastTime();
}

std::optional<double> EnergyManager::SecondsToNextUnit() const {
  if (!counting_ || AtCap()) return std::nullopt;
  const std::chrono::duration<double> left = std::chrono::minutes(Delay()) - (currentTime_ - lastTime_);
  return std::max(0.0, left.count());
}

void EnergyManager::StoreLastTime() {
  if (PeriodAnchored()) GetWorld().Store().SetString(key, VL_DateTime::Format(LastTime()));
}

}  // namespace game
