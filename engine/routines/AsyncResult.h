#pragma once
// A result that arrives later (a network answer, a platform dialog), awaitable from a routine:
//
//   auto [result, resolver] = engine::AsyncResult<int>::Make();
//   ...later, on the main thread: resolver.Resolve(42);
//
//   Routine Ask() {
//     int answer = co_await service.Ask();   // resumes in the first routine phase after Resolve
//   }
//
// Routines that prefer to poll can keep the result and `co_await WaitUntil([&] { return r.Done(); })`.
// The AsyncResult is the one owner of the wait: destroying it before the answer (for example when
// the awaiting routine is stopped with its component) runs its abandon action once, which is how
// the producer learns that nobody listens any more and cancels its work. The resolver may outlive
// it; resolving an abandoned result does nothing.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/routines/Routine.h"

namespace engine {

template <class T>
class AsyncResult {
  struct State {
    std::optional<T> value;
    std::function<void()> onAbandon;
  };

 public:
  // The producer's side: completes the result once; later calls are ignored.
  class Resolver {
   public:
    Resolver() = default;
    void Resolve(T value) const {
      if (!state_ || state_->value) return;
      state_->value.emplace(std::move(value));
      state_->onAbandon = nullptr;
    }
    bool Pending() const { return state_ && !state_->value; }

   private:
    friend class AsyncResult;
    explicit Resolver(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  // A pending result and the resolver that completes it.
  static std::pair<AsyncResult, Resolver> Make() {
    auto state = std::make_shared<State>();
    return {AsyncResult(state), Resolver(state)};
  }
  // A result that is already there; awaiting it does not suspend.
  static AsyncResult Ready(T value) {
    auto state = std::make_shared<State>();
    state->value.emplace(std::move(value));
    return AsyncResult(std::move(state));
  }

  AsyncResult() = default;
  AsyncResult(AsyncResult&& other) noexcept : state_(std::exchange(other.state_, {})) {}
  AsyncResult& operator=(AsyncResult&& other) noexcept {
    if (this != &other) {
      Abandon();
      state_ = std::exchange(other.state_, {});
    }
    return *this;
  }
  AsyncResult(const AsyncResult&) = delete;
  AsyncResult& operator=(const AsyncResult&) = delete;
  ~AsyncResult() { Abandon(); }

  // Run once if this result is destroyed (or replaced) before it was resolved.
  void OnAbandon(std::function<void()> action) {
    if (state_ && !state_->value) state_->onAbandon = std::move(action);
  }
  bool Done() const { return state_ && state_->value.has_value(); }
  // Only once Done().
  const T& Value() const { return *state_->value; }

  // What co_await uses; the AsyncResult itself stays the owner of the wait.
  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state && state->value.has_value(); }
    void await_suspend(Routine::CoHandle h) {
      // An empty result never resolves; the routine then waits until it is stopped.
      WaitUntil wait([s = state] { return s && s->value.has_value(); }, "an asynchronous result");
      wait.await_suspend(h);
    }
    T await_resume() { return std::move(*state->value); }
  };
  Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

 private:
  explicit AsyncResult(std::shared_ptr<State> state) : state_(std::move(state)) {}
  void Abandon() {
    if (!state_ || state_->value || !state_->onAbandon) return;
    auto action = std::move(state_->onAbandon);
    state_->onAbandon = nullptr;
    action();
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
