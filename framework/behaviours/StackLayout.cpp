/*
 * Arranges the listed rectangles in two passes: the first sums the heights that count, the second
 * sets each y from the top down. It runs on enable and in every late update, so positions are
 * written only when they differ.
 */
#include "framework/behaviours/StackLayout.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/RectTransform.h"

namespace Vorlund {

void StackLayout::Reflect(engine::ClassBuilder<StackLayout>& c) {
  c.Field("entries", &StackLayout::entries)
      .Field("spacing", &StackLayout::spacing)
      .Field("paddingTop", &StackLayout::paddingTop)
      .Field("paddingBottom", &StackLayout::paddingBottom)
      .Field("fitHeight", &StackLayout::fitHeight)
      .Method("Arrange", &StackLayout::Arrange);
}

void StackLayout::Arrange() {
  std::vector<engine::RectTransform*> placed;
  float total = paddingTop + paddingBottom;
  for (const Entry& e : entries) {
    engine::RectTransform* r = e.rect.Get();
    if (!r || (e.collapse && !r->GetObject().ActiveSelf())) continue;
    // Spacing goes before each placed entry but the first, so skipped ones leave no gap.
    total += r->SizeDelta().y + (placed.empty() ? 0 : spacing);
    placed.push_back(r);
  }
  engine::RectTransform* self = GetObject().GetComponent<engine::RectTransform>();
  float height = self ? self->SizeDelta().y : total;
  // Written only when it changes, so a settled stack leaves the layout alone.
  if (fitHeight && self && height != total) {
    self->SetSizeDelta({self->SizeDelta().x, total});
    self->SetAnchoredPosition(self->AnchoredPosition());
    height = total;
  }
  // Measured from the centre: heights 100 and 50 with default spacing and padding total 300, so
  // top is 90 and the entries sit at 40 and -65.
  float top = height * 0.5f - paddingTop;
  for (engine::RectTransform* r : placed) {
    const float h = r->SizeDelta().y;
    const glm::vec2 at = r->AnchoredPosition();
    const float y = top - h * 0.5f;
    if (at.y != y) r->SetAnchoredPosition({at.x, y});
    top -= h + spacing;
  }
}

}  // namespace Vorlund
