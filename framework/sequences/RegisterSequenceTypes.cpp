/*
 * Registers the step-list component and the timer component with the type registry, both with
 * engine::Component as their base.
 */
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/sequences/TimerHelper.h"
#include "framework/sequences/VL_Sequence.h"

namespace Vorlund {

void RegisterSequenceTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_Sequence, engine::Component>(registry, "VL_Sequence");
  engine::RegisterClass<TimerHelper, engine::Component>(registry, "TimerHelper");
}

}  // namespace Vorlund
