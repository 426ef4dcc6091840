#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"
#include "framework/events/VL_ValueReference.h"
#include "services/ads/VL_RVManager.h"

namespace engine {
class Button;
}

namespace services {

// Turns a button into "watch a video for a reward": a click sends a rewarded-video request with
// this button's placement and waits for the answer. Every watched video calls onRvSuccess; every
// rvToWatch-th one also calls onComplete. A failure calls onRvFail. While a request is pending
// further clicks are ignored; a video closed before its end returns the button to idle silently.
class VL_RVButton : public engine::Component {
 public:
  VL_RVManager* manager = nullptr;
  Vorlund::VL_StringReference rvPlacement;
  Vorlund::VL_IntReference rvToWatch{1};  // videos needed for one completion
  engine::ResponseList<std::string> onRvSuccess;
  engine::ResponseList<std::string> onRvFail;
  engine::ResponseList<std::string> onComplete;
  engine::Handle<engine::Button> button;  // found on the same object when not set

  static void Reflect(engine::ClassBuilder<VL_RVButton>& c);

  void SendRVRequest();
  void RegisterToEvents();
  void UnregisterFromEvents();
  void OnRVResponse(const std::string& value);
  void OnRVFail(const std::string& value);
  void OnRVCancel(const std::string& value);
  void RestartCounter() { watched_ = 0; }

  engine::Button* Button();
  int Watched() const { return watched_; }
  void SetWatched(int watched) { watched_ = watched; }
  // A request is waiting for its answer.
  bool RegisteredToEvents() const { return registeredToEvents_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool registeredToEvents_ = false;
  int watched_ = 0;
  int clickListener_ = 0;
};

}  // namespace services
