/*
 * Exposes the two authored fields, hook and onHook, to the engine's reflection so that both can be
 * set as data.
 */
#include "framework/callbacks/VL_LifecycleHookedEvent.h"

#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void VL_LifecycleHookedEvent::Reflect(engine::ClassBuilder<VL_LifecycleHookedEvent>& c) {
  c.Field("hook", &VL_LifecycleHookedEvent::hook).Field("onHook", &VL_LifecycleHookedEvent::onHook);
}

}  // namespace Vorlund
