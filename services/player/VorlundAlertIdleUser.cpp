/*
 * Runs an idle watch and a quit countdown as two chains of delayed calls. CheckIfIdle schedules
 * itself until it finds the user idle, then raises ShowPopUp and stops; OpenAlertDialog starts the
 * countdown, and CloseAlertDialog ends it and starts the watch again. Both chains are cancelled by
 * name, so the strings given to Invoke and CancelInvoke must match. LastIdleTime is shared by the
 * touch polling, the checks and the restarts.
 */
#include "services/player/VorlundAlertIdleUser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceStatus.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"

namespace services {

void VorlundAlertIdleUser::Reflect(engine::ClassBuilder<VorlundAlertIdleUser>& c) {
  c.Field("autoInit", &VorlundAlertIdleUser::autoInit)
      .Field("checkIfUserIsIdle", &VorlundAlertIdleUser::checkIfUserIsIdle)
      .Field("secondIdleTimeToCatch", &VorlundAlertIdleUser::secondIdleTimeToCatch)
      .Field("secondToKeepPopupActive", &VorlundAlertIdleUser::secondToKeepPopupActive)
      .Field("counterTXT", &VorlundAlertIdleUser::counterTXT)
      .Field("QuitApplication", &VorlundAlertIdleUser::QuitApplication)
      .Method("StartChecking", &VorlundAlertIdleUser::StartChecking)
      .Method("PauseCheckIdle", &VorlundAlertIdleUser::PauseCheckIdle)
      .Method("ResumeCheckIdle", &VorlundAlertIdleUser::ResumeCheckIdle)
      .Method("CheckIfIdle", &VorlundAlertIdleUser::CheckIfIdle)
      .Method("OpenAlertDialog", &VorlundAlertIdleUser::OpenAlertDialog)
      .Method("CloseAlertDialog", &VorlundAlertIdleUser::CloseAlertDialog)
      .Method("UpdateCounter", &VorlundAlertIdleUser::UpdateCounter)
      .Method("CloseTheApplication", &VorlundAlertIdleUser::CloseTheApplication);
}

float VorlundAlertIdleUser::Now() const { return static_cast<float>(GetWorld().GetTime().unscaledTime); }

void VorlundAlertIdleUser::Start() {
  LastIdleTime = Now();
  // This only turns the switch on; the watch itself begins with StartChecking.
  if (autoInit && autoInit->Value() && checkIfUserIsIdle) checkIfUserIsIdle->SetValue(true);
}

void VorlundAlertIdleUser::Update() {
  // Any finger down counts, also during the countdown (only closing the panel stops that).
  if (GetWorld().GetInput().TouchCount() > 0) LastIdleTime = Now();
}

void VorlundAlertIdleUser::ScheduleCheck(float seconds) { Invoke("CheckIfIdle", seconds, [this] { CheckIfIdle(); }); }

void VorlundAlertIdleUser::ScheduleCounter() { Invoke("UpdateCounter", 1.0f, [this] { UpdateCounter(); }); }

void VorlundAlertIdleUser::StartChecking() {
  // While the switch is off the started flag stays false, so a later call can still begin the
  // watch. Once started, further calls do nothing and no second chain of checks appears.
  if (!Checking() || alreadyStartedCheckIdleUser) return;
  alreadyStartedCheckIdleUser = true;
  ScheduleCheck(IdleSeconds());
  Say("start checking if Idle User");
}

void VorlundAlertIdleUser::CheckIfIdle() {
  Say("<color=red>check if Idle User</color>");
  const float idle = Now() - LastIdleTime;
  // The 0.1 s slack covers rounding and a check that fires slightly early: with a limit of 30 s,
  // 29.95 s without a touch already counts as idle.
  if (idle >= IdleSeconds() - 0.1f) {
    Say("IDLE USER FOUND");
    if (!IsAlertOpened()) {
      if (ShowPopUp) ShowPopUp->Raise();  // the watch waits until the panel is closed
      return;
    }
    Say("<color=red>CAN'T SHOW IDLE MESSAGE BECAUSE NO INTERNET PANEL IS SHOWING</color>");
    // Another alert holds the shared flag, so the check tries again each second until that panel
    // closes.
    ScheduleCheck(1.0f);
    return;
  }
  Say("NOT IDLE USER FOUND");
  // Waits just until the limit could be reached: with a limit of 30 s and the last touch 12 s ago,
  // the next check comes in 18 s.
  ScheduleCheck(std::abs(IdleSeconds() - idle));
}

void VorlundAlertIdleUser::OpenAlertDialog() {
  // The flag is set first so that other alerts see a panel open for the whole countdown.
  SetOpen(true);
  if (engine::Text* counter = counterTXT.Get())
    counter->SetText(std::to_string(secondToKeepPopupActive ? secondToKeepPopupActive->Value() : 0));
  ScheduleCounter();
}

void VorlundAlertIdleUser::UpdateCounter() {
  engine::Text* counter = counterTXT.Get();
  if (!counter) return;
  // The label holds the countdown; anything else in it counts as 0.
  char* end = nullptr;
  const long shown = std::strtol(counter->GetText().c_str(), &end, 10);
  // A label showing 5 becomes 4 on the first tick and reaches 0 on the fifth. Values below zero
  // are held at 0.
  const int left = std::max(0, static_cast<int>(end && *end == '\0' ? shown : 0) - 1);
  counter->SetText(std::to_string(left));
  // Each tick schedules the next; CloseAlertDialog and CloseTheApplication are what cancel it.
  ScheduleCounter();
  // The tween may outlast this component, so its callback keeps a handle and checks it before use.
  engine::Handle<VorlundAlertIdleUser> self(this);
  auto& tweens = GetWorld().Get<engine::TweenSystem>();
  engine::Transform& t = counter->GetObject().GetTransform();
  // A pulse still running is stopped and the scale put back to 1, so that the new pulse does not
  // start from a half-grown label.
  tweens.Kill(&t);
  t.SetLocalScale(glm::vec3(1));
  tweens.Scale(t, 1.3f, 0.1f)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InBounce)
      .OnComplete([self, left] {
        // Quitting is requested when the pulse at 0 ends, about 0.2 s after the label changes: two
        // loops of 0.1 s.
        if (VorlundAlertIdleUser* alert = self.Get(); alert && left <= 0 && alert->QuitApplication)
          alert->QuitApplication->Raise();
      });
}

