/*
 * Describes the interface types to the reflection system: each Reflect binds names to members, and
 * RegisterUiTypes enters the classes in a registry under their names, together with their base
 * class. The strings stand apart from the C++ names, so a member can be renamed without touching
 * them, while changing a string changes the name that the registry's users see. State that the
 * running interface keeps for itself, such as layout results, tints and the progress of a count,
 * is not bound.
 */
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/ResponseList.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CountingText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"

namespace engine {

// The values are private, which a static member may still name. They are bound as plain members
// and Place reads them at the next layout, whereas SetAnchoredPosition also shifts an already
// placed object at once.
void RectTransform::Reflect(ClassBuilder<RectTransform>& c) {
  c.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Method("SetAnchoredPosition", &RectTransform::SetAnchoredPosition);
}

// UISystem::SettingsOf copies these same seven values to notice a change. A new one that affects
// the layout has to be added there too, or changing it would not by itself cause a new layout.
void Canvas::Reflect(ClassBuilder<Canvas>& c) {
  c.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchMode", &Canvas::matchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void Graphic::Reflect(ClassBuilder<Graphic>& c) {
  c.Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("material", &Graphic::material)
      .Method("SetColor", &Graphic::SetColor)
      .Method("SetAlpha", &Graphic::SetAlpha);
}

// fillAmount is bound as a property so that values set through it pass SetFillAmount, which keeps
// them in 0..1. The override sprite is run-time state and is left out.
void Image::Reflect(ClassBuilder<Image>& c) {
  c.Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the class in authored data
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Property("fillAmount", &Image::FillAmountValue, &Image::SetFillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("style", &Image::style)
      .Method("SetSprite", &Image::SetSprite)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

void Text::Reflect(ClassBuilder<Text>& c) {
  c.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("outlineColor", &Text::outlineColor)
      .Field("shrinkToFit", &Text::shrinkToFit)
      .Method("SetText", &Text::SetText);
}

// pressDepth is scaled by how far a button is pressed: 6 at half a press sinks the face by 3
// units.
void UiStyle::Reflect(ClassBuilder<UiStyle>& c) {
  c.Field("cornerRadius", &UiStyle::cornerRadius)
      .Field("shadowColor", &UiStyle::shadowColor)
      .Field("shadowOffset", &UiStyle::shadowOffset)
      .Field("shadowSoftness", &UiStyle::shadowSoftness)
      .Field("borderWidth", &UiStyle::borderWidth)
      .Field("borderColor", &UiStyle::borderColor)
      .Field("sheen", &UiStyle::sheen)
      .Field("pressDepth", &UiStyle::pressDepth);
}

void CountingText::Reflect(ClassBuilder<CountingText>& c) {
  c.Field("text", &CountingText::text)
      .Field("duration", &CountingText::duration)
      .Field("delay", &CountingText::delay)
      .Field("decimals", &CountingText::decimals)
      .Field("countOnEnable", &CountingText::countOnEnable)
      .Method("CountTo", &CountingText::CountTo)
      .Method("Show", &CountingText::Show);
}

// The layout stores a handle to the group, not its values, so a change to alpha or blocksRaycasts
// takes effect without a new layout.
void CanvasGroup::Reflect(ClassBuilder<CanvasGroup>& c) {
  c.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
      .Method("SetAlpha", &CanvasGroup::SetAlpha)
      .Method("SetInteractable", &CanvasGroup::SetInteractable)
      .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

void Button::Reflect(ClassBuilder<Button>& c) {
  c.Field("interactable", &Button::interactable)
      .Field("transition", &Button::transition)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("highlightedColor", &Button::highlightedColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("colorMultiplier", &Button::colorMultiplier)
      .Field("pressedScale", &Button::pressedScale)
      .Field("highlightedSprite", &Button::highlightedSprite)
      .Field("pressedSprite", &Button::pressedSprite)
      .Field("disabledSprite", &Button::disabledSprite)
      .Field("clickSound", &Button::clickSound)
      .Field("onClick", &Button::onClick)
      .Method("SetInteractable", &Button::SetInteractable);
}

// Graphic is entered before Image and Text, which name it as their base. UiStyle has Asset as its
// base, as images point to a style instead of carrying it as a component.
void RegisterUiTypes(TypeRegistry& registry) {
  RegisterClass<RectTransform, Component>(registry, "RectTransform");
  RegisterClass<Canvas, Component>(registry, "Canvas");
  RegisterClass<CanvasGroup, Component>(registry, "CanvasGroup");
  RegisterClass<Graphic, Component>(registry, "Graphic").create = nullptr;  // only its kinds are made
  RegisterClass<Image, Graphic>(registry, "Image");
  RegisterClass<Text, Graphic>(registry, "Text");
  RegisterClass<Button, Component>(registry, "Button");
  RegisterClass<UiStyle, Asset>(registry, "UiStyle");
  RegisterClass<CountingText, Component>(registry, "CountingText");
}

}  // namespace engine
