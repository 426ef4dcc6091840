#pragma once
#include "engine/core/Handle.h"
#include "services/player/VorlundAlertDialog.h"

namespace engine {
class Text;
}

namespace services {

// Watches for touches; after secondIdleTimeToCatch seconds without one it shows a panel with a
// countdown, and when the countdown reaches zero the application quits. Closing the panel starts
// the watch again.
class VorlundAlertIdleUser : public VorlundAlertDialog {
 public:
  engine::Variable<bool>* autoInit = nullptr;
  engine::Variable<bool>* checkIfUserIsIdle = nullptr;
  engine::Variable<float>* secondIdleTimeToCatch = nullptr;
  engine::Variable<int>* secondToKeepPopupActive = nullptr;
  engine::Handle<engine::Text> counterTXT;
  engine::VoidEventChannel* QuitApplication = nullptr;
  float LastIdleTime = 0;  // real (unscaled) time of the last touch
  bool alreadyStartedCheckIdleUser = false;

  static void Reflect(engine::ClassBuilder<VorlundAlertIdleUser>& c);

  void StartChecking();
  void PauseCheckIdle();
  void ResumeCheckIdle();
  void CheckIfIdle();
  void OpenAlertDialog() override;
  void CloseAlertDialog() override;
  void UpdateCounter();
  void CloseTheApplication();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Checking() const { return checkIfUserIsIdle && checkIfUserIsIdle->Value(); }
  float IdleSeconds() const { return secondIdleTimeToCatch ? secondIdleTimeToCatch->Value() : 0; }
  float Now() const;
  void ScheduleCheck(float seconds);
  void ScheduleCounter();
};

}  // namespace services
