#pragma once
#include <string>

#include "engine/content/Asset.h"
#include "engine/reflect/ReflectFwd.h"

namespace Vorlund {

// An interface skin: the fonts and pictures of the standard menus (pause, sound and vibration
// switches, reload, win and lose screens, stars). Pictures and fonts are content paths.
class VL_UIPack : public engine::Asset {
 public:
  std::string buttonFont, labelFont;
  std::string pauseButtonUp, pauseButtonDown;
  std::string vibrationOnUp, vibrationOnDown, vibrationOffUp, vibrationOffDown;
  std::string reloadUp, reloadDown;
  std::string audioOnUp, audioOnDown, audioOffUp, audioOffDown;
  std::string win, lose;
  std::string winContinueUp, winContinueDown, winRetryUp, winRetryDown;
  std::string loseRetryUp, loseRetryDown;
  std::string shine, starsBackground, starLeft, starMiddle, starRight;

  static void Reflect(engine::ClassBuilder<VL_UIPack>& c);
};

}  // namespace Vorlund
