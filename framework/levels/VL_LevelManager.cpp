#include "framework/levels/VL_LevelManager.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "framework/utility/VL_Utility.h"

namespace Vorlund {
using engine::RaiseIfSet;

void VL_LevelManager::Reflect(engine::ClassBuilder<VL_LevelManager>& c) {
  c.Field("settings", &VL_LevelManager::settings)
      .Field("currentLevelIndex", &VL_LevelManager::currentLevelIndex)
      .Field("beforeUnloadingLevelEvent", &VL_LevelManager::beforeUnloadingLevelEvent)
      .Field("beforeLoadingLevelEvent", &VL_LevelManager::beforeLoadingLevelEvent)
      .Field("afterLoadingLevelEvent", &VL_LevelManager::afterLoadingLevelEvent)
      .Field("onLevelStartEvent", &VL_LevelManager::onLevelStartEvent)
      .Field("onLevelEndEvent", &VL_LevelManager::onLevelEndEvent)
      .Field("fadeDuration", &VL_LevelManager::fadeDuration)
      .Field("requestFadeOutEvent", &VL_LevelManager::requestFadeOutEvent)
      .Field("requestFadeInEvent", &VL_LevelManager::requestFadeInEvent)
      .Field("requestLevel", &VL_LevelManager::requestLevel)
      .Field("currentLevel", &VL_LevelManager::currentLevel)
      .Method("LoadLevel", &VL_LevelManager::LoadLevel)
      .Method("LoadNextLevel", &VL_LevelManager::LoadNextLevel)
      .Method("LoadCurrentLevel", &VL_LevelManager::LoadCurrentLevel)
      .Method("LoadPreviousLevel", &VL_LevelManager::LoadPreviousLevel)
      .Method("LoadRequestedLevel", &VL_LevelManager::LoadRequestedLevel)
      .Method("UnlockNextLevel", &VL_LevelManager::UnlockNextLevel)
      .Method("SelectLevel", &VL_LevelManager::SelectLevel)
      .Method("ChangeLevelSettings", &VL_LevelManager::ChangeLevelSettings);
}

void VL_LevelManager::Awake() {
  // Unwired required fields leave the level cycle half-working; say which ones.
  std::string missing;
  auto need = [&](const void* field, const char* name) {
    if (!field) missing += std::string(missing.empty() ? "" : ", ") + name;
  };
  need(settings, "settings");
  need(currentLevelIndex, "currentLevelIndex");
  need(beforeUnloadingLevelEvent, "beforeUnloadingLevelEvent");
  need(beforeLoadingLevelEvent, "beforeLoadingLevelEvent");
  need(afterLoadingLevelEvent, "afterLoadingLevelEvent");
  need(onLevelStartEvent, "onLevelStartEvent");
  need(onLevelEndEvent, "onLevelEndEvent");
  if (!missing.empty())
    VL_Utility::Log(GetWorld(), "LevelManager '" + Name() + "' - not wired: " + missing, glm::vec4(1),
                    VL_Utility::LogType::Error);
}

void VL_LevelManager::OnDestroy() { GetWorld().Store().Save(); }

int VL_LevelManager::CurrentLevelIndex() const {
  return currentLevelIndex ? currentLevelIndex->Value() : fallbackIndex_;
}

void VL_LevelManager::SetCurrentLevelIndex(int index) {
  fallbackIndex_ = index;
  if (currentLevelIndex) currentLevelIndex->SetValue(index);
}

void VL_LevelManager::Initialize() {
  engine::KeyValueStore& store = GetWorld().Store();
  const int fresh = settings && settings->startWithTutorialLevel ? 0 : 1;
  int index = fresh;
  if (store.HasKey(currentLevelKey)) {
    // A stored number that is not a level number (negative, or not an integer) starts afresh.
    index = store.GetInt(currentLevelKey, -1);
    if (index < 0) {
      VL_Utility::Log(GetWorld(), "LevelManager - stored level number is invalid; starting at level " +
                                      std::to_string(fresh), glm::vec4(1), VL_Utility::LogType::Warning);
      index = fresh;
      store.SetInt(currentLevelKey, index);
    }
  } else {
    store.SetInt(currentLevelKey, index);
  }
  SetCurrentLevelIndex(index);
  StartRoutine(LevelLoadSequence(index));
}

void VL_LevelManager::LoadLevel(int index) {
  if (state_ == State::Loading) return;
  if (replaying_) {
    if (index == CurrentLevelIndex()) {
      StartRoutine(LevelLoadSequence(index));
      return;
    }
    // Leaving a replay goes back to where the player's progress stands.
    replaying_ = false;
    index = StoredLevelIndex();
  }
  GetWorld().Store().SetInt(currentLevelKey, index);
  StartRoutine(LevelLoadSequence(index));
}

int VL_LevelManager::StoredLevelIndex() const {
  const int stored = GetWorld().Store().GetInt(currentLevelKey, CurrentLevelIndex());
  return stored < 0 ? CurrentLevelIndex() : stored;
}

void VL_LevelManager::SelectLevel(int index) {
  if (state_ == State::Loading || index < 0) return;
  replaying_ = index < StoredLevelIndex();
  SetCurrentLevelIndex(index);
}

// Saved at once: a player who won and leaves before the next level loads (a closed browser tab,
// an app killed in the background) keeps the win. A replayed win leaves the progress as it was.
void VL_LevelManager::UnlockNextLevel() {
  if (replaying_) return;
  GetWorld().Store().SetInt(currentLevelKey, CurrentLevelIndex() + 1);
  GetWorld().Store().Save();
}

engine::Routine VL_LevelManager::LevelLoadSequence(int index) {
  engine::World& world = GetWorld();
  state_ = State::Loading;
  // A load stopped half-way (its object deactivated) must not block every later load.
  struct EndLoading {
    State& state;
    bool armed = true;
    ~EndLoading() {
      if (armed) state = State::Idle;
    }
  } endLoading{state_};
  const float fade = fadeDuration.Value();

  if (currentLevel) {
    RaiseIfSet(onLevelEndEvent);
    if (requestFadeOutEvent) requestFadeOutEvent->Raise(fade);
    co_await engine::WaitSeconds(fade);
    RaiseIfSet(beforeUnloadingLevelEvent);
    if (engine::Object* old = currentLevel.Get()) world.Destroy(old);
  }

  SetCurrentLevelIndex(index);
  RaiseIfSet(beforeLoadingLevelEvent);
  engine::Template* level = settings ? settings->GetLevel(index) : nullptr;
  // The old level stays alive until the end of the frame; it no longer counts as current.
  currentLevel = level ? world.Instantiate(*level) : nullptr;

  co_await engine::NextFrame();
  RaiseIfSet(afterLoadingLevelEvent);
  if (requestFadeInEvent) requestFadeInEvent->Raise(fade);
  co_await engine::WaitSeconds(fade);

  // Handlers of the start channel may begin the next load at once.
  endLoading.armed = false;
  state_ = State::Idle;
  RaiseIfSet(onLevelStartEvent);
}

}  // namespace Vorlund
