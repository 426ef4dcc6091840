#pragma once
#include "engine/core/Handle.h"
#include "engine/events/Instancers.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

enum class ChannelRefMode { Channel = 0, ChannelInstancer = 1, Variable = 2, VariableInstancer = 3 };

// The facility's reference to a channel: a channel asset, the channel of a channel instancer,
// or the change channel of a variable or variable instancer.
template <class T>
struct ChannelRef {
  ChannelRefMode mode = ChannelRefMode::Channel;
  typename ChannelOf<T>::Type* channel = nullptr;
  Handle<ChannelInstancer<T>> channelInstancer;
  Variable<T>* variable = nullptr;
  Handle<VariableInstancer<T>> variableInstancer;

  // The channel it yields, or null.
  EventChannel<T>* Get() const {
    switch (mode) {
      case ChannelRefMode::Channel:
        return channel;
      case ChannelRefMode::ChannelInstancer:
        return channelInstancer ? channelInstancer->Channel() : nullptr;
      case ChannelRefMode::Variable:
        return variable ? variable->changed : nullptr;
      case ChannelRefMode::VariableInstancer:
        return variableInstancer ? variableInstancer->GetVariable().changed : nullptr;
    }
    return nullptr;
  }

  template <class B>
  static void Reflect(B& b) {
    b.Field("mode", &ChannelRef::mode)
        .Field("channel", &ChannelRef::channel)
        .Field("channelInstancer", &ChannelRef::channelInstancer)
        .Field("variable", &ChannelRef::variable)
        .Field("variableInstancer", &ChannelRef::variableInstancer);
  }
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::ChannelRefMode, "Channel", "ChannelInstancer", "Variable", "VariableInstancer");
