#include "game/pieces/ActiveObstaclePiece.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ClassBuilder.h"

namespace game {

void ActiveObstaclePiece::Reflect(engine::ClassBuilder<ActiveObstaclePiece>&) {}

void ActiveObstaclePiece::PlayBehaviour(Callback onComplete) {
  // An obstacle that does not run could not host the routine, so it completes at once as well.
  if (!IsActiveAndEnabled() || executing_) {
    if (onComplete) onComplete();
    return;
  }
  pending_ = std::move(onComplete);
  executing_ = true;
  StartRoutine(BehaviourRoutine());
}

engine::Routine ActiveObstaclePiece::Behaviour() { return {}; }

engine::Routine ActiveObstaclePiece::BehaviourRoutine() {
  executing_ = true;
  engine::Routine behaviour = Behaviour();
  if (behaviour.Valid())
    co_await behaviour;
  else
    co_await engine::NextFrame();
  Complete();
}

void ActiveObstaclePiece::Complete() {
  executing_ = false;
  Callback done = std::move(pending_);
  pending_ = nullptr;
  if (done) done();
}

void ActiveObstaclePiece::OnDisable() {
  BulletHandlerPiece::OnDisable();
  if (!executing_) return;
  // Disabling the component alone leaves its routine running; it completes by itself.
  if (GetObject().ActiveInHierarchy()) return;
  // Deactivating the obstacle stops its turn. When the obstacle alone was switched off, the turn
  // that waits for it is still there and hears the end now; when its level goes (an ancestor
  // switched off, destroyed or unloaded), the waiting turn goes with it and is not called.
  const engine::Object& o = GetObject();
  const engine::Object* parent = o.Parent();
  const bool alone = parent ? parent->ActiveInHierarchy() : (o.GetScene() && o.GetScene()->IsLoaded());
  if (alone) {
    Complete();
  } else {
    executing_ = false;
    pending_ = nullptr;
  }
}

}  // namespace game
