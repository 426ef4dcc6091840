#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Vorlund {

class VL_UtilityAnimations;

// Restyles a button from authored calls: interactable, label text and font, picture, tint and
// the pictures of its pressed, highlighted and disabled states. Its parts are found on first use
// (the label among the children, the image and the button on the object).
class VL_UIButtonSetter : public engine::Component {
 public:
  engine::Handle<engine::Text> textComponent;
  engine::Handle<engine::Image> imageComponent;
  engine::Handle<engine::Button> buttonComponent;

  static void Reflect(engine::ClassBuilder<VL_UIButtonSetter>& c);

  engine::Text* Text();
  engine::Image* Image();
  engine::Button* Button();
  VL_UtilityAnimations* Animations();

  // A missing constant or variable counts as false.
  void SetInteractable(bool value);
  void SetInteractable(engine::Constant<bool>* value) { SetInteractable(value && value->Value()); }
  void SetInteractable(engine::Variable<bool>* value) { SetInteractable(value && value->Value()); }
  // A missing shared value writes the empty text; a shared value of another kind does too.
  void SetText(const std::string& value);
  void SetText(int value);
  void SetText(float value);
  void SetText(engine::Asset* sharedValue);
  void SetFont(const std::string& font);
  void SetImage(const std::string& sprite);
  void SetImageColor(const glm::vec4& color);
  void SetPressedImage(const std::string& sprite);
  void SetHighlightImage(const std::string& sprite);
  void SetDisabledImage(const std::string& sprite);

 private:
  engine::Handle<VL_UtilityAnimations> animations_;
};

}  // namespace Vorlund
