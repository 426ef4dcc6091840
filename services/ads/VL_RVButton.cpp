/*
 * Runs the button side of a rewarded video: a click subscribes to the answers, then raises the
 * request, and the first matching answer unsubscribes again. registeredToEvents_ doubles as the
 * "request pending" state, so subscribing and waiting begin and end together. The reflection of
 * VL_RVManager, whose channels carry the traffic, is here too.
 */
#include "services/ads/VL_RVButton.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"

namespace services {

void VL_RVManager::Reflect(engine::ClassBuilder<VL_RVManager>& c) {
  c.Field("showLogs", &VL_RVManager::showLogs)
      .Field("rvRequest", &VL_RVManager::rvRequest)
      .Field("rvCompletedListener", &VL_RVManager::rvCompletedListener)
      .Field("rvFailedListener", &VL_RVManager::rvFailedListener)
      .Field("rvCancelledListener", &VL_RVManager::rvCancelledListener)
      .Method("RequestRV", &VL_RVManager::RequestRV);
}

void VL_RVButton::Reflect(engine::ClassBuilder<VL_RVButton>& c) {
  c.Field("manager", &VL_RVButton::manager)
      .Field("rvPlacement", &VL_RVButton::rvPlacement)
      .Field("rvToWatch", &VL_RVButton::rvToWatch)
      .Field("onRvSuccess", &VL_RVButton::onRvSuccess)
      .Field("onRvFail", &VL_RVButton::onRvFail)
      .Field("onComplete", &VL_RVButton::onComplete)
      .Field("button", &VL_RVButton::button)
      .Method("SendRVRequest", &VL_RVButton::SendRVRequest)
      .Method("RestartCounter", &VL_RVButton::RestartCounter)
      .Method("SetWatched", &VL_RVButton::SetWatched);
}

// Looks for the component only while the handle is empty, and can still return null when the
// object has no button.
engine::Button* VL_RVButton::Button() {
  if (!button) button = GetObject().GetComponent<engine::Button>();
  return button.Get();
}

void VL_RVButton::OnEnable() {
  if (engine::Button* b = Button()) clickListener_ = b->onClick.AddListener([this] { SendRVRequest(); });
}

void VL_RVButton::OnDisable() {
  // Uses the handle as it is, without a new lookup: a button that was never found has no listener
  // to remove.
  if (engine::Button* b = button.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
  // Disabling also gives up a pending request, so its answer is no longer heard or counted.
  UnregisterFromEvents();
}

void VL_RVButton::SendRVRequest() {
  if (registeredToEvents_) return;
  // Subscribes before the request is raised, since the answer may come back while RequestRV is
  // still running.
  RegisterToEvents();
  if (manager) manager->RequestRV(rvPlacement.Value());
}

void VL_RVButton::RegisterToEvents() {
  if (manager) {
    manager->RegisterToCallbacks<&VL_RVButton::OnRVResponse, &VL_RVButton::OnRVFail>(this);
    if (manager->rvCancelledListener) manager->rvCancelledListener->Register<&VL_RVButton::OnRVCancel>(this);
  }
  registeredToEvents_ = true;
}

void VL_RVButton::UnregisterFromEvents() {
  if (!registeredToEvents_) return;
  if (manager) {
    manager->UnregisterFromCallbacks<&VL_RVButton::OnRVResponse, &VL_RVButton::OnRVFail>(this);
    if (manager->rvCancelledListener) manager->rvCancelledListener->Unregister<&VL_RVButton::OnRVCancel>(this);
  }
  registeredToEvents_ = false;
}

void VL_RVButton::OnRVResponse(const std::string& value) {
  // The completion channel is shared, so an answer for another placement is ignored and this
  // button keeps waiting.
  if (value != rvPlacement.Value()) return;
  // Back to idle before the responses run, so one of them may send the next request at once.
  UnregisterFromEvents();
  onRvSuccess.Invoke(value);
  ++watched_;
  // With rvToWatch at 3, the count goes 1, 2, 3; the third video calls onComplete and the count
  // returns to 0. Using >= also completes when SetWatched put the count past the goal. The reset
  // comes after onComplete, so a response there still reads the full count, but a value it sets is
  // overwritten.
  if (watched_ >= rvToWatch.Value()) {
    onComplete.Invoke(value);
    watched_ = 0;
  }
}

// Any failure answers every waiting button: the ad manager fails a request only when no video
// was available at all.
void VL_RVButton::OnRVFail(const std::string& value) {
  UnregisterFromEvents();
  onRvFail.Invoke(value);
}

// Ends the wait for this placement without calling a response or changing the watched count.
void VL_RVButton::OnRVCancel(const std::string& value) {
  if (value == rvPlacement.Value()) UnregisterFromEvents();
}

}  // namespace services
