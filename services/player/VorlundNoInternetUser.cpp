/*
 * Opens the panel when the device is unreachable, then polls once a second and closes it when
 * reachability returns. Resuming the app runs the first check; pausing it cancels the poll and
 * closes the panel, so each resume decides afresh. The poll is one named timer, and both
 * scheduling and cancelling go by that name.
 */
#include "services/player/VorlundNoInternetUser.h"

#include "engine/core/World.h"
#include "engine/platform/DeviceStatus.h"
#include "engine/reflect/ClassBuilder.h"

namespace services {

void VorlundNoInternetUser::Reflect(engine::ClassBuilder<VorlundNoInternetUser>& c) {
  c.Field("canCheckNotInternetUser", &VorlundNoInternetUser::canCheckNotInternetUser)
      .Method("CheckIfInternetIsOn", &VorlundNoInternetUser::CheckIfInternetIsOn)
      .Method("CheckIfConnectionBack", &VorlundNoInternetUser::CheckIfConnectionBack)
      .Method("OpenAlertDialog", &VorlundNoInternetUser::OpenAlertDialog)
      .Method("CloseAlertDialog", &VorlundNoInternetUser::CloseAlertDialog);
}

void VorlundNoInternetUser::ScheduleConnectionCheck() {
  Invoke("CheckIfConnectionBack", 1.0f, [this] {
    // Rearmed before the check, so the CancelInvoke in a successful check also removes this next
    // run; in the other order the timer would outlive the closed panel.
    ScheduleConnectionCheck();  // repeats until stopped
    CheckIfConnectionBack();
  });
}

void VorlundNoInternetUser::CheckIfInternetIsOn() {
  if (!On()) return;
  CancelInvoke("CheckIfConnectionBack");
  if (GetWorld().Get<engine::DeviceStatus>().Reachable() || IsAlertOpened()) return;
  OpenAlertDialog();
  ScheduleConnectionCheck();
}

void VorlundNoInternetUser::CheckIfConnectionBack() {
  if (!On() || !GetWorld().Get<engine::DeviceStatus>().Reachable()) return;
  CancelInvoke("CheckIfConnectionBack");
  CloseAlertDialog();
}

void VorlundNoInternetUser::OpenAlertDialog() {
  SetOpen(true);
  if (ShowPopUp) ShowPopUp->Raise();
}

void VorlundNoInternetUser::CloseAlertDialog() {
  SetOpen(false);
  if (HidePopUp) HidePopUp->Raise();
}

void VorlundNoInternetUser::OnApplicationPause(bool paused) {
  if (!On()) return;
  if (!paused) {
    CheckIfInternetIsOn();
    return;
  }
  CancelInvoke("CheckIfConnectionBack");
  CloseAlertDialog();
}

}  // namespace services
