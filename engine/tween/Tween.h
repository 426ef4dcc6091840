#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/reflect/EnumNames.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenSystem;

enum class LoopType {
  Restart = 0,     // each loop plays from the start again
  Yoyo = 1,        // every other loop plays backwards
  Incremental = 2  // each loop goes on from where the last ended
};

// An animation of a value over time, owned by the world's TweenSystem and reached through a
// TweenHandle. Its settings are read when it first plays (after its delay), which is also when
// it takes its start value. A tween tied to an object (its link) is dropped, without any
// callback, once that object is destroyed.
class Tween : public Lifetimed {
 public:
  ~Tween() override = default;

  float duration = 0;  // seconds of one loop (units per second when speedBased)
  float delay = 0;     // seconds before it starts
  Ease ease = Ease::Unset;
  float overshoot = 1.70158f;  // of the Back eases
  int loops = 1;               // -1: forever
  LoopType loopType = LoopType::Restart;
  bool unscaledTime = false;  // real time: runs on while the game is paused
  bool autoKill = true;       // dropped once complete
  bool speedBased = false;
  const void* target = nullptr;  // what Kill(target) matches
  std::string id;
  Handle<Lifetimed> link;
  bool linked = false;

  std::function<void()> onStart;         // when it first plays, after its delay
  std::function<void()> onUpdate;        // after each step that changed its value
  std::function<void()> onStepComplete;  // at the end of each loop
  std::function<void()> onComplete;      // at the end of its last loop
  std::function<void()> onKill;          // when it is killed, by code or once complete

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
  bool IsPaused() const { return paused_; }
  bool IsComplete() const { return complete_; }
  bool IsStarted() const { return started_; }
  // Seconds since it was first advanced, its delay included.
  float Position() const { return position_; }
  int CompletedLoops() const { return completedLoops_; }
  // Delay plus all its loops; very large for endless tweens.
  float FullDuration() const;
  bool LinkBroken() const { return linked && !link; }

 protected:
  // The first time it plays: take the start value.
  virtual void Startup() {}
  // Show the value at an eased fraction of a loop.
  virtual void Apply(float eased, int loop) = 0;
  // Sequences forget their children's progress when a new loop starts.
  virtual void OnNewLoop(int /*loop*/) {}
  // Value tweens only: play from the end value (shown at once) back to the current one.
  virtual bool MakeFrom() { return false; }
  virtual bool MakeRelative(bool /*relative*/) { return false; }

 private:
  friend class TweenSystem;
  friend class TweenHandle;
  friend class Sequence;
  friend class SequenceHandle;
  void Goto(float position);
  void Advance(float dt);
  // Jumps to the end (of the current loop when endless) and completes.
  void Finish();

  TweenSystem* system_ = nullptr;
  float position_ = 0;
  int lastLoop_ = 0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool paused_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool nested_ = false;  // owned by a sequence
};

// A weak handle with the settings as chained calls; every call on a handle whose tween is gone
// does nothing.
//   tweens.Move(t, {0, 1, 0}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(Tween* tween) : tween_(tween) {}

  Tween* Get() const { return tween_.Get(); }
  bool IsActive() const { return Get() && Get()->IsActive(); }
  bool IsPlaying() const { return Get() && Get()->IsPlaying(); }
  bool IsComplete() const { return Get() && Get()->IsComplete(); }
  explicit operator bool() const { return IsActive(); }

  TweenHandle& SetEase(Ease ease, float overshoot = 1.70158f);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetUnscaledTime(bool unscaled = true);
  TweenHandle& SetAutoKill(bool autoKill);
  TweenHandle& SetSpeedBased(bool speedBased = true);
  TweenHandle& SetTarget(const void* target);
  TweenHandle& SetLink(Lifetimed* object);
  TweenHandle& SetId(std::string id);
  // Value tweens: the end is an offset from the start value.
  TweenHandle& SetRelative(bool relative = true);
  // Value tweens: go from the end value to the current one; the end value is shown at once.
  TweenHandle& From();
  TweenHandle& OnStart(std::function<void()> f);
  TweenHandle& OnUpdate(std::function<void()> f);
  TweenHandle& OnStepComplete(std::function<void()> f);
  TweenHandle& OnComplete(std::function<void()> f);
  TweenHandle& OnKill(std::function<void()> f);

  void Pause();
  void Play();
  // Back to the start, playing (values taken at the first start are kept).
  void Restart();
  // Jumps to its end (endless tweens: the end of the current loop) and completes.
  void Complete();
  // Drops it; with complete, it first jumps to its end. Tweens inside a sequence go with it.
  void Kill(bool complete = false);

 protected:
  Handle<Tween> tween_;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::LoopType, "Restart", "Yoyo", "Incremental");
