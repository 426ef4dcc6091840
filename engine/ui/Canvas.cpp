/*
 * Registers canvases with the UI system and works out how many pixels one canvas unit covers, from
 * which the canvas size follows.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::OnEnable() { GetWorld().Get<UISystem>().AddCanvas(this); }
void Canvas::OnDisable() { GetWorld().Get<UISystem>().RemoveCanvas(this); }

float Canvas::ScaleFactor(glm::vec2 screen) const {
  // The floor keeps the division in Size() finite when scaleFactor is zero or negative.
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
  const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1));
  const glm::vec2 ratio = glm::max(screen, glm::vec2(1)) / ref;
  switch (matchMode) {
    case CanvasMatchMode::Expand: return std::min(ratio.x, ratio.y);
    case CanvasMatchMode::Shrink: return std::max(ratio.x, ratio.y);
    case CanvasMatchMode::MatchWidthOrHeight: {
      const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // Blends in logarithms, so doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
      // give 1, where a plain average gives 1.25.
      return std::exp2(std::log2(ratio.x) * (1 - m) + std::log2(ratio.y) * m);
    }
  }
  return 1;
}

float Canvas::ScaleFactor() const { return ScaleFactor(GetWorld().GetInput().ScreenSize()); }

glm::vec2 Canvas::Size() const { return GetWorld().GetInput().ScreenSize() / ScaleFactor(); }

bool Canvas::IsRootCanvas() const {
  // Disabled canvases above are passed over.
  for (const Object* o = GetObject().Parent(); o; o = o->Parent())
    if (const Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
  return true;
}

}  // namespace engine
