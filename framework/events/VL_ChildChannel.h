#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Object.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Instancers.h"

namespace Vorlund {

// A channel that forwards every raise made with a payload to its main channel, after its own
// no-payload handlers and before payload handlers registered later. A raise without a payload
// is not forwarded (also for the void kind, which is a typed channel of the empty payload), and
// raising the main channel does not raise the child.
template <class T>
class VL_ChildChannel : public engine::EventChannel<T> {
 public:
  typename engine::ChannelOf<T>::Type* mainEvent = nullptr;

 protected:
  void OnEnable() override {
    if (mainEvent) this->template Register<&VL_ChildChannel::Forward>(this);
  }
  void OnDisable() override { this->template Unregister<&VL_ChildChannel::Forward>(this); }

 private:
  void Forward(const T& payload) {
    if (mainEvent) mainEvent->Raise(payload);
  }
};

using VL_BoolChildChannel = VL_ChildChannel<bool>;
using VL_FloatChildChannel = VL_ChildChannel<float>;
using VL_IntChildChannel = VL_ChildChannel<int>;
using VL_StringChildChannel = VL_ChildChannel<std::string>;
using VL_Vector2ChildChannel = VL_ChildChannel<glm::vec2>;
using VL_Vector3ChildChannel = VL_ChildChannel<glm::vec3>;
using VL_SceneObjectChildChannel = VL_ChildChannel<engine::Handle<engine::Object>>;
using VL_VoidChildChannel = VL_ChildChannel<engine::Void>;

}  // namespace Vorlund
