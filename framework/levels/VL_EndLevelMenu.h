#pragma once
#include "engine/core/Component.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"
#include "framework/ui/VL_UISettings.h"

namespace Vorlund {

// Opens the win or lose screen a moment (game time) after the level ends, so the last shot can be
// seen, and closes both when the level is left. The screens react to the raised channels.
class VL_EndLevelMenu : public engine::Component {
 public:
  VL_UISettings* settings = nullptr;  // when set, its delays replace the two below
  VL_FloatReference showWinPanelDelay{1.0f};
  VL_FloatReference showLosePanelDelay{1.0f};
  engine::VoidEventChannel* onLevelWinEvent = nullptr;
  engine::VoidEventChannel* onLevelLoseEvent = nullptr;
  engine::VoidEventChannel* onLevelEnd = nullptr;
  engine::VoidEventChannel* onWinScreenOpen = nullptr;
  engine::VoidEventChannel* onWinScreenClose = nullptr;
  engine::VoidEventChannel* onLoseScreenOpen = nullptr;
  engine::VoidEventChannel* onLoseScreenClose = nullptr;

  static void Reflect(engine::ClassBuilder<VL_EndLevelMenu>& c);

  float WinPanelDelay() const { return settings ? settings->showWinPanelDelay.Value() : showWinPanelDelay.Value(); }
  float LosePanelDelay() const { return settings ? settings->showLosePanelDelay.Value() : showLosePanelDelay.Value(); }
  void ShowWinPanel();
  void ShowLosePanel();
  void OpenWinPanel();
  void OpenLosePanel();
  void CloseWinPanel();
  void CloseLosePanel();
  // Also drops a screen still waiting for its delay, so it never opens over the next level.
  void HidePanels();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Vorlund
