/*
 * Keeps a button's pictures and label in step with a bool that may live in a shared variable. A
 * click runs Toggle, which writes the flipped value, refreshes the look through UpdateSprites and
 * then fires the on or off callbacks. The button and image are looked up on first use and kept in
 * their handles.
 */
#include "framework/ui/VL_ToggleButtonBehaviour.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vorlund {


void VL_ToggleButtonBehaviour::Reflect(engine::ClassBuilder<VL_ToggleButtonBehaviour>& c) {
  c.Field("onSprite", &VL_ToggleButtonBehaviour::onSprite)
      .Field("onPressedSprite", &VL_ToggleButtonBehaviour::onPressedSprite)
      .Field("offSprite", &VL_ToggleButtonBehaviour::offSprite)
      .Field("offPressedSprite", &VL_ToggleButtonBehaviour::offPressedSprite)
      .Field("toggleVariable", &VL_ToggleButtonBehaviour::toggleVariable)
      .Field("image", &VL_ToggleButtonBehaviour::image)
      .Field("button", &VL_ToggleButtonBehaviour::button)
      .Field("OnToggleOn", &VL_ToggleButtonBehaviour::OnToggleOn)
      .Field("OnToggleOff", &VL_ToggleButtonBehaviour::OnToggleOff)
      .Field("label", &VL_ToggleButtonBehaviour::label)
      .Field("onText", &VL_ToggleButtonBehaviour::onText)
      .Field("offText", &VL_ToggleButtonBehaviour::offText)
      .Method("Toggle", &VL_ToggleButtonBehaviour::Toggle)
      .Method("SetOn", &VL_ToggleButtonBehaviour::SetOn)
      .Method("SetOff", &VL_ToggleButtonBehaviour::SetOff)
      .Method("UpdateSprites", &VL_ToggleButtonBehaviour::UpdateSprites);
}

// An authored button wins; with an empty handle, the one on this object is looked up and kept. The
// result is null when there is none, so callers test it.
engine::Button* VL_ToggleButtonBehaviour::Button() {
  if (!button) button = engine::Handle<engine::Button>(GetObject().GetComponent<engine::Button>());
  return button.Get();
}

engine::Image* VL_ToggleButtonBehaviour::Image() {
  if (!image) image = engine::Handle<engine::Image>(GetObject().GetComponent<engine::Image>());
  return image.Get();
}

// Tells whether the reference has something to read and write. A plain value always has; the other
// modes need their constant, variable or instancer to be set. Toggle and UpdateSprites do nothing
// when this is false.
bool VL_ToggleButtonBehaviour::Bound() const {
  switch (toggleVariable.Mode()) {
    case ValueReferenceMode::Value: return true;
    case ValueReferenceMode::Constant: return toggleVariable.constant != nullptr;
    case ValueReferenceMode::Variable: return toggleVariable.variable != nullptr;
    case ValueReferenceMode::Instancer: return static_cast<bool>(toggleVariable.variableInstancer);
  }
  return false;
}

void VL_ToggleButtonBehaviour::OnEnable() {
  if (engine::Button* b = Button()) {
    // UpdateSprites supplies the pressed picture, which the button shows in sprite swap mode.
    b->transition = engine::ButtonTransition::SpriteSwap;
    // A listener number below zero means not subscribed, so the test keeps a click from toggling
    // twice.
    if (clickListener_ < 0) clickListener_ = b->onClick.AddListener([this] { Toggle(); });
  }
  UpdateSprites();
}

void VL_ToggleButtonBehaviour::OnDisable() {
  // Reads the handle directly instead of calling Button(), so a missing button is not searched for
  // again while disabling.
  if (engine::Button* b = button.Get(); b && clickListener_ >= 0) b->onClick.RemoveListener(clickListener_);
  clickListener_ = -1;
}

void VL_ToggleButtonBehaviour::Toggle() {
  if (!Bound()) return;
  // The callbacks below are chosen by reading the value back, so they follow what the reference
  // holds after the write.
  toggleVariable.SetValue(!toggleVariable.Value());
  UpdateSprites();
  if (toggleVariable.Value())
    OnToggleOn.Invoke();
  else
    OnToggleOff.Invoke();
}

// Unlike Toggle, this takes the wanted state. The callbacks fire even if the value was already the
// same.
void VL_ToggleButtonBehaviour::Set(bool value) {
  toggleVariable.SetValue(value);
  UpdateSprites();
  if (value)
    OnToggleOn.Invoke();
  else
    OnToggleOff.Invoke();
}

void VL_ToggleButtonBehaviour::SetSprites(const std::string& onUp, const std::string& onDown, const std::string& offUp,
                                          const std::string& offDown) {
  onSprite = onUp;
  onPressedSprite = onDown;
  offSprite = offUp;
  offPressedSprite = offDown;
  UpdateSprites();
}

// The label is refreshed along with the pictures, so it too waits for a button, an image and a
// bound value.
void VL_ToggleButtonBehaviour::UpdateSprites() {
  engine::Button* b = Button();
  engine::Image* i = Image();
  if (!b || !i || !Bound()) return;
  const bool on = toggleVariable.Value();
  i->SetSprite(on ? onSprite : offSprite);
  b->pressedSprite = on ? onPressedSprite : offPressedSprite;
  if (engine::Text* t = label.Get()) t->SetText(on ? onText : offText);
}

}  // namespace Vorlund
