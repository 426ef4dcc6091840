/*
 * Runs a wait as a routine on the component and then invokes the callback. StartTimer overwrites
 * the stored handle, and stopping works through that handle alone.
 */
#include "framework/sequences/TimerHelper.h"

#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void TimerHelper::Reflect(engine::ClassBuilder<TimerHelper>& c) {
  c.Field("duration", &TimerHelper::duration)
      .Field("isRealtime", &TimerHelper::isRealtime)
      .Field("callback", &TimerHelper::callback)
      .Method("StartTimer", &TimerHelper::StartTimer)
      .Method("CancelTimer", &TimerHelper::CancelTimer)
      .Method("StopTimerCoroutine", &TimerHelper::StopTimerCoroutine);
}

// duration and isRealtime are copied into the routine, so changing them later affects the next
// start.
void TimerHelper::StartTimer() { timerCoroutine = StartRoutine(Timer(engine::Handle<TimerHelper>(this), duration, isRealtime)); }

void TimerHelper::StopTimerCoroutine() {
  if (timerCoroutine.IsRunning()) StopRoutine(timerCoroutine);
  timerCoroutine = {};
}

engine::Routine TimerHelper::Timer(engine::Handle<TimerHelper> self, float seconds, bool realtime) {
  if (realtime)
    co_await engine::WaitRealSeconds(seconds);
  else
    co_await engine::WaitSeconds(seconds);
  // The component may have been destroyed during the wait, so the handle is tested before use.
  if (self) self->callback.Invoke();
}

}  // namespace Vorlund
