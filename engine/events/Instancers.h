#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/events/Variable.h"

namespace engine {

// A component that owns a runtime copy of a shared variable for its own object.
template <class T>
class VariableInstancer : public Component {
 public:
  Variable<T>* base = nullptr;

  Variable<T>& GetVariable() {
    Ensure();
    return *runtime_;
  }
  const T& Value() { return GetVariable().Value(); }
  void SetValue(const T& v) { GetVariable().SetValue(v); }

 protected:
  void Awake() override { Ensure(); }

 private:
  void Ensure() {
    if (runtime_) return;
    runtime_ = std::make_unique<Variable<T>>();
    if (base) runtime_->CopyFrom(*base);
    // The copy announces its changes on channels of its own.
    if (base && base->changed) {
      changed_ = std::make_unique<EventChannel<T>>();
      runtime_->changed = changed_.get();
    }
    if (base && base->changedWithHistory) {
      changedWithHistory_ = std::make_unique<EventChannel<ValuePair<T>>>();
      runtime_->changedWithHistory = changedWithHistory_.get();
    }
  }
  std::unique_ptr<Variable<T>> runtime_;
  std::unique_ptr<EventChannel<T>> changed_;
  std::unique_ptr<EventChannel<ValuePair<T>>> changedWithHistory_;
};

template <class T>
struct ChannelOf {
  using Type = EventChannel<T>;
};
template <>
struct ChannelOf<Void> {
  using Type = VoidEventChannel;
};

// A component that owns a runtime copy of an event channel for its own object.
template <class T>
class ChannelInstancer : public Component {
 public:
  using ChannelType = typename ChannelOf<T>::Type;
  ChannelType* base = nullptr;

  EventChannel<T>* Channel() {
    if (!runtime_) runtime_ = std::make_unique<ChannelType>();
    return runtime_.get();
  }

 protected:
  void Awake() override { Channel(); }

 private:
  std::unique_ptr<ChannelType> runtime_;
};

}  // namespace engine
