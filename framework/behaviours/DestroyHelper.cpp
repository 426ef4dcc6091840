#include "framework/behaviours/DestroyHelper.h"

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void DestroyHelper::Reflect(engine::ClassBuilder<DestroyHelper>& c) {
  c.Field("target", &DestroyHelper::target)
      .Method("Destroy", &DestroyHelper::Destroy)
      .Method("DestroyDelayed", &DestroyHelper::DestroyDelayed);
}

engine::Object* DestroyHelper::Victim() const { return target ? target.Get() : &GetObject(); }

void DestroyHelper::Destroy() { GetWorld().Destroy(Victim()); }

void DestroyHelper::DestroyDelayed(float delay) {
  // The victim is chosen now. The call belongs to this helper: it is dropped if the helper
  // goes first.
  engine::Handle<engine::Object> victim(Victim());
  engine::World& world = GetWorld();
  Invoke("DestroyDelayed", delay, [victim, &world] {
    if (victim) world.Destroy(victim.Get());
  });
}

}  // namespace Vorlund
