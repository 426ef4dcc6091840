#pragma once
#include <string>

#include "engine/content/Asset.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"

namespace services {

// The three string channels a rewarded video travels on, shared with the ad manager: the request
// (payload: the placement), the completion (a video was watched to the end) and the failure (no
// video could be shown). rvCancelledListener, when set, hears a video that was closed before its
// end or could not be shown after it was accepted, so a waiting button can be pressed again.
class VL_RVManager : public engine::Asset {
 public:
  using StringChannel = engine::EventChannel<std::string>;

  bool showLogs = false;
  StringChannel* rvRequest = nullptr;
  StringChannel* rvCompletedListener = nullptr;
  StringChannel* rvFailedListener = nullptr;
  StringChannel* rvCancelledListener = nullptr;

  static void Reflect(engine::ClassBuilder<VL_RVManager>& c);

  void RequestRV(const std::string& placement) {
    if (rvRequest) rvRequest->Raise(placement);
  }

  // The owner's two handlers (payload: the placement) on the completion and failure channels.
  template <auto OnCompleted, auto OnFailed, class Owner>
  void RegisterToCallbacks(Owner* owner) {
    if (rvCompletedListener) rvCompletedListener->Register<OnCompleted>(owner);
    if (rvFailedListener) rvFailedListener->Register<OnFailed>(owner);
  }
  template <auto OnCompleted, auto OnFailed, class Owner>
  void UnregisterFromCallbacks(Owner* owner) {
    if (rvCompletedListener) rvCompletedListener->Unregister<OnCompleted>(owner);
    if (rvFailedListener) rvFailedListener->Unregister<OnFailed>(owner);
  }
};

}  // namespace services
