#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

class ArmyManager;
class Faction;
class ObstacleManager;

// The turns of a loaded level. A cycle gives each army of the turn order its turn, with a short
// pause after each, and then the obstacles theirs; cycles repeat until a soldier's death decides
// the level. The loop does not end the level itself: it raises a win or lose request.
class CoreLoopManager : public engine::Component {
 public:
  int targetMoves = 5;  // player moves that still earn three stars
  std::vector<engine::Handle<ArmyManager>> turnOrder;
  engine::Handle<ObstacleManager> obstacleTurn;
  engine::VoidEventChannel* winEventRequest = nullptr;
  engine::VoidEventChannel* loseEventRequest = nullptr;
  engine::EventChannel<Faction*>* onTurnChangeEvent = nullptr;
  engine::Variable<int>* starsEarned = nullptr;  // set on a win; may be missing
  engine::Variable<int>* playerMoves = nullptr;
  Vorlund::VL_FloatReference levelFadeDuration;
  Vorlund::VL_FloatReference waitBeforeStart;
  Vorlund::VL_FloatReference turnDelay{0.05f};
  int currentTurn = 0;
  bool playing = false;

  static void Reflect(engine::ClassBuilder<CoreLoopManager>& c);

  bool CanStart() const { return canStart_; }
  void SetCanStart(bool value) { canStart_ = value; }
  int CurrentTurn() const { return currentTurn; }
  bool Playing() const { return playing; }

  // Starts the game routine unless it is already playing.
  void StartGame();
  // A copy of a level (game::CopyLevel) goes on from the turn of turnOrder[army], which its
  // original was waiting in: that turn starts again at once, announced already.
  void ResumeTurn(size_t army);
  // Stops the game routine and the army or obstacle turn it waits for.
  void StopPlaying();
  // Decides win or loss after a soldier's death; soldier is the dead soldier's object.
  void CheckWinLoseCondition(engine::Handle<engine::Object> soldier);

  // Stars for a number of moves: 3 up to targetMoves, one fewer per extra move, at least 1.
  static int StarsFor(int targetMoves, int playerMoves);

 protected:
  void CopyRunningState(const engine::Component& original, const engine::CloneContext& context) override;

 private:
  // resumeAt: the army whose turn the first cycle starts with (ResumeTurn); past the end, a
  // new game from its opening wait.
  engine::Routine GameRoutine(size_t resumeAt = SIZE_MAX);

  bool canStart_ = true;
};

}  // namespace game
