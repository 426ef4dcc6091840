#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ResponseList.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

template <class T>
class ClassBuilder;
class CanvasGroup;
class Graphic;
class Image;

enum class ButtonTransition { None = 0, ColorTint = 1, SpriteSwap = 2 };
enum class ButtonState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

// A clickable control. Its look follows its state through the target graphic (its own graphic
// when none is set): a colour tint, or a picture swap on an image. While held, the target
// graphic's object shrinks to pressedScale about its centre with everything on it (and sinks,
// when the graphic is styled), easing in and out over a few frames; where it catches the
// pointer does not move. So a clear button over a face shows its press on the face it targets.
// Each click is also announced to the UI system's click listeners (the tap sound) unless
// clickSound is off, for buttons that are not pressed as buttons (a full-screen catcher).
class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  ButtonTransition transition = ButtonTransition::ColorTint;
  Handle<Graphic> targetGraphic;
  glm::vec4 normalColor{1};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float pressedScale = 0.94f;
  std::string highlightedSprite;
  std::string pressedSprite;
  std::string disabledSprite;
  bool clickSound = true;
  ResponseList<> onClick;

  static void Reflect(ClassBuilder<Button>& c);

  void SetInteractable(bool on) { interactable = on; }
  // Interactable itself, enabled, and not under a group that turns interaction off.
  bool IsInteractable() const;
  ButtonState State() const;
  bool IsPressed() const { return State() == ButtonState::Pressed; }
  bool IsHighlighted() const { return State() == ButtonState::Highlighted; }
  Graphic* TargetGraphic() const;
  // The target graphic when it is an image.
  Image* TargetImage() const;
  // Shows the current state on the target graphic; the UI system calls it each frame.
  void ApplyTransition();
  // How far the press shows, 0 (at rest) to 1 (held); eased towards the state by StepPress.
  float PressAmount() const { return press_; }
  void StepPress(float seconds);

  void OnPointerEnter(const PointerEvent&) override { ++pointersOver_; }
  void OnPointerExit(const PointerEvent&) override { pointersOver_ = pointersOver_ > 0 ? pointersOver_ - 1 : 0; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { presses_ = presses_ > 0 ? presses_ - 1 : 0; }
  void OnPointerClick(const PointerEvent&) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What the look and the state depend on, looked up again only after objects or components
  // changed (the world's structure version), since the UI system asks every frame.
  struct Found {
    const Object* owner = nullptr;
    uint64_t version = 0;
    std::vector<const CanvasGroup*> groups;  // on the button's object and each above it, nearest first
    Graphic* ownGraphic = nullptr;
    const Graphic* imageOf = nullptr;  // the graphic that image was cast from
    Image* image = nullptr;
  };
  const Found& Lookups() const;

  int pointersOver_ = 0;
  int presses_ = 0;
  mutable Found found_;
  float press_ = 0;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::ButtonTransition, "None", "ColorTint", "SpriteSwap");
SQUAD_ENUM_NAMES(engine::ButtonState, "Normal", "Highlighted", "Pressed", "Disabled");
