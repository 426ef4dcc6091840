#pragma once
#include <vector>

#include "engine/events/ChannelRef.h"
#include "engine/reflect/ResponseList.h"

namespace Vorlund {

// Invokes onRaise with the payload of each raise of any of its channels while it is enabled.
// References that yield no channel are skipped.
template <class T>
class VL_SimpleChannelListener : public engine::Component {
 public:
  std::vector<engine::ChannelRef<T>> eventReferences;
  engine::ResponseList<T> onRaise;

 protected:
  void OnEnable() override {
    for (auto& ref : eventReferences)
      if (auto* c = ref.Get()) {
        c->template Register<&VL_SimpleChannelListener::Respond>(this);
        registered_.push_back(c);
      }
  }
  void OnDisable() override {
    // The same channels it registered on, even if a reference now yields another one.
    for (auto* c : registered_) c->template Unregister<&VL_SimpleChannelListener::Respond>(this);
    registered_.clear();
  }

 private:
  void Respond(const T& payload) { onRaise.Invoke(payload); }
  std::vector<engine::EventChannel<T>*> registered_;
};

using VL_SimpleBoolListener = VL_SimpleChannelListener<bool>;
using VL_SimpleFloatListener = VL_SimpleChannelListener<float>;
using VL_SimpleIntListener = VL_SimpleChannelListener<int>;
using VL_SimpleStringListener = VL_SimpleChannelListener<std::string>;
using VL_SimpleVector2Listener = VL_SimpleChannelListener<glm::vec2>;
using VL_SimpleVector3Listener = VL_SimpleChannelListener<glm::vec3>;
using VL_SimpleSceneObjectListener = VL_SimpleChannelListener<engine::Handle<engine::Object>>;
using VL_SimpleVoidListener = VL_SimpleChannelListener<engine::Void>;

}  // namespace Vorlund
