#pragma once
#include "services/player/VorlundAlertDialog.h"

namespace services {

// A blocking panel while the device has no network; it closes by itself once the network is
// back (checked every second). No request is made: the device's reachability is enough.
class VorlundNoInternetUser : public VorlundAlertDialog {
 public:
  engine::Variable<bool>* canCheckNotInternetUser = nullptr;

  static void Reflect(engine::ClassBuilder<VorlundNoInternetUser>& c);

  void CheckIfInternetIsOn();
  void CheckIfConnectionBack();
  void OpenAlertDialog() override;
  void CloseAlertDialog() override;

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  bool On() const { return canCheckNotInternetUser && canCheckNotInternetUser->Value(); }
  void ScheduleConnectionCheck();
};

}  // namespace services
