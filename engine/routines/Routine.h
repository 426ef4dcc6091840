#pragma once
// Routines: behaviour that spans frames, written as C++20 coroutines.
//
//   Routine Walk() {
//     co_await WaitSeconds(0.5f);     // game time: stops while the time scale is 0
//     co_await NextFrame();
//     co_await WaitRealSeconds(1);    // real time: runs on while paused
//     co_await WaitUntil([&] { return done; }, "done");
//     co_await Step();                // another routine, run inline; resumes when it ends
//     co_await other;                 // a RoutineHandle started elsewhere: resumes when it ends or is stopped
//   }
//
// A routine is started by a component (Component::StartRoutine), runs at once up to its first
// wait, and is resumed once per frame, after the updates and before the late updates.
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class Scheduler;
struct Task;

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using CoHandle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    Task* task = nullptr;
    coro::coroutine_handle<> continuation;  // the routine that awaits this one inline

    Routine get_return_object() noexcept { return Routine(CoHandle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(CoHandle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  CoHandle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inline, as part of the awaiting routine.
  struct Awaiter {
    CoHandle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    coro::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

 private:
  explicit Routine(CoHandle h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  CoHandle handle_;
};

// A weak handle to a started routine. It reads as not running once the routine has ended or
// was stopped; the owning component holds the routine itself.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(Scheduler* scheduler, uint32_t index, uint32_t generation)
      : scheduler_(scheduler), index_(index), generation_(generation) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;

  struct Awaiter;
  Awaiter operator co_await() const noexcept;

 private:
  friend class Scheduler;
  Scheduler* scheduler_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

struct RoutineHandle::Awaiter {
  RoutineHandle target;
  bool await_ready() const noexcept { return !target.IsRunning(); }
  bool await_suspend(Routine::CoHandle h) noexcept;
  void await_resume() const noexcept {}
};
inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const noexcept { return Awaiter{*this}; }

// A routine from a lambda with captures. The lambda is kept inside the routine's frame, since
// a coroutine lambda only refers to its closure, which a temporary would take with it.
template <class F>
Routine FromLambda(F f) {
  co_await f();
}

// --- waits ---------------------------------------------------------------------------------

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) noexcept;
  void await_resume() const noexcept {}
};

// Seconds of game time (scaled; stops while the time scale is 0).
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) noexcept;
  void await_resume() const noexcept {}
};

// Seconds of real (unscaled) time.
struct WaitRealSeconds {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) noexcept;
  void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on; does not wait at all when already true.
// GCC 12 destroys a lambda written inline in the co_await expression twice: when the condition
// captures anything with a destructor, name the awaiter first and co_await the name.
struct WaitUntil {
  std::function<bool()> condition;
  const char* text;  // for debugging: what the routine waits for
  explicit WaitUntil(std::function<bool()> c, const char* t = "") : condition(std::move(c)), text(t) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::CoHandle h) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
