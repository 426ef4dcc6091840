#pragma once
#include "engine/events/EventChannel.h"

namespace engine {

template <class T>
struct ValuePair {
  T newValue{};
  T oldValue{};
};

// A shared variable: a typed value several components read and write. Every set raises the
// change channel (also when the value is equal) and the change-with-history channel, when wired.
template <class T>
class Variable : public Asset {
 public:
  using ValueType = T;
  T value{};  // authored: the initial value
  EventChannel<T>* changed = nullptr;
  EventChannel<ValuePair<T>>* changedWithHistory = nullptr;

  const T& Value() const { return value; }
  const T& OldValue() const { return oldValue_; }
  const T& InitialValue() const { return initialValue_; }
  virtual ~Variable() = default;
  // Virtual: a variable with rules of its own (a currency that stores itself) keeps them when it
  // is set as a plain variable.
  virtual void SetValue(const T& v) {
    oldValue_ = value;
    value = v;
    if (changed) changed->Raise(value);
    if (changedWithHistory) changedWithHistory->Raise(ValuePair<T>{value, oldValue_});
  }
  void ResetToInitial() { SetValue(initialValue_); }
  // Used by instancers for their runtime copies.
  void CopyFrom(const Variable& other) {
    value = other.value;
    oldValue_ = other.value;
    initialValue_ = other.value;
  }
  void CopyRunningState(const Asset& original, const CloneContext&) override {
    if (const auto* other = dynamic_cast<const Variable*>(&original)) {
      value = other->value;
      oldValue_ = other->oldValue_;
      initialValue_ = other->initialValue_;
    }
  }

 protected:
  void OnEnable() override {
    initialValue_ = value;
    oldValue_ = value;
  }

 private:
  T initialValue_{};
  T oldValue_{};
};

// A read-only shared value.
template <class T>
class Constant : public Asset {
 public:
  using ValueType = T;
  T value{};
  const T& Value() const { return value; }
};

// An ordered shared list of values.
template <class T>
class ValueList : public Asset {
 public:
  std::vector<T> items;
  EventChannel<T>* added = nullptr;
  EventChannel<T>* removed = nullptr;

  void Add(const T& v) {
    items.push_back(v);
    if (added) added->Raise(v);
  }
  void Remove(const T& v) {
    for (auto it = items.begin(); it != items.end(); ++it)
      if (*it == v) {
        items.erase(it);
        if (removed) removed->Raise(v);
        return;
      }
  }
  void Clear() { items.clear(); }
  size_t Count() const { return items.size(); }
  bool Contains(const T& v) const {
    for (auto& i : items)
      if (i == v) return true;
    return false;
  }
};

}  // namespace engine
