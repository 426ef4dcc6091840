/*
 * Lets a component hold one field that can point at a channel from any of three sources. The mode
 * picks the source, Resolve turns it into a plain channel pointer or null, and registering,
 * unregistering and raising all go through that pointer. Nothing is cached, so a change of mode or
 * source takes effect on the next call.
 */
#pragma once
#include "engine/events/EventChannel.h"
#include "engine/reflect/EnumNames.h"
#include "engine/events/Instancers.h"
#include "framework/events/VL_ChildChannel.h"

namespace Vorlund {

enum class ChannelReferenceMode { Event = 0, ChildEvent = 1, Instancer = 2 };

// A channel that is either a shared channel asset, a child channel or the channel of a channel
// instancer. With nothing set behind it, registering, unregistering and raising do nothing.
template <class T, class Channel = typename engine::ChannelOf<T>::Type, class Child = VL_ChildChannel<T>,
          class Instancer = engine::ChannelInstancer<T>>
struct VL_ChannelReference {
  // Decides which one of the three sources below is read; the other two may stay filled in and are
  // ignored.
  ChannelReferenceMode mode = ChannelReferenceMode::Event;
  Channel* eventValue = nullptr;
  Child* childEventValue = nullptr;
  engine::Handle<Instancer> eventInstancerValue;

  ChannelReferenceMode Mode() const { return mode; }

  engine::EventChannel<T>* Resolve() const {
    switch (mode) {
      case ChannelReferenceMode::Event:
        return eventValue;
      case ChannelReferenceMode::ChildEvent:
        return childEventValue;
      case ChannelReferenceMode::Instancer:
        return eventInstancerValue ? eventInstancerValue->Channel() : nullptr;
    }
    // Reached only if mode holds a number outside the enum, which then counts as no channel.
    return nullptr;
  }

  // The channel is looked up again on each call, so mode and source must be the same at Unregister
  // as they were at Register; otherwise the handler stays on the first channel.
  template <auto Method, class Owner>
  void Register(Owner* owner) const {
    if (auto* c = Resolve()) c->template Register<Method>(owner);
  }
  template <auto Method, class Owner>
  void Unregister(Owner* owner) const {
    if (auto* c = Resolve()) c->template Unregister<Method>(owner);
  }
  // With a child channel as the source, this raise stays on the child, while the payload overload
  // below is also forwarded to its main channel once the child is enabled.
  void Raise() const {
    if (auto* c = Resolve()) c->Raise();
  }
  void Raise(const T& payload) const {
    if (auto* c = Resolve()) c->Raise(payload);
  }

  template <class B>
  static void Reflect(B& b) {
    b.Field("mode", &VL_ChannelReference::mode)
        .Field("eventValue", &VL_ChannelReference::eventValue)
        .Field("childEventValue", &VL_ChannelReference::childEventValue)
        .Field("eventInstancerValue", &VL_ChannelReference::eventInstancerValue);
  }
};

using VL_BoolChannelReference = VL_ChannelReference<bool>;
using VL_FloatChannelReference = VL_ChannelReference<float>;
using VL_IntChannelReference = VL_ChannelReference<int>;
using VL_StringChannelReference = VL_ChannelReference<std::string>;
using VL_Vector2ChannelReference = VL_ChannelReference<glm::vec2>;
using VL_Vector3ChannelReference = VL_ChannelReference<glm::vec3>;
using VL_SceneObjectChannelReference = VL_ChannelReference<engine::Handle<engine::Object>>;
using VL_VoidChannelReference = VL_ChannelReference<engine::Void>;

}  // namespace Vorlund

// The names follow the numeric order of the enum, 0 to 2.
SQUAD_ENUM_NAMES(Vorlund::ChannelReferenceMode, "Event", "ChildEvent", "Instancer");
