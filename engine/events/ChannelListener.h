#pragma once
#include "engine/events/ChannelRef.h"
#include "engine/reflect/ResponseList.h"

namespace engine {

// Calls its responses with the payload of every raise of its channel while it runs.
template <class T>
class ChannelListener : public Component {
 public:
  ChannelRef<T> channel;
  ResponseList<T> responses;

 protected:
  void OnEnable() override {
    if (auto* c = channel.Get()) {
      registered_ = c;
      c->template Register<&ChannelListener::OnRaise>(this);
    }
  }
  void OnDisable() override {
    if (registered_) registered_->template Unregister<&ChannelListener::OnRaise>(this);
    registered_ = nullptr;
  }

 private:
  void OnRaise(const T& value) { responses.Invoke(value); }
  EventChannel<T>* registered_ = nullptr;
};

}  // namespace engine
