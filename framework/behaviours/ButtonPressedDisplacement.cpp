/*
 * Polls the button each frame and moves its label on the change between held and released, keeping
 * the resting position in between.
 */
#include "framework/behaviours/ButtonPressedDisplacement.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vorlund {

void ButtonPressedDisplacement::Reflect(engine::ClassBuilder<ButtonPressedDisplacement>& c) {
  c.Field("button", &ButtonPressedDisplacement::button)
      .Field("label", &ButtonPressedDisplacement::label)
      .Field("offsetX", &ButtonPressedDisplacement::offsetX)
      .Field("offsetY", &ButtonPressedDisplacement::offsetY);
}

void ButtonPressedDisplacement::Awake() {
  // References set in the authored data win; only empty ones are filled in.
  if (!button) button = engine::Handle<engine::Button>(GetComponent<engine::Button>());
  if (!label)
    if (engine::Text* text = GetObject().GetComponentInChildren<engine::Text>(true))
      label = engine::Handle<engine::RectTransform>(text->GetRectTransform());
}

void ButtonPressedDisplacement::LateUpdate() {
  SetDisplaced(button && button->IsPressed() && button->IsInteractable());
}

void ButtonPressedDisplacement::SetDisplaced(bool on) {
  // LateUpdate calls this every frame, so only a change of state gets through. Otherwise rest_
  // would be read from a label already moved, and the offset would add up.
  if (on == displaced_ || !label) return;
  displaced_ = on;
  if (on) {
    rest_ = label->AnchoredPosition();
    // A positive offsetY moves down: from (0, 10) with the default offsets the label goes to (0,
    // 6), and release restores (0, 10).
    label->SetAnchoredPosition(rest_ + glm::vec2(offsetX, -offsetY));
  } else {
    label->SetAnchoredPosition(rest_);
  }
}

}  // namespace Vorlund
