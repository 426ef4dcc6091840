#pragma once
#include <string>

#include "engine/content/Asset.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"

namespace Vorlund {

class VL_TutorialType;
class VL_UIPack;

// The options of the standard screens in one place: the end-of-level, pause and level-label
// controllers, the hint and the interface skin read them when their settings field is set.
class VL_UISettings : public engine::Asset {
 public:
  bool pauseGameWithMenuOpen = false;
  bool hidePauseMenuOnEndScreen = false;
  bool useStars = false;
  VL_FloatReference showWinPanelDelay{0.5f};
  VL_FloatReference showLosePanelDelay{0.5f};
  std::string levelLabelText = "lvl";
  bool hideLevelLabelOnEndScreen = false;
  VL_TutorialType* tutorialType = nullptr;
  float tutorialSpeedMultiplier = 1.0f;
  bool showTutorialText = false;
  bool showTutorialOnStart = false;
  bool hideTutorialOnTouch = false;
  VL_UIPack* spritesPack = nullptr;

  static void Reflect(engine::ClassBuilder<VL_UISettings>& c);

  // Applies spritesPack through the pack setter of the loaded scenes, if there is one.
  void ApplyPack();
};

}  // namespace Vorlund
