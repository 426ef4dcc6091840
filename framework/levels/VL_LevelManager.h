#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "framework/events/VL_ValueReference.h"
#include "framework/levels/VL_LevelsSettings.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Turns a level number into its template, instantiates it and replaces the previous level,
// framing the change with fades and channels. Keeps the player's level number in the store.
class VL_LevelManager : public engine::Component {
 public:
  enum class State { Idle = 0, Loading = 1 };

  // The store key of the current level number.
  static constexpr const char* currentLevelKey = "vl_current_level";

  VL_LevelsSettings* settings = nullptr;
  engine::Variable<int>* currentLevelIndex = nullptr;  // the level number being played
  engine::VoidEventChannel* beforeUnloadingLevelEvent = nullptr;
  engine::VoidEventChannel* beforeLoadingLevelEvent = nullptr;
  engine::VoidEventChannel* afterLoadingLevelEvent = nullptr;  // one frame after the instantiation
  engine::VoidEventChannel* onLevelStartEvent = nullptr;       // the load is complete
  engine::VoidEventChannel* onLevelEndEvent = nullptr;         // a loaded level is about to be replaced
  VL_FloatReference fadeDuration;  // seconds of game time of each fade and each wait of a load
  engine::EventChannel<float>* requestFadeOutEvent = nullptr;  // optional; payload: the duration
  engine::EventChannel<float>* requestFadeInEvent = nullptr;   // optional; payload: the duration
  int requestLevel = 0;  // for LoadRequestedLevel()
  engine::Handle<engine::Object> currentLevel;

  State GetState() const { return state_; }
  bool IsLoading() const { return state_ == State::Loading; }
  // The level number being played (the variable's value when it is wired).
  int CurrentLevelIndex() const;

  // Start of a run: reads the stored level number (or starts a new player) and loads it.
  void Initialize();
  // Loads a level number; ignored while a load runs.
  void LoadLevel(int index);
  void LoadNextLevel() { LoadLevel(CurrentLevelIndex() + 1); }
  void LoadCurrentLevel() { LoadLevel(CurrentLevelIndex()); }
  void LoadPreviousLevel() { LoadLevel(CurrentLevelIndex() - 1); }
  void LoadRequestedLevel() { LoadLevel(requestLevel); }
  // Stores the next level number as the current one, without loading or changing the variable.
  void UnlockNextLevel();
  // Makes a level the current one for the next load of the current level (a restart). A level
  // before the stored number is a replay: the stored number stays as it is, restarts replay it
  // and the level after it is the stored one. Ignored while a load runs.
  void SelectLevel(int index);
  bool Replaying() const { return replaying_; }
  // The player's level number as stored (the one a replay returns to).
  int StoredLevelIndex() const;
  void ChangeLevelSettings(VL_LevelsSettings* newSettings) { settings = newSettings; }

  static void Reflect(engine::ClassBuilder<VL_LevelManager>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine LevelLoadSequence(int index);
  void SetCurrentLevelIndex(int index);

  State state_ = State::Idle;
  int fallbackIndex_ = 0;  // the level number when no variable is wired
  bool replaying_ = false;
};

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::VL_LevelManager::State, "Idle", "Loading");
