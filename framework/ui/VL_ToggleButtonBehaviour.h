#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Vorlund {

// A two-state button bound to a shared bool (sound, vibration, pause): a click flips the value,
// and the pictures (and the label, where the art is text) show the current one.
class VL_ToggleButtonBehaviour : public engine::Component {
 public:
  std::string onSprite, onPressedSprite, offSprite, offPressedSprite;
  VL_BoolReference toggleVariable;
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Button> button;
  engine::ResponseList<> OnToggleOn;
  engine::ResponseList<> OnToggleOff;
  engine::Handle<engine::Text> label;  // optional
  std::string onText, offText;

  static void Reflect(engine::ClassBuilder<VL_ToggleButtonBehaviour>& c);

  engine::Button* Button();
  engine::Image* Image();
  void Toggle();
  void SetOn() { Set(true); }
  void SetOff() { Set(false); }
  void SetSprites(const std::string& onUp, const std::string& onDown, const std::string& offUp,
                  const std::string& offDown);
  void UpdateSprites();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { UpdateSprites(); }

 private:
  void Set(bool value);
  bool Bound() const;
  int clickListener_ = -1;
};

}  // namespace Vorlund
