#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "framework/levels/VL_GameState.h"
#include "framework/levels/VL_LevelManager.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Owns the game's top-level state and moves it between Loading, Idle, Playing, Paused and
// GameOver on the requests other components raise; after each transition it raises the matching
// notification channels. A game-specific subclass adds to a transition through the On* hooks.
class VL_GameManager : public engine::Component {
 public:
  bool showLogs = true;  // a log line on each transition
  engine::Variable<VL_GameState>* gameState = nullptr;
  bool autoStartGame = true;   // start the game as soon as the component starts
  bool skipIdleState = false;  // go straight from Idle to Playing
  engine::Handle<VL_LevelManager> levelManager;

  // Requests, heard while enabled.
  engine::VoidEventChannel* requestGameStartEvent = nullptr;
  engine::VoidEventChannel* requestGameplayStartEvent = nullptr;
  engine::VoidEventChannel* requestLevelWinEvent = nullptr;
  engine::VoidEventChannel* requestLevelLoseEvent = nullptr;
  engine::VoidEventChannel* requestRestartLevelEvent = nullptr;
  engine::VoidEventChannel* requestNextLevelEvent = nullptr;
  engine::EventChannel<bool>* requestPauseEvent = nullptr;  // true: pause, false: resume
  engine::VoidEventChannel* onLevelChangeEndEvent = nullptr;  // the level manager's onLevelStartEvent

  // Notifications; all but onGameStartEvent are optional.
  engine::VoidEventChannel* onGameStartEvent = nullptr;
  engine::VoidEventChannel* onGameplayStartEvent = nullptr;
  engine::VoidEventChannel* onGameplayEndEvent = nullptr;  // win, loss, or leaving a level in play
  engine::EventChannel<bool>* onGamePauseEvent = nullptr;
  engine::VoidEventChannel* onLevelWinEvent = nullptr;
  engine::VoidEventChannel* onLevelLoseEvent = nullptr;
  engine::VoidEventChannel* onLevelRestartEvent = nullptr;
  engine::VoidEventChannel* onLoadNextLevelEvent = nullptr;

  // Loading when no state variable is wired.
  VL_GameState GameState() const { return gameState ? gameState->Value() : VL_GameState::Loading; }
  bool IsLoading() const { return GameState() == VL_GameState::Loading; }
  bool GameStarted() const { return gameStarted_; }

  // Starts the run: the level manager loads the stored level. Only the first call of a run
  // does anything; a second start would run a second load beside the first.
  void StartGame();
  void StartGameplay();
  void LevelWin();
  void LevelLose();
  void NextLevel();
  void RestartLevel();
  void Pause(bool pause);
  // A level load has finished.
  void Idle();

  static void Reflect(engine::ClassBuilder<VL_GameManager>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  // Empty here; called inside the transitions for a game-specific subclass.
  virtual void OnStartGameplay() {}
  virtual void OnLevelWin() {}
  virtual void OnLevelLose() {}
  virtual void OnRestartLevel() {}
  virtual void OnLoadNextLevel() {}
  virtual void OnPause(bool /*pause*/) {}

 private:
  void SetState(VL_GameState state);
  void Log(const std::string& message);
  // The common part of NextLevel and RestartLevel; false when the request is refused.
  bool EnterLoading(const char* reason);

  // The channels the handlers were registered on, so that exactly those are left on disable.
  struct Registered {
    engine::VoidEventChannel* gameStart = nullptr;
    engine::VoidEventChannel* gameplayStart = nullptr;
    engine::VoidEventChannel* levelWin = nullptr;
    engine::VoidEventChannel* levelLose = nullptr;
    engine::VoidEventChannel* restartLevel = nullptr;
    engine::VoidEventChannel* nextLevel = nullptr;
    engine::EventChannel<bool>* pause = nullptr;
    engine::VoidEventChannel* levelChangeEnd = nullptr;
  } registered_;
  bool gameStarted_ = false;
  // A pause asked before the first move stops time too, and resuming goes back to waiting.
  bool pausedFromIdle_ = false;
};

}  // namespace Vorlund
