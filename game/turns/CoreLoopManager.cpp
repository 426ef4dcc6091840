/*
 * The game routine plays the armies' turns in list order, then the obstacles', and counts cycles
 * in currentTurn. It runs while playing is set. Each reported death is judged from the factions'
 * active pieces; a decision stops the routines first and then raises the win or lose request. A
 * copied level takes over the counters and enters the routine again through ResumeTurn.
 */
#include "game/turns/CoreLoopManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Faction.h"
#include "game/pieces/SoldierPiece.h"
#include "game/turns/ArmyManager.h"
#include "game/turns/ObstacleManager.h"
#include "engine/reflect/LoadContext.h"

namespace game {
namespace {

bool HasGeneral(const Faction& faction) {
  for (auto& soldier : faction.ActivePieces())
    if (soldier && soldier->IsGeneral()) return true;
  return false;
}

// Handles whose soldier no longer exists are not counted, and a missing faction counts as empty,
// which puts its army out of the game.
size_t ActiveCount(const Faction* faction) {
  if (!faction) return 0;
  size_t n = 0;
  for (auto& handle : faction->ActivePieces())
    if (handle) ++n;
  return n;
}

}  // namespace

void CoreLoopManager::Reflect(engine::ClassBuilder<CoreLoopManager>& c) {
  c.Field("targetMoves", &CoreLoopManager::targetMoves)
      .Field("turnOrder", &CoreLoopManager::turnOrder)
      .Field("obstacleTurn", &CoreLoopManager::obstacleTurn)
      .Field("winEventRequest", &CoreLoopManager::winEventRequest)
      .Field("loseEventRequest", &CoreLoopManager::loseEventRequest)
      .Field("onTurnChangeEvent", &CoreLoopManager::onTurnChangeEvent)
      .Field("starsEarned", &CoreLoopManager::starsEarned)
      .Field("playerMoves", &CoreLoopManager::playerMoves)
      .Field("levelFadeDuration", &CoreLoopManager::levelFadeDuration)
      .Field("waitBeforeStart", &CoreLoopManager::waitBeforeStart)
      .Field("turnDelay", &CoreLoopManager::turnDelay)
      .Method("StartGame", &CoreLoopManager::StartGame)
      .Method("StopPlaying", &CoreLoopManager::StopPlaying)
      .Method("CheckWinLoseCondition", &CoreLoopManager::CheckWinLoseCondition)
      .Method("SetCanStart", &CoreLoopManager::SetCanStart);
}

// Wide arithmetic: authored targets near the int limits must not overflow.
int CoreLoopManager::StarsFor(int target, int moves) {
  // With a target of 5, 5 moves give 3 stars, 6 give 2 and 7 give 1; 9 moves come to -1 and are
  // raised to 1, while 2 moves come to 6 and are cut to 3.
  return static_cast<int>(std::clamp<int64_t>(int64_t{target} - moves + 3, 1, 3));
}

void CoreLoopManager::StartGame() {
  if (playing) return;
  playing = true;
  StartRoutine(GameRoutine());
}

void CoreLoopManager::StopPlaying() {
  playing = false;
  StopAllRoutines();
}

// Unlike StartGame, this does not return when playing is already true, as it can be in a copy. Old
// routines are stopped first so that two loops never run side by side.
void CoreLoopManager::ResumeTurn(size_t army) {
  StopAllRoutines();
  playing = true;
  StartRoutine(GameRoutine(army));
}

engine::Routine CoreLoopManager::GameRoutine(size_t resumeAt) {
  // The default SIZE_MAX lies past any turn order, so a plain start takes the opening wait.
  const bool resuming = resumeAt < turnOrder.size();
  if (!resuming) {
    co_await engine::WaitSeconds(waitBeforeStart.Value() - levelFadeDuration.Value());
    engine::WaitUntil ready([this] { return canStart_; }, "CanStart");
    co_await ready;
  }
  const float delay = turnDelay.Value();
  size_t first = resuming ? resumeAt : 0;
  bool announced = resuming;  // a resumed turn was announced in the original
  while (playing) {
    bool waited = false;
    for (size_t i = first; i < turnOrder.size() && playing; ++i) {
      ArmyManager* army = turnOrder[i].Get();
      if (!army) continue;
      if (onTurnChangeEvent && !announced) onTurnChangeEvent->Raise(army->faction);
      announced = false;
      if (!playing) break;  // a handler of the turn change stopped the loop
      // The turn runs as a routine of this component, not inside the army, so StopAllRoutines here
      // ends it along with the loop.
      engine::RoutineHandle turn = StartRoutine(army->DoTurn(currentTurn));
      co_await turn;
      co_await engine::WaitSeconds(delay);
      waited = true;
    }
    // Only the first cycle after a resume starts partway through the list; later ones begin with
    // the first army.
    first = 0;
    if (playing)
      if (ObstacleManager* obstacles = obstacleTurn.Get()) {
        engine::RoutineHandle turn = StartRoutine(obstacles->DoTurn(currentTurn));
        co_await turn;
      }
    // Raised after the obstacles, so armies and obstacles of one cycle are given the same number.
    ++currentTurn;
    // A level without armies still gives the frame back between its cycles.
    if (!waited) co_await engine::NextFrame();
  }
}

void CoreLoopManager::CheckWinLoseCondition(engine::Handle<engine::Object> soldier) {
  // Once a result is decided playing is false, so further deaths cannot raise a second request.
  if (!playing) return;
  const Faction* lostFaction = nullptr;
  bool generalLost = false;
  if (engine::Object* object = soldier.Get())
    if (auto* piece = object->GetComponent<SoldierPiece>(); piece && piece->IsGeneral()) {
      // Set only when the dead soldier was a general; any other death leaves the decision to the
      // piece counts alone.
      lostFaction = piece->Faction();
      // The dead soldier has already left its faction's active pieces.
      generalLost = lostFaction && !HasGeneral(*lostFaction);
    }

  int alive = 0;
  bool playerOut = false;
  for (auto& handle : turnOrder) {
    const ArmyManager* army = handle.Get();
    if (!army) continue;
    const Faction* faction = army->faction;
    // An army is out when it has no active soldiers, or when this death took its faction's last
    // general even though others still stand.
    const bool inGame = ActiveCount(faction) > 0 && !(faction == lostFaction && generalLost);
    if (inGame)
      ++alive;
    else if (faction && faction->IsPlayer())
      playerOut = true;
  }

  // Tested before the win, so if both sides fall together the player loses. With three armies,
  // losing one enemy leaves alive at 2 and play goes on.
  if (playerOut) {
    StopPlaying();
    if (loseEventRequest) loseEventRequest->Raise();
    for (auto& handle : turnOrder)
      if (ArmyManager* army = handle.Get(); army && !(army->faction && army->faction->IsPlayer())) army->WinDelayed(0.5f);
  } else if (alive == 1) {
    // The stars are stored before the win request, so its listeners already read the new value.
    if (starsEarned) starsEarned->SetValue(StarsFor(targetMoves, playerMoves ? playerMoves->Value() : 0));
    StopPlaying();
    if (winEventRequest) winEventRequest->Raise();
    for (auto& handle : turnOrder)
      if (ArmyManager* army = handle.Get(); army && army->faction && army->faction->IsPlayer()) army->WinDelayed(0.5f);
  }
}

// Carries over values only and starts no routine; ResumeTurn has to be called for the copy to play
// on.
void CoreLoopManager::CopyRunningState(const engine::Component& original, const engine::CloneContext& context) {
  engine::Component::CopyRunningState(original, context);
  const auto& from = static_cast<const CoreLoopManager&>(original);
  currentTurn = from.currentTurn;
  playing = from.playing;
  canStart_ = from.canStart_;
}

}  // namespace game
