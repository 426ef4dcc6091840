/*
 * Supplies the default open and close behaviour of the alerts, which is only to write the shared
 * open flag, and the log output for their trace text. Derived alerts put their text in Message
 * through Say; it reaches the log when MessageToPrint is called.
 */
#include "services/player/VorlundAlertDialog.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace services {

void VorlundAlertDialog::Reflect(engine::ClassBuilder<VorlundAlertDialog>& c) {
  c.Field("ShowPopUp", &VorlundAlertDialog::ShowPopUp)
      .Field("HidePopUp", &VorlundAlertDialog::HidePopUp)
      .Field("IsAlertDialogOpen", &VorlundAlertDialog::IsAlertDialogOpen)
      .Field("IsDebugMessagesOn", &VorlundAlertDialog::IsDebugMessagesOn)
      .Field("Message", &VorlundAlertDialog::Message)
      .Method("OpenAlertDialog", &VorlundAlertDialog::OpenAlertDialog)
      .Method("CloseAlertDialog", &VorlundAlertDialog::CloseAlertDialog)
      .Method("MessageToPrint", &VorlundAlertDialog::MessageToPrint);
}

void VorlundAlertDialog::OpenAlertDialog() { SetOpen(true); }

void VorlundAlertDialog::CloseAlertDialog() { SetOpen(false); }

void VorlundAlertDialog::MessageToPrint() {
  // An unassigned switch counts as off, so nothing is logged without it.
  if (IsDebugMessagesOn && IsDebugMessagesOn->Value() && Message) GetWorld().GetLog().Info(Message->Value());
}

}  // namespace services
