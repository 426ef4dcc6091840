/*
 * Runs a timed sequence of callbacks as a routine on a component: start, actions while time
 * passes, one last action, then end. CreateCoroutine builds the object and starts it at once;
 * calling Start again stops a running loop and begins anew from time zero. The loop shares
 * ownership of the object, so a caller need not keep the returned pointer.
 */
#include "framework/sequences/BetterCoroutine.h"

#include "engine/core/World.h"

namespace Vorlund {

BetterCoroutine::BetterCoroutine(Key, engine::Component* behaviour, float delay, float step, Callback startCallback,
                                 ActionCallback actionCallback, Callback endCallback)
    : _behaviour(behaviour),
      _delay(delay),
      _step(step),
      _startCallback(std::move(startCallback)),
      _actionCallback(std::move(actionCallback)),
      _endCallback(std::move(endCallback)) {}

std::shared_ptr<BetterCoroutine> BetterCoroutine::CreateCoroutine(engine::Component* behaviour, float delay, float step,
                                                                  Callback startCallback, ActionCallback actionCallback,
                                                                  Callback endCallback) {
  auto made = std::make_shared<BetterCoroutine>(Key{}, behaviour, delay, step, std::move(startCallback),
                                                std::move(actionCallback), std::move(endCallback));
  // Start uses shared_from_this, which needs an owning shared_ptr, so it cannot be called from the
  // constructor.
  made->Start();
  return made;
}

std::shared_ptr<BetterCoroutine> BetterCoroutine::CreateCoroutine(engine::Component* behaviour, float delay,
                                                                  Callback callback) {
  // A plain delayed call: no start or action callback, just the end callback once the delay has
  // passed.
  return CreateCoroutine(behaviour, delay, 0, {}, {}, std::move(callback));
}

void BetterCoroutine::Start() {
  engine::Component* behaviour = _behaviour.Get();
  if (!behaviour) return;
  const auto keep = shared_from_this();  // stopping the old loop may drop its last reference
  // Two loops would share one clock.
  if (_routine.IsRunning()) behaviour->StopRoutine(_routine);
  _routine = behaviour->StartRoutine(Loop(shared_from_this()));
}

void BetterCoroutine::Stop() {
  const auto keep = shared_from_this();  // the routine may hold the last reference
  if (engine::Component* behaviour = _behaviour.Get()) behaviour->StopRoutine(_routine);
  _routine = {};
}

// self is taken by value so that the coroutine frame owns a reference across its suspensions.
engine::Routine BetterCoroutine::Loop(std::shared_ptr<BetterCoroutine> self) {
  BetterCoroutine& c = *self;
  c._running = true;
  c._time = 0;
  if (c._startCallback) c._startCallback();
  const bool stepped = c._step > 0;
  float counter = 0;
  // The comparison is strict, so a delay of 0 still waits at least one frame; a negative delay
  // skips the loop entirely.
  while (!(c._time > c._delay)) {
    co_await engine::NextFrame();
    // Fetched again after each wait, as the component may have gone meanwhile; the sequence then
    // ends without its end callback.
    engine::Component* behaviour = c._behaviour.Get();
    if (!behaviour) co_return;
    const float dt = behaviour->GetWorld().GetTime().deltaTime;
    c._time += dt;
    if (!stepped) {
      if (c._actionCallback) c._actionCallback(c._time);
    } else {
      counter += dt;
      if (counter >= c._step) {
        // The excess is dropped, not carried over: with step 0.5 and frames of 0.2, actions come
        // at 0.6 and 1.2. A long frame gives one action at most.
        counter = 0;
        if (c._actionCallback) c._actionCallback(c._time);
      }
    }
  }
  // The clock usually overshoots, so the last action gets the exact delay: with delay 1 and frames
  // of 0.3, an unstepped action sees 1.2 and then 1.
  if (c._actionCallback) c._actionCallback(c._delay);
  if (c._endCallback) c._endCallback();
  c._running = false;
}

}  // namespace Vorlund
