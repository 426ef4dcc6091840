#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Vorlund {

class VL_ToggleButtonBehaviour;
class VL_UIPack;
class VL_UISettings;

// Restyles the standard menus with an interface skin: the switches' four pictures, the buttons'
// up and down pictures, the win and lose art, the stars and the fonts. Unset references, and
// pictures the pack leaves empty, are left as they are.
class VL_UIPackSetter : public engine::Component {
 public:
  VL_UISettings* settings = nullptr;
  VL_UIPack* pack = nullptr;
  std::vector<engine::Handle<engine::Text>> labels;
  std::vector<engine::Handle<engine::Text>> buttonLabels;
  engine::Handle<VL_ToggleButtonBehaviour> pauseButton, vibrationButton, audioButton;
  engine::Handle<engine::Button> reloadButton, winContinueButton, winRetryButton, loseRetryButton;
  engine::Handle<engine::Image> winImage, loseImage;
  std::vector<engine::Handle<engine::Image>> shineImages;
  engine::Handle<engine::Image> starsBackground, starLeft, starMiddle, starRight;

  static void Reflect(engine::ClassBuilder<VL_UIPackSetter>& c);

  // The settings' skin when settings is set, else the own one.
  VL_UIPack* Pack() const;
  void SetPackAsset(VL_UIPack* value);
  void SetPack() { SetPack(Pack()); }
  void SetPack(VL_UIPack* value);
};

}  // namespace Vorlund
