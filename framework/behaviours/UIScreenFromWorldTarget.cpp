/*
 * Projects a world position to the screen each LateUpdate and places the interface element there.
 */
#include "framework/behaviours/UIScreenFromWorldTarget.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Vorlund {

void UIScreenFromWorldTarget::Reflect(engine::ClassBuilder<UIScreenFromWorldTarget>& c) {
  c.Field("target", &UIScreenFromWorldTarget::target)
      .Field("worldCamera", &UIScreenFromWorldTarget::worldCamera)
      .Field("worldOffset", &UIScreenFromWorldTarget::worldOffset)
      .Field("screenOffset", &UIScreenFromWorldTarget::screenOffset);
}

void UIScreenFromWorldTarget::LateUpdate() {
  auto* rect = GetComponent<engine::RectTransform>();
  // Looked up every frame, so a change of main camera is picked up.
  engine::Camera* camera = worldCamera ? worldCamera.Get() : engine::Camera::Main(GetWorld());
  if (!rect || !target || !camera) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(target->GetTransform().Position() + worldOffset);
  const engine::Canvas* canvas = GetObject().GetComponentInParent<engine::Canvas>();
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Zero, negative and NaN scales all fall back to 1, which keeps the division below finite.
  if (!(scale > 0)) scale = 1;
  // At scale 2, screen point (800, 600) with screenOffset (0, 10) gives (400, 310).
  rect->SetAnchoredPosition(glm::vec2(screen) / scale + screenOffset);
}

}  // namespace Vorlund
