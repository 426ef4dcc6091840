#pragma once
#include "engine/core/Component.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"
#include "framework/ui/VL_UISettings.h"

namespace Vorlund {

// Shows the pause button while a level is played and pauses the game while its menu is open.
// The button and menu react to the raised channels.
class VL_PauseMenu : public engine::Component {
 public:
  VL_UISettings* settings = nullptr;  // when set, its two options replace the fields below
  VL_BoolReference pauseGameWithMenuOpen{true};
  VL_BoolReference hideOnEndScreen{true};
  engine::VoidEventChannel* onLevelStartEvent = nullptr;
  engine::VoidEventChannel* onLevelEndEvent = nullptr;
  engine::VoidEventChannel* onGameplayEndEvent = nullptr;
  engine::EventChannel<bool>* gamePauseRequest = nullptr;
  engine::VoidEventChannel* onPauseButtonShowEvent = nullptr;
  engine::VoidEventChannel* onPauseButtonHideEvent = nullptr;
  engine::VoidEventChannel* onPauseMenuOpenEvent = nullptr;
  engine::VoidEventChannel* onPauseMenuCloseEvent = nullptr;

  static void Reflect(engine::ClassBuilder<VL_PauseMenu>& c);

  bool PauseGameWithMenuOpen() const {
    return settings ? settings->pauseGameWithMenuOpen : pauseGameWithMenuOpen.Value();
  }
  bool HideOnEndScreen() const { return settings ? settings->hidePauseMenuOnEndScreen : hideOnEndScreen.Value(); }
  void OpenMenu();
  void CloseMenu();
  void ShowButton();
  void HideButton();
  void HideOnGameOver();

 protected:
  void Awake() override { HideButton(); }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Vorlund
