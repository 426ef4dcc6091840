/*
 * Turns one payload type into a family of named classes in the TypeRegistry. Each block registers
 * a class under its base, Asset for the shared data and Component for the parts that sit on
 * objects, and where there are members to expose passes the returned info to a ClassBuilder. Void
 * takes a shorter path, because a variable, constant or list of an empty payload would hold
 * nothing.
 */
#pragma once
// Registers every kind of the event facility for one payload type under "<Prefix>...":
// EventChannel, PairEventChannel, Variable, Constant, ValueList, VariableInstancer,
// ChannelInstancer and ChannelListener.
#include <string>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/events/ChannelListener.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine {

template <class T>
void RegisterEventKinds(TypeRegistry& registry, const std::string& prefix) {
  {
    // The suffix keeps two names apart: with the prefix "Void" this class becomes
    // "VoidEventChannelBase", which leaves "VoidEventChannel" free for the derived class below.
    auto& info = RegisterClass<EventChannel<T>, Asset>(registry, prefix + "EventChannel" +
                                                                     (std::is_same_v<T, Void> ? "Base" : ""));
    ClassBuilder<EventChannel<T>> b(info);
    // Raise is overloaded, so the cast picks the form without arguments. It is virtual, so a call
    // on a VoidEventChannel still lands in its override and reaches the payload handlers too.
    b.Method("Raise", static_cast<void (EventChannel<T>::*)()>(&EventChannel<T>::Raise));
    if constexpr (!std::is_same_v<T, Void>)
      b.Method("Raise", static_cast<void (EventChannel<T>::*)(const T&)>(&EventChannel<T>::Raise));
  }
  if constexpr (std::is_same_v<T, Void>) {
    // The name is fixed and ignores the prefix. The base EventChannel<Void> has already been
    // registered above.
    RegisterClass<VoidEventChannel, EventChannel<Void>>(registry, "VoidEventChannel");
  } else {
    RegisterClass<EventChannel<ValuePair<T>>, Asset>(registry, prefix + "PairEventChannel");
    {
      auto& info = RegisterClass<Variable<T>, Asset>(registry, prefix + "Variable");
      ClassBuilder<Variable<T>> b(info);
      // SetValue is virtual, so calling it through this pointer keeps the rules of a derived
      // variable.
      b.Field("value", &Variable<T>::value)
          .Field("changed", &Variable<T>::changed)
          .Field("changedWithHistory", &Variable<T>::changedWithHistory)
          .Method("SetValue", &Variable<T>::SetValue)
          .Method("ResetToInitial", &Variable<T>::ResetToInitial);
    }
    {
      auto& info = RegisterClass<Constant<T>, Asset>(registry, prefix + "Constant");
      ClassBuilder<Constant<T>>(info).Field("value", &Constant<T>::value);
    }
    {
      auto& info = RegisterClass<ValueList<T>, Asset>(registry, prefix + "ValueList");
      ClassBuilder<ValueList<T>>(info)
          .Field("items", &ValueList<T>::items)
          .Field("added", &ValueList<T>::added)
          .Field("removed", &ValueList<T>::removed)
          .Method("Add", &ValueList<T>::Add)
          .Method("Remove", &ValueList<T>::Remove)
          .Method("Clear", &ValueList<T>::Clear);
    }
    {
      auto& info = RegisterClass<VariableInstancer<T>, Component>(registry, prefix + "VariableInstancer");
      // SetValue changes the component's runtime copy, which is created on first use; the shared
      // base keeps its value.
      ClassBuilder<VariableInstancer<T>>(info)
          .Field("base", &VariableInstancer<T>::base)
          .Method("SetValue", &VariableInstancer<T>::SetValue);
    }
  }
  {
    auto& info = RegisterClass<ChannelInstancer<T>, Component>(registry, prefix + "ChannelInstancer");
    ClassBuilder<ChannelInstancer<T>>(info).Field("base", &ChannelInstancer<T>::base);
  }
  {
    auto& info = RegisterClass<ChannelListener<T>, Component>(registry, prefix + "ChannelListener");
    ClassBuilder<ChannelListener<T>>(info)
        .Field("channel", &ChannelListener<T>::channel)
        .Field("responses", &ChannelListener<T>::responses);
  }
}

}  // namespace engine
