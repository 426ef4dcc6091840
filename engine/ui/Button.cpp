/*
 * Turns pointer events into a button's state, look and click. The enter, exit, down and up
 * handlers keep two counts, State derives the state from them and from IsInteractable, and
 * ApplyTransition and StepPress show it frame by frame. Group and graphic lookups are cached in
 * found_ and renewed when the world's structure version changes.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Button::OnEnable() { GetWorld().Get<UISystem>().AddButton(this); }

// Clears the counts and the press, so the button comes back at rest even if the matching exit or
// up never arrives, and takes its tint and sprite off the graphic.
void Button::OnDisable() {
  GetWorld().Get<UISystem>().RemoveButton(this);
  pointersOver_ = presses_ = 0;
  press_ = 0;
  if (Graphic* g = TargetGraphic()) {
    g->SetTint(glm::vec4(1));
    if (auto* image = dynamic_cast<Image*>(g)) image->SetOverrideSprite({});
  }
}

const Button::Found& Button::Lookups() const {
  const uint64_t version = GetWorld().StructureVersion();
  if (found_.owner == &GetObject() && found_.version == version) return found_;
  // Starting from an empty record also drops the cached image, so TargetImage casts again.
  found_ = Found{};
  found_.owner = &GetObject();
  found_.version = version;
  for (const Object* o = &GetObject(); o; o = o->Parent())
    if (const CanvasGroup* group = o->GetComponent<CanvasGroup>()) found_.groups.push_back(group);
  found_.ownGraphic = GetComponent<Graphic>();
  return found_;
}

bool Button::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  // Goes from the nearest group outwards. A disabled group is passed over entirely, and one with
  // ignoreParentGroups has its own say before the walk stops.
  for (const CanvasGroup* group : Lookups().groups) {
    if (!group->IsActiveAndEnabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

ButtonState Button::State() const {
  if (!IsInteractable()) return ButtonState::Disabled;
  // Needs both a held pointer and one over the button: dragging off shows Normal, and dragging
  // back on shows Pressed again.
  if (presses_ > 0 && pointersOver_ > 0) return ButtonState::Pressed;
  if (pointersOver_ > 0) return ButtonState::Highlighted;
  return ButtonState::Normal;
}

Graphic* Button::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return Lookups().ownGraphic;
}

Image* Button::TargetImage() const {
  // With targetGraphic set, TargetGraphic never reaches Lookups, and a new graphic at an old
  // address could match a stale imageOf.
  Lookups();  // fresh before the image is taken from it
  Graphic* g = TargetGraphic();
  if (found_.imageOf != g) {
    found_.imageOf = g;
    found_.image = dynamic_cast<Image*>(g);
  }
  return found_.image;
}

void Button::ApplyTransition() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  const ButtonState state = State();
  switch (transition) {
    case ButtonTransition::None: break;
    case ButtonTransition::ColorTint: {
      // In the order of ButtonState, whose value is the index; the sprite table below follows the
      // same order.
      const glm::vec4 colors[] = {normalColor, highlightedColor, pressedColor, disabledColor};
      g->SetTint(colors[static_cast<int>(state)] * colorMultiplier);
      break;
    }
    case ButtonTransition::SpriteSwap:
      if (Image* image = TargetImage()) {
        const std::string* swaps[] = {nullptr, &highlightedSprite, &pressedSprite, &disabledSprite};
        const std::string* chosen = swaps[static_cast<int>(state)];
        image->SetOverrideSprite(chosen ? *chosen : std::string());
      }
      break;
  }
}

void Button::StepPress(float seconds) {
  if (press_ == 0 && presses_ == 0) return;  // at rest and not pressed: stays at rest
  // In within 50 ms, out within 100 ms: quick enough to read as the finger's own.
  const float target = State() == ButtonState::Pressed ? 1.0f : 0.0f;
  // A 16 ms frame moves the press by 0.32 going in and 0.16 going out, so it is fully in on the
  // fourth frame.
  const float step = std::max(seconds, 0.0f) / (target > press_ ? 0.05f : 0.1f);
  const float was = press_;
  press_ = target > press_ ? std::min(target, press_ + step) : std::max(target, press_ - step);
  if (press_ != was) GetWorld().InterfaceChanged();  // the face moves
}

// Counted even while the button is disabled; State checks for that first.
void Button::OnPointerDown(const PointerEvent&) { ++presses_; }

void Button::OnPointerClick(const PointerEvent&) {
  // Asked at the click itself, so a button disabled during the press does nothing.
  if (!IsInteractable()) return;
  // Announced first: a click handler may take the button away.
  if (clickSound) GetWorld().Get<UISystem>().AnnounceClick(*this);
  onClick.Invoke();
}

}  // namespace engine
