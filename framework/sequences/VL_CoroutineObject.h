#pragma once
#include <functional>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Vorlund {

// An asset whose routine can be played on any component with an argument (reusable animations
// are written this way). It keeps no state of its own between plays: each play runs on the
// caller's component with its own argument.
template <class T>
class VL_CoroutineObject : public engine::Asset {
 public:
  // The routine to run, supplied by each derived asset.
  virtual engine::Routine Routine(engine::Component& caller, T arg) = 0;

  // Runs Routine(caller, arg) to its end, then calls onComplete when given.
  engine::Routine Routine(engine::Component& caller, T arg, std::function<void()> onComplete) {
    engine::Routine body = Routine(caller, std::move(arg));  // named: see VL_Sequence
    co_await body;
    if (onComplete) onComplete();
  }

  // Starts that routine on runner; an empty handle when there is no runner or it is inactive.
  engine::RoutineHandle PlayRoutine(engine::Component* runner, T arg, std::function<void()> onComplete = {}) {
    if (!runner) return {};
    return runner->StartRoutine(Routine(*runner, std::move(arg), std::move(onComplete)));
  }
};

}  // namespace Vorlund
