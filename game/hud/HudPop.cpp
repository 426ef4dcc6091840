/*
 * Scales an object up from zero as it is switched on, or down to zero before it is switched off.
 * Both calls first kill the tweens on its transform, so the latest one wins.
 */
#include "game/hud/HudPop.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace game {

void HudPopIn(engine::Object& o, float duration) {
  auto& tweens = o.GetWorld().Get<engine::TweenSystem>();
  engine::Transform& t = o.GetTransform();
  tweens.Kill(&t);
  o.SetActive(true);
  t.SetLocalScale(glm::vec3(0));
  tweens.Scale(t, 1.0f, duration).SetUnscaledTime().SetEase(engine::Ease::OutBack);
}

void HudPopOut(engine::Object& o, float duration) {
  auto& tweens = o.GetWorld().Get<engine::TweenSystem>();
  engine::Transform& t = o.GetTransform();
  tweens.Kill(&t);
  if (!o.ActiveSelf()) return;
  // The object may be destroyed before the tween ends, so the callback looks it up again through a
  // handle.
  engine::Handle<engine::Object> self(&o);
  tweens.Scale(t, 0.0f, duration).SetUnscaledTime().SetEase(engine::Ease::InBack).OnComplete([self] {
    if (engine::Object* gone = self.Get()) gone->SetActive(false);
  });
}

}  // namespace game
