#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Vorlund {

// A timed loop run on a component: a start callback, then an action each frame (or every
// `step` seconds) with the time elapsed, then one last action with exactly the duration and an
// end callback. Shared, because the running routine keeps it alive until it ends.
class BetterCoroutine : public std::enable_shared_from_this<BetterCoroutine> {
 public:
  using Callback = std::function<void()>;
  using ActionCallback = std::function<void(float)>;

  // Both make the loop and start it at once.
  static std::shared_ptr<BetterCoroutine> CreateCoroutine(engine::Component* behaviour, float delay, float step,
                                                          Callback startCallback, ActionCallback actionCallback,
                                                          Callback endCallback);
  static std::shared_ptr<BetterCoroutine> CreateCoroutine(engine::Component* behaviour, float delay,
                                                          Callback callback);

  // Starts from the beginning; a loop already running is stopped first.
  void Start();
  // Stops the routine. IsRunning keeps the value it had.
  void Stop();
  void UpdateTiming(float delay, float step) {
    _delay = delay;
    _step = step;
  }
  void SetStartCallback(Callback callback) { _startCallback = std::move(callback); }
  void SetActionCallback(ActionCallback callback) { _actionCallback = std::move(callback); }
  void SetEndCallback(Callback callback) { _endCallback = std::move(callback); }

  bool IsRunning() const { return _running; }
  float Duration() const { return _delay; }

 private:
  struct Key {};  // made only through CreateCoroutine

 public:
  BetterCoroutine(Key, engine::Component* behaviour, float delay, float step, Callback startCallback,
                  ActionCallback actionCallback, Callback endCallback);

 private:
  static engine::Routine Loop(std::shared_ptr<BetterCoroutine> self);

  engine::RoutineHandle _routine;
  bool _running = false;
  engine::Handle<engine::Component> _behaviour;
  float _delay = 0;  // seconds of game time
  float _time = 0;
  float _step = 0;  // seconds between actions; 0 or less: every frame
  Callback _startCallback;
  ActionCallback _actionCallback;
  Callback _endCallback;
};

}  // namespace Vorlund