void VorlundAlertIdleUser::CloseTheApplication() {
  if (HidePopUp) HidePopUp->Raise();
  Say("force quit the application!!!");
  // Cancelled after the raise, because a listener that answers it with CloseAlertDialog would
  // schedule a new check.
  CancelInvoke("UpdateCounter");
  CancelInvoke("CheckIfIdle");
  GetWorld().Get<engine::DeviceStatus>().Quit();
}

void VorlundAlertIdleUser::CloseAlertDialog() {
  SetOpen(false);
  CancelInvoke("UpdateCounter");
  // Closing counts as activity, so the user gets a full idle period before the panel can return.
  LastIdleTime = Now();
  ScheduleCheck(IdleSeconds());
}

void VorlundAlertIdleUser::PauseCheckIdle() {
  if (!Checking() || !alreadyStartedCheckIdleUser) return;
  CancelInvoke("CheckIfIdle");
  Say("pause check if Idle User");
}

void VorlundAlertIdleUser::ResumeCheckIdle() {
  if (!Checking() || !alreadyStartedCheckIdleUser) return;
  // Dropping a pending check first keeps a single chain when resume is called twice or without a
  // pause. The time spent paused does not count as idle.
  CancelInvoke("CheckIfIdle");
  LastIdleTime = Now();
  ScheduleCheck(IdleSeconds());
  Say("resume check if Idle User");
}

}  // namespace services
