#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

class Component;
class Log;

enum class WaitKind : uint8_t { None, Frame, GameSeconds, RealSeconds, Condition, Routine };

// One started routine: the coroutine stack of a Routine and what it waits for.
struct Task {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool inUse = false;
  bool running = false;        // on the call stack right now
  bool stopRequested = false;  // stopped while running; finished when it next suspends
  bool finished = false;
  Scheduler* scheduler = nullptr;
  Component* host = nullptr;
  Routine::CoHandle top;
  coro::coroutine_handle<> current;  // innermost suspended frame
  WaitKind wait = WaitKind::None;
  int64_t issuedFrame = 0;
  double until = 0;
  std::function<bool()> condition;
  const char* conditionText = "";
  RoutineHandle awaited;
  std::vector<RoutineHandle> waiters;
};

// Owns and resumes every routine of one world.
class Scheduler {
 public:
  explicit Scheduler(Log& log) : log_(log) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait. An empty routine gives an empty handle.
  RoutineHandle Start(Component* host, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAllHostedBy(const Component* host);
  bool IsRunning(const RoutineHandle& handle) const;

  // The routine phase of a frame: resumes every routine whose wait is over, in start order.
  void ResumeAll();
  // Runs routines woken by routines that ended or were stopped outside the routine phase.
  void RunWoken();

  void SetClock(int64_t frame, double gameTime, double realTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    realTime_ = realTime;
  }
  int64_t Frame() const { return frame_; }
  double GameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  size_t Count() const { return live_; }
  Log& GetLog() { return log_; }

  // Used by the awaiters.
  void Suspend(Task& task, coro::coroutine_handle<> at, WaitKind kind);
  Task* Find(const RoutineHandle& handle) const;
  RoutineHandle HandleOf(const Task& task) const;

 private:
  bool Ready(const Task& task) const;
  void Run(Task& task);
  void Finish(Task& task);

  Log& log_;
  std::deque<Task> tasks_;  // stable addresses; slots are reused
  std::vector<uint32_t> free_;
  struct Slot {
    uint32_t index;
    uint32_t generation;
  };
  std::vector<Slot> order_;  // live tasks in start order
  std::vector<RoutineHandle> woken_;
  std::unordered_map<const Component*, uint32_t> hosted_;  // live tasks per host
  size_t live_ = 0;
  int depth_ = 0;
  int64_t frame_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
};

}  // namespace engine
