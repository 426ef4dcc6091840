/*
 * Translates level and gameplay channels into show and hide signals for the pause button, and menu
 * calls into pause requests plus open and close signals. No state is kept here: nothing remembers
 * whether the button is shown or the menu is open, so a repeated call raises its channels again.
 * The handlers are attached while the component is enabled and detached when it is disabled. An
 * unset channel is skipped.
 */
#include "framework/levels/VL_PauseMenu.h"

#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void VL_PauseMenu::Reflect(engine::ClassBuilder<VL_PauseMenu>& c) {
  c.Field("settings", &VL_PauseMenu::settings)
      .Field("pauseGameWithMenuOpen", &VL_PauseMenu::pauseGameWithMenuOpen)
      .Field("hideOnEndScreen", &VL_PauseMenu::hideOnEndScreen)
      .Field("onLevelStartEvent", &VL_PauseMenu::onLevelStartEvent)
      .Field("onLevelEndEvent", &VL_PauseMenu::onLevelEndEvent)
      .Field("onGameplayEndEvent", &VL_PauseMenu::onGameplayEndEvent)
      .Field("gamePauseRequest", &VL_PauseMenu::gamePauseRequest)
      .Field("onPauseButtonShowEvent", &VL_PauseMenu::onPauseButtonShowEvent)
      .Field("onPauseButtonHideEvent", &VL_PauseMenu::onPauseButtonHideEvent)
      .Field("onPauseMenuOpenEvent", &VL_PauseMenu::onPauseMenuOpenEvent)
      .Field("onPauseMenuCloseEvent", &VL_PauseMenu::onPauseMenuCloseEvent)
      .Method("OpenMenu", &VL_PauseMenu::OpenMenu)
      .Method("CloseMenu", &VL_PauseMenu::CloseMenu)
      .Method("ShowButton", &VL_PauseMenu::ShowButton)
      .Method("HideButton", &VL_PauseMenu::HideButton)
      .Method("HideOnGameOver", &VL_PauseMenu::HideOnGameOver);
}

void VL_PauseMenu::OnEnable() {
  if (onLevelStartEvent) onLevelStartEvent->Register<&VL_PauseMenu::ShowButton>(this);
  if (onLevelEndEvent) onLevelEndEvent->Register<&VL_PauseMenu::HideButton>(this);
  if (onGameplayEndEvent) onGameplayEndEvent->Register<&VL_PauseMenu::HideOnGameOver>(this);
}

void VL_PauseMenu::OnDisable() {
  if (onLevelStartEvent) onLevelStartEvent->Unregister<&VL_PauseMenu::ShowButton>(this);
  if (onLevelEndEvent) onLevelEndEvent->Unregister<&VL_PauseMenu::HideButton>(this);
  if (onGameplayEndEvent) onGameplayEndEvent->Unregister<&VL_PauseMenu::HideOnGameOver>(this);
}

void VL_PauseMenu::ShowButton() {
  if (onPauseButtonShowEvent) onPauseButtonShowEvent->Raise();
}

void VL_PauseMenu::HideButton() {
  if (onPauseButtonHideEvent) onPauseButtonHideEvent->Raise();
}

// The option is read when gameplay ends, not at registration, so a change made during a level
// still counts.
void VL_PauseMenu::HideOnGameOver() {
  if (HideOnEndScreen()) HideButton();
}

// The pause request goes out before the open channel, so handlers of the latter run after the
// pause was asked for. With the option off the menu still opens, only without a request.
void VL_PauseMenu::OpenMenu() {
  if (PauseGameWithMenuOpen() && gamePauseRequest) gamePauseRequest->Raise(true);
  if (onPauseMenuOpenEvent) onPauseMenuOpenEvent->Raise();
}

void VL_PauseMenu::CloseMenu() {
  if (PauseGameWithMenuOpen() && gamePauseRequest) gamePauseRequest->Raise(false);
  if (onPauseMenuCloseEvent) onPauseMenuCloseEvent->Raise();
}

}  // namespace Vorlund
