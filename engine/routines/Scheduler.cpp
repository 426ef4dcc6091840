/*
 * Keeps started routines in numbered slots and drives each coroutine from wait to wait. An awaiter
 * stores the wait in the routine's task, and a later pass resumes the innermost frame once that
 * wait is over. The clock must be set before ResumeAll, because waits compare against its frame
 * and times. Ending a routine frees its slot and queues the routines that awaited it, which run
 * only when no routine is left on the call stack.
 */
#include "engine/routines/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// --- Routine and its awaiters ---------------------------------------------------------------

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(CoHandle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->current = p.continuation;
    return p.continuation;
  }
  // The outermost frame has ended but stays suspended here; control returns to Run, which sees the
  // flag and lets Finish destroy the frame.
  if (p.task) p.task->finished = true;
  return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  // Failures do not cross routines: the routine ends with a log line.
  if (task && task->scheduler) task->scheduler->GetLog().Error("a routine ended with an exception");
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(CoHandle parent) noexcept {
  Task* task = parent.promise().task;
  // The child shares its parent's task, so a wait inside it suspends the whole chain and stopping
  // the task ends both.
  child.promise().task = task;
  child.promise().continuation = parent;
  if (task) task->current = child;
  return child;
}

bool RoutineHandle::IsRunning() const { return scheduler_ && scheduler_->IsRunning(*this); }

bool RoutineHandle::Awaiter::await_suspend(Routine::CoHandle h) noexcept {
  Task* task = h.promise().task;
  Task* other = target.scheduler_ ? target.scheduler_->Find(target) : nullptr;
  // Returning false resumes the awaiting routine at once, as there is nothing left to wait for.
  if (!task || !other) return false;
  task->awaited = target;
  other->waiters.push_back(task->scheduler->HandleOf(*task));
  task->scheduler->Suspend(*task, h, WaitKind::Routine);
  return true;
}

void NextFrame::await_suspend(Routine::CoHandle h) noexcept {
  if (Task* t = h.promise().task) t->scheduler->Suspend(*t, h, WaitKind::Frame);
}

void WaitSeconds::await_suspend(Routine::CoHandle h) noexcept {
  if (Task* t = h.promise().task) {
    t->until = t->scheduler->GameTime() + seconds;
    t->scheduler->Suspend(*t, h, WaitKind::GameSeconds);
  }
}

void WaitRealSeconds::await_suspend(Routine::CoHandle h) noexcept {
  if (Task* t = h.promise().task) {
    t->until = t->scheduler->RealTime() + seconds;
    t->scheduler->Suspend(*t, h, WaitKind::RealSeconds);
  }
}

void WaitUntil::await_suspend(Routine::CoHandle h) noexcept {
  if (Task* t = h.promise().task) {
    // The condition moves into the task because the awaiter may be a local that dies on return, as
    // in AsyncResult.
    t->condition = std::move(condition);
    t->conditionText = text;
    t->scheduler->Suspend(*t, h, WaitKind::Condition);
  }
}

// --- Scheduler ------------------------------------------------------------------------------

Scheduler::~Scheduler() {
  for (Task& task : tasks_) {
    if (task.inUse && task.top) {
      auto top = std::exchange(task.top, {});
      // Cleared before the frame is destroyed, so handles used by its destructors no longer find
      // this task.
      task.inUse = false;
      top.destroy();
    }
  }
}

RoutineHandle Scheduler::Start(Component* host, Routine routine) {
  if (!routine.Valid()) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(tasks_.size());
    tasks_.emplace_back();
  }
  Task& task = tasks_[index];
  // Read before the reset below wipes it. A slot last used at generation 3 becomes 4, so old
  // handles to it fail in Find.
  const uint32_t generation = task.generation + 1;
  task = Task{};
  task.index = index;
  task.generation = generation;
  task.inUse = true;
  task.scheduler = this;
  task.host = host;
  task.top = routine.Release();
  task.top.promise().task = &task;
  task.current = task.top;
  order_.push_back({index, generation});
  ++live_;
  if (host) ++hosted_[host];
  RoutineHandle handle(this, index, generation);
  Run(task);
  return handle;
}

Task* Scheduler::Find(const RoutineHandle& handle) const {
  if (handle.scheduler_ != this || handle.index_ >= tasks_.size()) return nullptr;
  const Task& task = tasks_[handle.index_];
  if (!task.inUse || task.generation != handle.generation_) return nullptr;
  return const_cast<Task*>(&task);
}

