/*
 * Drives a game run as a state machine whose current state lives in the wired gameState variable.
 * Requests arrive through channels registered in OnEnable; handlers such as StartGameplay check
 * the state, set the new one, log, call the subclass hook and then raise their channel. StartGame
 * hands over to the level manager, and the end of its load comes back as Idle. After play,
 * NextLevel and RestartLevel go through EnterLoading to the next load. Pause stops the time scale,
 * while Idle and EnterLoading set it back to 1.
 */
#include "framework/levels/VL_GameManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "framework/utility/VL_Utility.h"

namespace Vorlund {
using engine::RaiseIfSet;

void VL_GameManager::Reflect(engine::ClassBuilder<VL_GameManager>& c) {
  c.Field("showLogs", &VL_GameManager::showLogs)
      .Field("gameState", &VL_GameManager::gameState)
      .Field("autoStartGame", &VL_GameManager::autoStartGame)
      .Field("skipIdleState", &VL_GameManager::skipIdleState)
      .Field("levelManager", &VL_GameManager::levelManager)
      .Field("requestGameStartEvent", &VL_GameManager::requestGameStartEvent)
      .Field("requestGameplayStartEvent", &VL_GameManager::requestGameplayStartEvent)
      .Field("requestLevelWinEvent", &VL_GameManager::requestLevelWinEvent)
      .Field("requestLevelLoseEvent", &VL_GameManager::requestLevelLoseEvent)
      .Field("requestRestartLevelEvent", &VL_GameManager::requestRestartLevelEvent)
      .Field("requestNextLevelEvent", &VL_GameManager::requestNextLevelEvent)
      .Field("requestPauseEvent", &VL_GameManager::requestPauseEvent)
      .Field("onLevelChangeEndEvent", &VL_GameManager::onLevelChangeEndEvent)
      .Field("onGameStartEvent", &VL_GameManager::onGameStartEvent)
      .Field("onGameplayStartEvent", &VL_GameManager::onGameplayStartEvent)
      .Field("onGameplayEndEvent", &VL_GameManager::onGameplayEndEvent)
      .Field("onGamePauseEvent", &VL_GameManager::onGamePauseEvent)
      .Field("onLevelWinEvent", &VL_GameManager::onLevelWinEvent)
      .Field("onLevelLoseEvent", &VL_GameManager::onLevelLoseEvent)
      .Field("onLevelRestartEvent", &VL_GameManager::onLevelRestartEvent)
      .Field("onLoadNextLevelEvent", &VL_GameManager::onLoadNextLevelEvent)
      .Method("StartGame", &VL_GameManager::StartGame)
      .Method("StartGameplay", &VL_GameManager::StartGameplay)
      .Method("LevelWin", &VL_GameManager::LevelWin)
      .Method("LevelLose", &VL_GameManager::LevelLose)
      .Method("NextLevel", &VL_GameManager::NextLevel)
      .Method("RestartLevel", &VL_GameManager::RestartLevel)
      .Method("Pause", &VL_GameManager::Pause);
}

// --- lifecycle ------------------------------------------------------------------------------

void VL_GameManager::Awake() {
  engine::World& world = GetWorld();
  world.GetInput().SetMultiTouchEnabled(false);
  world.GetTime().vSyncCount = 0;
  world.GetTime().targetFrameRate = 60;

  // Unwired required fields leave the game half-working; say which ones.
  std::string missing;
  // Collects names into one list: with gameState and levelManager both unset, missing becomes
  // "gameState, levelManager".
  auto need = [&](const void* field, const char* name) {
    if (!field) missing += std::string(missing.empty() ? "" : ", ") + name;
  };
  need(gameState, "gameState");
  need(levelManager.Get(), "levelManager");
  need(requestGameStartEvent, "requestGameStartEvent");
  need(requestGameplayStartEvent, "requestGameplayStartEvent");
  need(requestLevelWinEvent, "requestLevelWinEvent");
  need(requestLevelLoseEvent, "requestLevelLoseEvent");
  need(requestRestartLevelEvent, "requestRestartLevelEvent");
  need(requestNextLevelEvent, "requestNextLevelEvent");
  need(requestPauseEvent, "requestPauseEvent");
  need(onLevelChangeEndEvent, "onLevelChangeEndEvent");
  need(onGameStartEvent, "onGameStartEvent");
  // Calls VL_Utility::Log directly, so the report does not depend on showLogs. Startup goes on
  // afterwards, and the later uses of these fields check for null themselves.
  if (!missing.empty())
    VL_Utility::Log(world, "GameManager '" + Name() + "' - not wired: " + missing, glm::vec4(1),
                    VL_Utility::LogType::Error);
}

void VL_GameManager::OnEnable() {
  // Every enable begins in Loading, in which play, win, lose, restart, next level and pause
  // requests return without effect until Idle runs.
  SetState(VL_GameState::Loading);
  // Filled by position, so the order must follow the members of Registered. Seven of the eight
  // share one pointer type, and swapping two of those would still compile but connect requests to
  // the wrong handlers.
  registered_ = {requestGameStartEvent, requestGameplayStartEvent, requestLevelWinEvent, requestLevelLoseEvent,
                 requestRestartLevelEvent, requestNextLevelEvent, requestPauseEvent, onLevelChangeEndEvent};
  if (auto* c = registered_.gameStart) c->Register<&VL_GameManager::StartGame>(this);
  if (auto* c = registered_.gameplayStart) c->Register<&VL_GameManager::StartGameplay>(this);
  if (auto* c = registered_.levelWin) c->Register<&VL_GameManager::LevelWin>(this);
  if (auto* c = registered_.levelLose) c->Register<&VL_GameManager::LevelLose>(this);
  if (auto* c = registered_.restartLevel) c->Register<&VL_GameManager::RestartLevel>(this);
  if (auto* c = registered_.nextLevel) c->Register<&VL_GameManager::NextLevel>(this);
  if (auto* c = registered_.pause) c->Register<&VL_GameManager::Pause>(this);
  if (auto* c = registered_.levelChangeEnd) c->Register<&VL_GameManager::Idle>(this);
}

void VL_GameManager::OnDisable() {
  if (auto* c = registered_.gameStart) c->Unregister<&VL_GameManager::StartGame>(this);
  if (auto* c = registered_.gameplayStart) c->Unregister<&VL_GameManager::StartGameplay>(this);
  if (auto* c = registered_.levelWin) c->Unregister<&VL_GameManager::LevelWin>(this);
  if (auto* c = registered_.levelLose) c->Unregister<&VL_GameManager::LevelLose>(this);
  if (auto* c = registered_.restartLevel) c->Unregister<&VL_GameManager::RestartLevel>(this);
  if (auto* c = registered_.nextLevel) c->Unregister<&VL_GameManager::NextLevel>(this);
  if (auto* c = registered_.pause) c->Unregister<&VL_GameManager::Pause>(this);
  if (auto* c = registered_.levelChangeEnd) c->Unregister<&VL_GameManager::Idle>(this);
  registered_ = {};
}

void VL_GameManager::Start() {
  if (autoStartGame) StartGame();
}

// The flag is ignored, so the store is saved on leaving the application and on coming back.
void VL_GameManager::OnApplicationPause(bool /*paused*/) { GetWorld().Store().Save(); }

// --- transitions ----------------------------------------------------------------------------

void VL_GameManager::SetState(VL_GameState state) {
  // With no variable wired the change is dropped and GameState() goes on answering Loading, so the
  // state checks refuse everything but the game start.
  if (gameState) gameState->SetValue(state);
}

void VL_GameManager::Log(const std::string& message) {
  if (showLogs) VL_Utility::Log(GetWorld(), message);
}

void VL_GameManager::StartGame() {
  if (gameStarted_) return;
  // Set before Initialize, so a start request raised from inside the load returns at the check
  // above.
  gameStarted_ = true;
  // The load runs at once up to its first wait, so the level exists before the channel is raised.
  if (auto* manager = levelManager.Get()) manager->Initialize();
  RaiseIfSet(onGameStartEvent);
}

// Has no state check: whatever the state was, a finished load sets time running and leads to Idle.
void VL_GameManager::Idle() {
  GetWorld().GetTime().timeScale = 1;
  // Needed even when Idle is skipped, because StartGameplay returns unless the state is Idle.
  SetState(VL_GameState::Idle);
  if (skipIdleState) {
    StartGameplay();
    return;
  }
  Log("GameManager - Entered Idle State");
}

void VL_GameManager::StartGameplay() {
  // A game paused from Idle is in Paused, so a start request is refused until it is resumed.
  if (GameState() != VL_GameState::Idle) return;
  // Idle does not clear this flag. If it stayed set, resuming from a pause during play would lead
  // back to Idle.
  pausedFromIdle_ = false;
  SetState(VL_GameState::Playing);
  Log("GameManager - Entered Playing State");
  OnStartGameplay();
  RaiseIfSet(onGameplayStartEvent);
}

void VL_GameManager::LevelWin() {
  const VL_GameState state = GameState();
  // Idle and Paused are accepted as well as Playing. The first result of a level counts: after a
  // loss the state is GameOver, so a later win neither unlocks a level nor raises a channel.
  if (state == VL_GameState::Loading || state == VL_GameState::GameOver) return;
  // Stored before anything else, so a player who quits on the win screen resumes at the next level.
  if (auto* manager = levelManager.Get()) manager->UnlockNextLevel();
  SetState(VL_GameState::GameOver);
  Log("GameManager - Entered GameOver State (Win)");
  OnLevelWin();
  RaiseIfSet(onGameplayEndEvent);
  RaiseIfSet(onLevelWinEvent);
}

// Mirrors LevelWin with the same refusals, but unlocks nothing, so the stored progress stays as it
// was.
void VL_GameManager::LevelLose() {
  const VL_GameState state = GameState();
  if (state == VL_GameState::Loading || state == VL_GameState::GameOver) return;
  SetState(VL_GameState::GameOver);
  Log("GameManager - Entered GameOver State (Lose)");
  OnLevelLose();
  RaiseIfSet(onGameplayEndEvent);
  RaiseIfSet(onLevelLoseEvent);
}

// Refusing while Loading means a doubled request starts one load, not two. Coming from GameOver
// raises no gameplay end, since LevelWin or LevelLose has already done so. Loading is set before
// returning, so the caller's hook and listeners already see it.
bool VL_GameManager::EnterLoading(const char* reason) {
  const VL_GameState state = GameState();
  if (state == VL_GameState::Loading) return false;
  // A level left in mid-play ends its gameplay.
  if (state == VL_GameState::Playing || state == VL_GameState::Paused) RaiseIfSet(onGameplayEndEvent);
  // The load waits in game time, which stands still while paused (also after a win or loss
  // that came in while paused).
  GetWorld().GetTime().timeScale = 1;
  pausedFromIdle_ = false;
  SetState(VL_GameState::Loading);
  Log(std::string("GameManager - Entered Loading State (") + reason + ")");
  return true;
}

void VL_GameManager::NextLevel() {
  if (!EnterLoading("NextLevel")) return;
  OnLoadNextLevel();
  RaiseIfSet(onLoadNextLevelEvent);
  // Asked for last, so the hook and the channel's listeners have run before the level manager
  // begins to replace the level.
  if (auto* manager = levelManager.Get()) manager->LoadNextLevel();
}

void VL_GameManager::RestartLevel() {
  if (!EnterLoading("Restart")) return;
  OnRestartLevel();
  RaiseIfSet(onLevelRestartEvent);
  if (auto* manager = levelManager.Get()) manager->LoadCurrentLevel();
}

// From Idle, Pause(true) sets pausedFromIdle_, time scale 0 and Paused; Pause(false) then picks
// Idle and time scale 1. From Playing the flag stays false, so the same pair ends in Playing.
void VL_GameManager::Pause(bool pause) {
  const VL_GameState state = GameState();
  if (state != VL_GameState::Playing && state != VL_GameState::Paused && state != VL_GameState::Idle) return;
  if (state == VL_GameState::Idle) {
    // Without this return, a resume that no pause came before would find the flag false, pick
    // Playing and begin play without StartGameplay.
    if (!pause) return;
    pausedFromIdle_ = true;
  } else if (state == VL_GameState::Playing && !pause) {
    return;
  }
  const VL_GameState target =
      pause ? VL_GameState::Paused : (pausedFromIdle_ ? VL_GameState::Idle : VL_GameState::Playing);
  // Catches a repeated pause: Pause(true) while Paused raises no second notification.
  if (state == target) return;
  // Cleared only after target has been worked out from it.
  if (!pause) pausedFromIdle_ = false;
  GetWorld().GetTime().timeScale = pause ? 0.0f : 1.0f;
  SetState(target);
  Log(std::string("GameManager - Entered ") +
      (pause ? "Paused" : target == VL_GameState::Idle ? "Idle" : "Playing") + " State");
  OnPause(pause);
  if (onGamePauseEvent) onGamePauseEvent->Raise(pause);
}

}  // namespace Vorlund
