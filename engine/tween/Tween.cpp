/*
 * Turns elapsed time into a loop number and a fraction of that loop, and fires the callbacks
 * around it. Advance and Finish lead to Goto, which starts the tween once its delay has passed,
 * has the subclass show the eased value through Apply, and then reports finished loops and
 * completion. Callbacks may kill the tween, so killed_ is tested again before any further work.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenSystem.h"

namespace engine {

// With delay 0.5, duration 2 and 3 loops this is 6.5; 0 loops count as one. The endless value is
// large but finite, so sums with it stay ordinary numbers.
float Tween::FullDuration() const {
  if (loops < 0) return 1e30f;
  return delay + std::max(duration, 0.0f) * static_cast<float>(std::max(loops, 1));
}

void Tween::Goto(float position) {
  position_ = std::max(position, 0.0f);
  if (position_ < delay) return;
  if (!started_) {
    started_ = true;
    // Startup may change duration, so it has to run before the loop arithmetic below.
    Startup();
    if (onStart) onStart();
    if (killed_) return;
  }
  const int total = loops == 0 ? 1 : loops;
  const float t = position_ - delay;
  int loop = 0;
  float frac = 1;
  bool done = false;
  if (duration <= 0) {
    done = true;
    loop = std::max(total - 1, 0);
  } else if (total > 0 && t >= duration * static_cast<float>(total)) {
    // The end is handled apart because plain division would wrap: with duration 2 and 3 loops, t =
    // 6 would give loop 3 at fraction 0, the start value, instead of loop 2 at 1.
    done = true;
    loop = total - 1;
  } else {
    loop = static_cast<int>(std::floor(t / duration));
    frac = (t - static_cast<float>(loop) * duration) / duration;
  }
  // Odd loops run backwards, so a Yoyo tween with 2 loops ends on its start value.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) frac = 1 - frac;
  // Comes before Apply, so a sequence clears its items' flags before it places them in the new
  // loop.
  if (loop != lastLoop_) OnNewLoop(loop);
  Apply(Evaluate(ease, frac, overshoot), loop);
  if (killed_) return;
  if (onUpdate) onUpdate();
  // One step may cross several loops; each gets its callback, though only the last is shown. The
  // final loop is counted below: of 3 loops, two are reported here and one there.
  while (lastLoop_ < loop && !killed_) {
    ++lastLoop_;
    ++completedLoops_;
    if (onStepComplete) onStepComplete();
  }
  lastLoop_ = loop;
  if (done && !complete_ && !killed_) {
    // Set before the callbacks, so a Finish called from one of them returns at once.
    complete_ = true;
    ++completedLoops_;
    if (onStepComplete) onStepComplete();
    if (!killed_ && onComplete) onComplete();
  }
}

void Tween::Advance(float dt) {
  if (killed_ || paused_ || complete_) return;
  Goto(position_ + std::max(dt, 0.0f));
}

void Tween::Finish() {
  if (complete_ || killed_) return;
  if (loops >= 0 || duration <= 0) {
    Goto(FullDuration());
    return;
  }
  // Starting first makes the tween take its start value, which Apply needs.
  if (!started_) Goto(delay);
  if (killed_) return;
  // With duration 2 and 3 s played, the tween is in loop 1, whose end is fraction 0 under Yoyo and
  // 1 otherwise.
  const int loop = static_cast<int>(std::floor(std::max(position_ - delay, 0.0f) / duration));
  const float frac = loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f;
  Apply(Evaluate(ease, frac, overshoot), loop);
  complete_ = true;
  if (onStepComplete) onStepComplete();
  if (!killed_ && onComplete) onComplete();
}

// --- handle ---

TweenHandle& TweenHandle::SetEase(Ease e, float overshoot) {
  if (Tween* t = Get()) {
    t->ease = e;
    t->overshoot = overshoot;
  }
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Tween* t = Get()) t->delay = std::max(seconds, 0.0f);
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (Tween* t = Get()) {
    t->loops = loops;
    t->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
  if (Tween* t = Get()) t->unscaledTime = unscaled;
  return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
  if (Tween* t = Get()) t->autoKill = autoKill;
  return *this;
}
TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
  if (Tween* t = Get()) t->speedBased = speedBased;
  return *this;
}
TweenHandle& TweenHandle::SetTarget(const void* target) {
  if (Tween* t = Get()) t->target = target;
  return *this;
}
TweenHandle& TweenHandle::SetLink(Lifetimed* object) {
  if (Tween* t = Get()) {
    t->link = object;
    // Tells a tween that was given no link from one whose object is gone; only the latter is
    // dropped.
    t->linked = object != nullptr;
  }
  return *this;
}
TweenHandle& TweenHandle::SetId(std::string id) {
  if (Tween* t = Get()) t->id = std::move(id);
  return *this;
}
// Has to come before From, which fixes both ends at once; after that MakeRelative changes nothing.
TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (Tween* t = Get()) t->MakeRelative(relative);
  return *this;
}
TweenHandle& TweenHandle::From() {
  if (Tween* t = Get()) t->MakeFrom();
  return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> f) {
  if (Tween* t = Get()) t->onStart = std::move(f);
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> f) {
  if (Tween* t = Get()) t->onUpdate = std::move(f);
  return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> f) {
  if (Tween* t = Get()) t->onStepComplete = std::move(f);
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f) {
  if (Tween* t = Get()) t->onComplete = std::move(f);
  return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> f) {
  if (Tween* t = Get()) t->onKill = std::move(f);
  return *this;
}

void TweenHandle::Pause() {
  if (Tween* t = Get()) t->paused_ = true;
}
void TweenHandle::Play() {
  if (Tween* t = Get()) t->paused_ = false;
}
// started_ is kept, and the shown value moves only at the next Advance. A nested tween is refused
// because its sequence sets its position.
void TweenHandle::Restart() {
  Tween* t = Get();
  if (!t || t->killed_ || t->nested_) return;
  t->position_ = 0;
  t->lastLoop_ = 0;
  t->completedLoops_ = 0;
  t->complete_ = false;
  t->paused_ = false;
  t->OnNewLoop(0);
}
void TweenHandle::Complete() {
  Tween* t = Get();
  if (!t || t->killed_ || t->nested_) return;
  t->Finish();
  // With autoKill off the tween stays in the system as complete and can be restarted.
  if (t->autoKill && t->system_) t->system_->KillTween(*t, false);
}
void TweenHandle::Kill(bool complete) {
  Tween* t = Get();
  if (!t || t->nested_ || !t->system_) return;
  t->system_->KillTween(*t, complete);
}

}  // namespace engine