RoutineHandle Scheduler::HandleOf(const Task& task) const {
  return RoutineHandle(const_cast<Scheduler*>(this), task.index, task.generation);
}

bool Scheduler::IsRunning(const RoutineHandle& handle) const {
  const Task* task = Find(handle);
  // A routine stopped while running counts as ended at once, though its frame lives until it next
  // suspends.
  return task && !task->finished && !task->stopRequested;
}

void Scheduler::Suspend(Task& task, coro::coroutine_handle<> at, WaitKind kind) {
  task.current = at;
  task.wait = kind;
  task.issuedFrame = frame_;
}

bool Scheduler::Ready(const Task& task) const {
  if (task.running || task.finished) return false;
  switch (task.wait) {
    case WaitKind::None:
      return false;
    case WaitKind::Frame:
      return frame_ > task.issuedFrame;
    case WaitKind::GameSeconds:
      // The frame test makes even a zero wait last until the next frame. With 0.5 seconds asked at
      // 10.0, frames at 10.4 and 10.6 resume it at 10.6.
      return frame_ > task.issuedFrame && gameTime_ >= task.until;
    case WaitKind::RealSeconds:
      return frame_ > task.issuedFrame && realTime_ >= task.until;
    case WaitKind::Condition:
      return frame_ > task.issuedFrame && task.condition && task.condition();
    case WaitKind::Routine:
      return !IsRunning(task.awaited);
  }
  return false;
}

void Scheduler::Run(Task& task) {
  // Cleared before resuming, since the resumed code sets its next wait through Suspend.
  task.wait = WaitKind::None;
  task.condition = nullptr;
  task.running = true;
  ++depth_;
  task.current.resume();
  --depth_;
  task.running = false;
  if (task.finished || task.stopRequested) Finish(task);
  if (depth_ == 0) RunWoken();
}

void Scheduler::RunWoken() {
  while (!woken_.empty() && depth_ == 0) {
    RoutineHandle handle = woken_.front();
    woken_.erase(woken_.begin());
    Task* task = Find(handle);
    if (task && task->wait == WaitKind::Routine && Ready(*task)) Run(*task);
  }
}

void Scheduler::Finish(Task& task) {
  if (!task.inUse) return;
  auto top = std::exchange(task.top, {});
  // Taken out first, because a destructor below may start a routine that reuses this slot.
  auto waiters = std::move(task.waiters);
  task.inUse = false;
  task.finished = true;
  task.condition = nullptr;
  if (task.host)
    if (auto it = hosted_.find(task.host); it != hosted_.end() && --it->second == 0) hosted_.erase(it);
  task.host = nullptr;
  --live_;
  free_.push_back(task.index);
  // Destroying the frame runs the routine's destructors, which may start or stop routines.
  if (top) top.destroy();
  for (auto& waiter : waiters) woken_.push_back(waiter);
}

void Scheduler::Stop(const RoutineHandle& handle) {
  Task* task = Find(handle);
  if (!task || task->finished) return;
  // A coroutine cannot be destroyed while it executes, so Run finishes it once control comes back.
  if (task->running) {
    task->stopRequested = true;
    return;
  }
  Finish(*task);
  if (depth_ == 0) RunWoken();
}

void Scheduler::StopAllHostedBy(const Component* host) {
  // Most components host no routine: they cost a look-up, not a walk over every routine.
  if (!host || !hosted_.count(host)) return;
  // Walks a copy, since stopping can wake routines that start others and grow order_.
  for (Slot slot : std::vector<Slot>(order_)) {
    Task& task = tasks_[slot.index];
    if (task.inUse && task.generation == slot.generation && task.host == host) Stop(HandleOf(task));
  }
}

void Scheduler::ResumeAll() {
  RunWoken();
  // Routines started during this pass lie beyond count and are first checked next frame; indexing
  // stays valid if order_ reallocates.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const Slot slot = order_[i];
    Task& task = tasks_[slot.index];
    if (task.inUse && task.generation == slot.generation && Ready(task)) Run(task);
  }
  std::erase_if(order_, [this](Slot slot) {
    const Task& task = tasks_[slot.index];
    return !task.inUse || task.generation != slot.generation;
  });
}

}  // namespace engine
