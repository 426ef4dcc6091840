#pragma once
// Event channels: assets that one component raises and many hear.
//
//   channel->Register<&GameManager::StartGame>(this);     // in OnEnable
//   channel->Unregister<&GameManager::StartGame>(this);   // in OnDisable
//   channel->Raise(payload);
//
// A handler is identified by its owner and its operation, so unregistering removes exactly what
// registering added. A handler that takes no argument is a no-payload handler. Handlers run in
// registration order, no-payload handlers first; a raise inside a handler nests; handlers
// registered during a raise are called from the next raise on, and handlers unregistered during
// a raise are not called any more.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

// The payload of channels that carry nothing.
struct Void {
  bool operator==(const Void&) const = default;
};

template <auto Method>
struct OperationTag {
  static constexpr char tag = 0;
};
// The identity of an operation bound as a handler.
template <auto Method>
const void* OperationId() {
  return &OperationTag<Method>::tag;
}

// Any channel, whatever it carries: for listeners that only need to hear that it was raised
// (an analytics trigger). Such a handler is a no-payload handler, so every raise reaches it.
class AnyEventChannel : public Asset {
 public:
  virtual void RegisterRaised(const void* owner, const void* key, std::function<void()> call) = 0;
  virtual void UnregisterRaised(const void* owner, const void* key) = 0;
};

template <class T>
class EventChannel : public AnyEventChannel {
 public:
  using Payload = T;
  using Call = std::function<void(const T&)>;
  using Call0 = std::function<void()>;

  template <auto Method, class Owner>
  void Register(Owner* owner) {
    if constexpr (std::is_invocable_v<decltype(Method), Owner*>)
      AddHandler(noPayload_, owner, OperationId<Method>(), [owner]() { (owner->*Method)(); });
    else
      AddHandler(payload_, owner, OperationId<Method>(), [owner](const T& v) { (owner->*Method)(v); });
  }
  template <auto Method, class Owner>
  void Unregister(Owner* owner) {
    if constexpr (std::is_invocable_v<decltype(Method), Owner*>)
      RemoveHandler(noPayload_, owner, OperationId<Method>());
    else
      RemoveHandler(payload_, owner, OperationId<Method>());
  }
  // Handlers that are not member operations: identified by owner and a key of the caller's choice.
  void Register(const void* owner, const void* key, Call call) { AddHandler(payload_, owner, key, std::move(call)); }
  void RegisterNoPayload(const void* owner, const void* key, Call0 call) {
    AddHandler(noPayload_, owner, key, std::move(call));
  }
  void Unregister(const void* owner, const void* key) { RemoveHandler(payload_, owner, key); }
  void UnregisterNoPayload(const void* owner, const void* key) { RemoveHandler(noPayload_, owner, key); }
  void RegisterRaised(const void* owner, const void* key, std::function<void()> call) override {
    RegisterNoPayload(owner, key, std::move(call));
  }
  void UnregisterRaised(const void* owner, const void* key) override { UnregisterNoPayload(owner, key); }
  void UnregisterAllOf(const void* owner) {
    for (auto& h : noPayload_.handlers)
      if (h.owner == owner) Kill(noPayload_, h);
    for (auto& h : payload_.handlers)
      if (h.owner == owner) Kill(payload_, h);
    Compact();
  }

  // No-payload handlers, then payload handlers.
  void Raise(const T& value) {
    Scope scope(*this);
    CallAll(noPayload_);
    const size_t n = payload_.handlers.size();
    for (size_t i = 0; i < n; ++i)
      if (payload_.handlers[i].alive) payload_.handlers[i].call(value);
  }
  // Only the no-payload handlers (the void channel overrides this to reach both).
  virtual void Raise() {
    Scope scope(*this);
    CallAll(noPayload_);
  }

  size_t HandlerCount() const { return noPayload_.live + payload_.live; }

 private:
  template <class F>
  struct Handler {
    const void* owner;
    const void* key;
    F call;
    bool alive;
  };
  template <class F>
  struct List {
    std::vector<Handler<F>> handlers;
    size_t live = 0;
    bool dirty = false;
  };
  struct Scope {
    EventChannel& c;
    explicit Scope(EventChannel& ch) : c(ch) { ++c.depth_; }
    ~Scope() {
      if (--c.depth_ == 0) c.Compact();
    }
  };

  template <class F>
  void AddHandler(List<F>& list, const void* owner, const void* key, std::type_identity_t<F> call) {
    list.handlers.push_back({owner, key, std::move(call), true});
    ++list.live;
  }
  template <class F>
  void RemoveHandler(List<F>& list, const void* owner, const void* key) {
    for (auto& h : list.handlers)
      if (h.alive && h.owner == owner && h.key == key) {
        Kill(list, h);
        break;
      }
    Compact();
  }
  template <class F>
  void Kill(List<F>& list, Handler<F>& h) {
    if (!h.alive) return;
    h.alive = false;
    --list.live;
    list.dirty = true;
  }
  void CallAll(List<Call0>& list) {
    const size_t n = list.handlers.size();
    for (size_t i = 0; i < n; ++i)
      if (list.handlers[i].alive) list.handlers[i].call();
  }
  void Compact() {
    if (depth_ > 0) return;
    auto sweep = [](auto& list) {
      if (!list.dirty) return;
      std::erase_if(list.handlers, [](const auto& h) { return !h.alive; });
      list.dirty = false;
    };
    sweep(noPayload_);
    sweep(payload_);
  }

  List<Call0> noPayload_;
  List<Call> payload_;
  int depth_ = 0;
};

// The void channel: a raise without a payload is a raise with the empty payload.
class VoidEventChannel : public EventChannel<Void> {
 public:
  using EventChannel<Void>::Raise;
  void Raise() override { EventChannel<Void>::Raise(Void{}); }
};

// Optional channels are raised only when the authored data wires them.
inline void RaiseIfSet(VoidEventChannel* channel) {
  if (channel) channel->Raise();
}

}  // namespace engine
