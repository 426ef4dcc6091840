/*
 * Turns the end of a level into screen channels. A win or loss schedules a delayed open call, and
 * that call raises the matching open channel; the level end cancels whatever is still scheduled
 * and raises both close channels. The menu touches no screen itself and keeps no record of which
 * one is open.
 */
#include "framework/levels/VL_EndLevelMenu.h"

#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

using engine::RaiseIfSet;

void VL_EndLevelMenu::Reflect(engine::ClassBuilder<VL_EndLevelMenu>& c) {
  c.Field("settings", &VL_EndLevelMenu::settings)
      .Field("showWinPanelDelay", &VL_EndLevelMenu::showWinPanelDelay)
      .Field("showLosePanelDelay", &VL_EndLevelMenu::showLosePanelDelay)
      .Field("onLevelWinEvent", &VL_EndLevelMenu::onLevelWinEvent)
      .Field("onLevelLoseEvent", &VL_EndLevelMenu::onLevelLoseEvent)
      .Field("onLevelEnd", &VL_EndLevelMenu::onLevelEnd)
      .Field("onWinScreenOpen", &VL_EndLevelMenu::onWinScreenOpen)
      .Field("onWinScreenClose", &VL_EndLevelMenu::onWinScreenClose)
      .Field("onLoseScreenOpen", &VL_EndLevelMenu::onLoseScreenOpen)
      .Field("onLoseScreenClose", &VL_EndLevelMenu::onLoseScreenClose)
      .Method("ShowWinPanel", &VL_EndLevelMenu::ShowWinPanel)
      .Method("ShowLosePanel", &VL_EndLevelMenu::ShowLosePanel)
      .Method("OpenWinPanel", &VL_EndLevelMenu::OpenWinPanel)
      .Method("OpenLosePanel", &VL_EndLevelMenu::OpenLosePanel)
      .Method("CloseWinPanel", &VL_EndLevelMenu::CloseWinPanel)
      .Method("CloseLosePanel", &VL_EndLevelMenu::CloseLosePanel)
      .Method("HidePanels", &VL_EndLevelMenu::HidePanels);
}

void VL_EndLevelMenu::OnEnable() {
  if (onLevelWinEvent) onLevelWinEvent->Register<&VL_EndLevelMenu::ShowWinPanel>(this);
  if (onLevelLoseEvent) onLevelLoseEvent->Register<&VL_EndLevelMenu::ShowLosePanel>(this);
  if (onLevelEnd) onLevelEnd->Register<&VL_EndLevelMenu::HidePanels>(this);
}

// The fields are read again here, so they must still hold the channels that OnEnable registered
// on.
void VL_EndLevelMenu::OnDisable() {
  if (onLevelWinEvent) onLevelWinEvent->Unregister<&VL_EndLevelMenu::ShowWinPanel>(this);
  if (onLevelLoseEvent) onLevelLoseEvent->Unregister<&VL_EndLevelMenu::ShowLosePanel>(this);
  if (onLevelEnd) onLevelEnd->Unregister<&VL_EndLevelMenu::HidePanels>(this);
}

void VL_EndLevelMenu::ShowWinPanel() {
  // The string is the key by which HidePanels cancels this call, so the two spellings must match.
  // The delay is read now: with no settings and the default of 1.0, the screen opens one second of
  // game time later.
  Invoke("OpenWinPanel", WinPanelDelay(), [this] { OpenWinPanel(); });
}

void VL_EndLevelMenu::ShowLosePanel() {
  Invoke("OpenLosePanel", LosePanelDelay(), [this] { OpenLosePanel(); });
}

void VL_EndLevelMenu::OpenWinPanel() { RaiseIfSet(onWinScreenOpen); }
void VL_EndLevelMenu::OpenLosePanel() { RaiseIfSet(onLoseScreenOpen); }
void VL_EndLevelMenu::CloseWinPanel() { RaiseIfSet(onWinScreenClose); }
void VL_EndLevelMenu::CloseLosePanel() { RaiseIfSet(onLoseScreenClose); }

// Both close channels are raised whichever screen was open, and also when none was, so a listener
// can receive a close without an open before it.
void VL_EndLevelMenu::HidePanels() {
  CancelInvoke("OpenWinPanel");
  CancelInvoke("OpenLosePanel");
  CloseWinPanel();
  CloseLosePanel();
}

}  // namespace Vorlund
