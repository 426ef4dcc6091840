/*
 * Turns a swipe on the ground plane into one move for the whole army. Awake installs ReadInput as
 * the default reader, and DoTurn asks the current reader once per frame until it gives a move. The
 * move is then counted and announced before the soldiers rotate, walk and shoot in three awaited
 * phases. The drag state lasts between frames, since a swipe begins in one call of ReadInput and
 * ends in a later one.
 */
#include "game/turns/PlayerArmy.h"

#include <optional>

#include "engine/core/FindInScenes.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "framework/utility/VL_InputHelper.h"
#include "game/pieces/SoldierPiece.h"
#include "game/economy/EnergyLevelStarter.h"
#include "game/turns/InputReadingObject.h"
#include "game/turns/SlowMotionCamera.h"

namespace game {

void PlayerArmy::Reflect(engine::ClassBuilder<PlayerArmy>& c) {
  c.Field("playerMoves", &PlayerArmy::playerMoves)
      .Field("gameStarter", &PlayerArmy::gameStarter)
      .Field("startGameplayRequest", &PlayerArmy::startGameplayRequest)
      .Field("onPlayerMove", &PlayerArmy::onPlayerMove)
      .Field("inputReading", &PlayerArmy::inputReading);
}

void PlayerArmy::Awake() {
  if (inputReading) {
    // The reader asset outlives the level: once this army is gone its reader gives no moves.
    engine::Handle<PlayerArmy> self(this);
    inputReading->defaultValue = [self](Direction& d) {
      if (PlayerArmy* army = self.Get()) return army->ReadInput(d);
      d = Direction::N;
      return false;
    };
    inputReading->ResetDefaultValue();
  }
  // The counter is shared with other code through a pointer, so each level start sets it back to
  // 0.
  if (playerMoves) playerMoves->SetValue(0);
  smc = engine::FindInLoadedScenes<SlowMotionCamera>(GetWorld());
}

bool PlayerArmy::ReadInput(Direction& d) {
  d = Direction::N;
  engine::World& world = GetWorld();
  engine::Touch touch;
  bool overUI = false;
  engine::Camera* camera = engine::Camera::Main(world);
  // Losing the touch, moving over the UI or having no camera cancels the drag; a new touch must
  // then begin before a swipe can count.
  if (!Vorlund::VL_InputHelper::GetTouch(world, touch, overUI) || overUI || !camera) {
    dragging = false;
    return false;
  }
  const engine::Ray ray = camera->ScreenPointToRay(touch.position);
  // A ray parallel to the ground never meets it, and the division below would be by zero.
  if (ray.direction.y == 0.0f) return false;
  // Finds where the ray crosses y = 0: from height 10 with direction y of -0.5, the distance is
  // 20.
  const glm::vec3 p = ray.GetPoint(-ray.origin.y / ray.direction.y);
  if (touch.phase == engine::TouchPhase::Began) {
    dragStart = p;
    dragging = true;
    return false;
  }
  if (dragging && touch.phase == engine::TouchPhase::Ended) {
    Direction move = Direction::N;
    // The order matters: the starter may charge energy, so it is asked only after the drag has
    // proved long enough.
    if (SwipeMove(p - dragStart, move) && (!gameStarter || gameStarter->TryStartWithEnergy())) {
      d = move;
      return true;
    }
  }
  return false;
}

bool PlayerArmy::SwipeMove(const glm::vec3& drag, Direction& d) {
  d = Direction::N;
  // A drag of exactly minSwipeLength is too short. Written as a negated comparison, the test also
  // turns away a NaN length.
  if (!(glm::length(drag) > minSwipeLength)) return false;
  d = DirectionExtensions::ToDirection(drag);
  return true;
}

engine::Routine PlayerArmy::DoTurn(int turn) {
  // Drops a drag left from before this turn, so the swipe must begin during this wait.
  dragging = false;
  float elapsed = 0;
  Direction move = Direction::N;
  // Cleared however the wait ends, a stopped turn included.
  struct WaitFlag {
    bool& flag;
    explicit WaitFlag(bool& f) : flag(f) { flag = true; }
    ~WaitFlag() { flag = false; }
  };
  // The optional allows the flag to be cleared before the phases, while this coroutine is still
  // running.
  std::optional<WaitFlag> waiting(std::in_place, waitingForMove_);
  // The first hint comes two seconds into the wait, then every 2.6 seconds.
  while (!(inputReading && inputReading->Read(move))) {
    co_await engine::NextFrame();
    elapsed += GetWorld().GetTime().deltaTime;
    if (elapsed > 2.0f) {
      // Subtracting keeps the overshoot, so hints do not drift: 2.01 becomes -0.59 and needs about
      // 2.6 seconds more to pass 2 again.
      elapsed -= 2.6f;
      Highlight();
    }
  }

  waiting.reset();
  // Without a counter asset, every move is announced as number 1.
  const int moves = (playerMoves ? playerMoves->Value() : 0) + 1;
  // Stored before the event is raised, so handlers that read the counter see the new number.
  if (playerMoves) playerMoves->SetValue(moves);
  if (onPlayerMove) onPlayerMove->Raise(moves);
  if (turn == 0 && startGameplayRequest) startGameplayRequest->Raise();

  engine::Routine rotate = RunPhase([&](int, SoldierPiece& soldier, const std::function<void()>& done) {
    // The state is tested anew in each phase, so a soldier frozen between phases drops out of the
    // rest.
    if (soldier.State() != SoldierState::Normal)
      done();
    else
      soldier.PlayRotation(move, done);
  });
  co_await rotate;
  co_await engine::WaitSeconds(waitTime);

  engine::Routine walk = RunPhase([&](int, SoldierPiece& soldier, const std::function<void()>& done) {
    if (soldier.State() != SoldierState::Normal)
      done();
    else
      soldier.PlayMovement(move, done);
  });
  co_await walk;
  co_await engine::WaitSeconds(waitTime);

  engine::Routine shoot = RunPhase(
      [&](int, SoldierPiece& soldier, const std::function<void()>& done) {
        if (soldier.State() != SoldierState::Normal) {
          // A frozen soldier sits the whole turn out and is thawed at its end.
          if (soldier.State() == SoldierState::Freezed) soldier.DeFreeze();
          done();
        } else {
          soldier.PlayShooting(move, done);
        }
      },
      [this] {
        // Runs after every soldier has been told to shoot and before the wait for them; a level
        // without this camera skips it.
        if (SlowMotionCamera* camera = smc.Get()) camera->Check();
      });
  co_await shoot;
  co_await engine::WaitSeconds(waitTime);
}

}  // namespace game
