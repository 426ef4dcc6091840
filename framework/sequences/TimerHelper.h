#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/ResponseList.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Calls its callback once, duration seconds after StartTimer: in game time, or in real time
// (running on while the game is paused) with isRealtime.
class TimerHelper : public engine::Component {
 public:
  float duration = 0;  // seconds
  bool isRealtime = false;
  engine::ResponseList<> callback;
  engine::RoutineHandle timerCoroutine;  // the timer started last

  static void Reflect(engine::ClassBuilder<TimerHelper>& c);

  // An earlier timer keeps running; only the last one can be cancelled.
  void StartTimer();
  void CancelTimer() { StopTimerCoroutine(); }
  void StopTimerCoroutine();

 protected:
  void OnDestroy() override { StopTimerCoroutine(); }

 private:
  static engine::Routine Timer(engine::Handle<TimerHelper> self, float seconds, bool realtime);
};

}  // namespace Vorlund
