/*
 * Forwards authored restyling calls to a button's text, image and button components. Each setter
 * fetches its component through an accessor that keeps the handle after the first search, and does
 * nothing if the component is absent. The text overloads convert their argument to a string and
 * end in the string form of SetText, so the label is written in one place.
 */
#include "framework/ui/VL_UIButtonSetter.h"

#include <sstream>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/VL_UtilityAnimations.h"

namespace Vorlund {

namespace {
// Shortest plain form: 2 -> "2", 1.5 -> "1.5".
std::string ButtonSetterFloatText(float value) {
  std::ostringstream out;
  // Default stream formatting keeps six significant digits and switches to exponent form for large
  // values: 1234567 becomes "1.23457e+06".
  out << value;
  return out.str();
}

// Tries the asset as a constant and then as a variable of T, and reports whether either matched.
// On false, out is left untouched, so the caller can try another type with the same string.
template <class T>
bool ButtonSetterSharedText(const engine::Asset* asset, std::string& out) {
  // dynamic_cast of a null pointer yields null, so a missing asset falls through both tests to
  // false.
  if (auto* c = dynamic_cast<const engine::Constant<T>*>(asset)) {
    // The branch is picked at compile time because std::to_string has no overload for std::string.
    // Floats avoid it since it would turn 1.5 into "1.500000".
    if constexpr (std::is_same_v<T, std::string>) out = c->Value();
    else if constexpr (std::is_same_v<T, float>) out = ButtonSetterFloatText(c->Value());
    else out = std::to_string(c->Value());
    return true;
  }
  if (auto* v = dynamic_cast<const engine::Variable<T>*>(asset)) {
    if constexpr (std::is_same_v<T, std::string>) out = v->Value();
    else if constexpr (std::is_same_v<T, float>) out = ButtonSetterFloatText(v->Value());
    else out = std::to_string(v->Value());
    return true;
  }
  return false;
}
}  // namespace

void VL_UIButtonSetter::Reflect(engine::ClassBuilder<VL_UIButtonSetter>& c) {
  using S = VL_UIButtonSetter;
  // Authored calls pick an operation by name and argument count, so the forms that differ only by
  // the argument's kind carry their kind in the name.
  c.Field("textComponent", &S::textComponent)
      .Field("imageComponent", &S::imageComponent)
      .Field("buttonComponent", &S::buttonComponent)
      .Method("SetInteractable", static_cast<void (S::*)(bool)>(&S::SetInteractable))
      .Method("SetInteractableFromConstant", static_cast<void (S::*)(engine::Constant<bool>*)>(&S::SetInteractable))
      .Method("SetInteractableFromVariable", static_cast<void (S::*)(engine::Variable<bool>*)>(&S::SetInteractable))
      .Method("SetText", static_cast<void (S::*)(const std::string&)>(&S::SetText))
      .Method("SetTextInt", static_cast<void (S::*)(int)>(&S::SetText))
      .Method("SetTextFloat", static_cast<void (S::*)(float)>(&S::SetText))
      .Method("SetTextFromValue", static_cast<void (S::*)(engine::Asset*)>(&S::SetText))
      .Method("SetFont", &S::SetFont)
      .Method("SetImage", &S::SetImage)
      .Method("SetImageColor", &S::SetImageColor)
      .Method("SetPressedImage", &S::SetPressedImage)
      .Method("SetHighlightImage", &S::SetHighlightImage)
      .Method("SetDisabledImage", &S::SetDisabledImage);
}

engine::Text* VL_UIButtonSetter::Text() {
  // A reference that is already set wins over the search. A search that finds nothing leaves the
  // handle empty, so the next call searches again.
  if (!textComponent) textComponent = engine::Handle<engine::Text>(GetObject().GetComponentInChildren<engine::Text>(true));
  return textComponent.Get();
}

engine::Image* VL_UIButtonSetter::Image() {
  if (!imageComponent) imageComponent = engine::Handle<engine::Image>(GetObject().GetComponent<engine::Image>());
  return imageComponent.Get();
}

engine::Button* VL_UIButtonSetter::Button() {
  if (!buttonComponent) buttonComponent = engine::Handle<engine::Button>(GetObject().GetComponent<engine::Button>());
  return buttonComponent.Get();
}

VL_UtilityAnimations* VL_UIButtonSetter::Animations() {
  // This handle is private and not among the reflected fields, so it is filled here through the
  // extension helper and not by authored data.
  if (!animations_) animations_ = engine::Handle<VL_UtilityAnimations>(VL_UtilityAnimationsExtensions::VLAnimations(*this));
  return animations_.Get();
}

void VL_UIButtonSetter::SetInteractable(bool value) {
  if (engine::Button* b = Button()) b->SetInteractable(value);
}

void VL_UIButtonSetter::SetText(const std::string& value) {
  if (engine::Text* t = Text()) t->SetText(value);
}

void VL_UIButtonSetter::SetText(int value) { SetText(std::to_string(value)); }
void VL_UIButtonSetter::SetText(float value) { SetText(ButtonSetterFloatText(value)); }

void VL_UIButtonSetter::SetText(engine::Asset* sharedValue) {
  // The probes below stop at the first match. A Variable<int> holding 7 ends at the first one and
  // gives "7"; a Variable<bool> matches none, so the text stays empty and clears the label.
  std::string text;
  (void)(ButtonSetterSharedText<int>(sharedValue, text) || ButtonSetterSharedText<float>(sharedValue, text) ||
         ButtonSetterSharedText<std::string>(sharedValue, text));
  SetText(text);
}

void VL_UIButtonSetter::SetFont(const std::string& font) {
  if (engine::Text* t = Text()) t->SetFont(font);
}

void VL_UIButtonSetter::SetImage(const std::string& sprite) {
  if (engine::Image* i = Image()) i->SetSprite(sprite);
}

void VL_UIButtonSetter::SetImageColor(const glm::vec4& color) {
  if (engine::Image* i = Image()) i->SetColor(color);
}

void VL_UIButtonSetter::SetPressedImage(const std::string& sprite) {
  // State pictures are stored on the button, whereas SetImage changes the image component
  // directly. SetHighlightImage and SetDisabledImage work the same way.
  if (engine::Button* b = Button()) b->pressedSprite = sprite;
}

void VL_UIButtonSetter::SetHighlightImage(const std::string& sprite) {
  if (engine::Button* b = Button()) b->highlightedSprite = sprite;
}

void VL_UIButtonSetter::SetDisabledImage(const std::string& sprite) {
  if (engine::Button* b = Button()) b->disabledSprite = sprite;
}

}  // namespace Vorlund
