/*
 * Turns the ids the code uses into a skeleton's animation names, sets or queues them on track 0,
 * and runs callbacks alongside. Each play or add call reaches State() first, which builds the id
 * map on first use and finds the skeleton, and only then Translate(), which reads that map. Timed
 * callbacks go through Later() as named invokes that OnDisable cancels, while the end callback of
 * a queued animation sits on its track entry.
 */
#include "game/meta/UISkeletonAnimator.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace game {

void UISkeletonAnimator::Reflect(engine::ClassBuilder<UISkeletonAnimator>& c) {
  c.Field("skeleton", &UISkeletonAnimator::skeleton)
      .Field("startDefaultAnimation", &UISkeletonAnimator::startDefaultAnimation)
      .Field("DefaultAnimation", &UISkeletonAnimator::DefaultAnimation)
      .Field("animations", &UISkeletonAnimator::animations)
      .Method("ResetState", &UISkeletonAnimator::ResetState);
}

void UISkeletonAnimator::Awake() {
  if (startDefaultAnimation && !DefaultAnimation.empty()) ResetState();
}

void UISkeletonAnimator::OnDisable() { CancelInvoke(); }

engine::SkeletonAnimation* UISkeletonAnimator::State() {
  // The map is built once, so entries added to animations after the first call are not seen. For a
  // repeated id, emplace keeps the first entry and the second is only logged.
  if (!mapped_) {
    mapped_ = true;
    for (const AnimationEntry& e : animations)
      if (!names_.emplace(e.ID, e.Animation).second)
        GetWorld().GetLog().Error("UISkeletonAnimator on '" + Name() + "': animation id '" + e.ID + "' is mapped twice");
  }
  engine::SkeletonAnimation* s = skeleton.Get();
  // Without an assigned skeleton, the one on this object is looked up again on each call.
  if (!s) s = GetObject().GetComponent<engine::SkeletonAnimation>();
  return s;
}

// An id with no entry is taken as the skeleton's own name, so a skeleton may be played directly.
std::string UISkeletonAnimator::Translate(const std::string& id) {
  auto it = names_.find(id);
  return it != names_.end() ? it->second : id;
}

void UISkeletonAnimator::Later(float seconds, std::function<void()> call) {
  // The counter gives each pending call its own name (call0, call1), so they stay separate
  // invokes. An empty callback uses no number.
  if (call) InvokeRealtime("call" + std::to_string(calls_++), seconds, std::move(call));
}

void UISkeletonAnimator::PlayAnimation(const std::string& id, bool loop) {
  if (engine::SkeletonAnimation* s = State()) s->SetAnimation(0, Translate(id), loop);
}

void UISkeletonAnimator::AddAnimation(const std::string& id, float delay, bool loop) {
  if (engine::SkeletonAnimation* s = State()) s->AddAnimation(0, Translate(id), loop, delay);
}

void UISkeletonAnimator::PlayAnimation(const std::string& id, std::function<void()> action, float timeAction, bool loop) {
  PlayAnimation(id, loop);
  Later(timeAction, std::move(action));
}

void UISkeletonAnimator::AddAnimation(const std::string& id, std::function<void()> action, float timeAction, float delay,
                                      bool loop) {
  AddAnimation(id, delay, loop);
  Later(timeAction, std::move(action));
}

void UISkeletonAnimator::PlayAnimation(const std::string& id, std::function<void()> onEnd, bool loop) {
  engine::SkeletonAnimation* s = State();
  engine::Handle<engine::TrackEntry> e = s ? s->SetAnimation(0, Translate(id), loop) : engine::Handle<engine::TrackEntry>();
  // The end is timed from the entry's duration, so a looping animation still calls onEnd once.
  // Without a skeleton or entry the wait is 0 seconds, and onEnd is still scheduled.
  Later(e ? e->Duration() : 0.0f, std::move(onEnd));
}

void UISkeletonAnimator::AddAnimation(const std::string& id, std::function<void()> onEnd, float delay, bool loop) {
  engine::SkeletonAnimation* s = State();
  engine::Handle<engine::TrackEntry> e = s ? s->AddAnimation(0, Translate(id), loop, delay) : engine::Handle<engine::TrackEntry>();
  if (e && onEnd) {
    // The flag limits onEnd to one call even if the entry completes again, as a looping one may.
    e->onComplete = [onEnd = std::move(onEnd), fired = false](engine::TrackEntry&) mutable {
      if (!fired) onEnd();
      fired = true;
    };
  } else if (onEnd) {
    // Nothing was queued, so no completion can come; the caller's sequence continues at once.
    onEnd();
  }
}

void UISkeletonAnimator::ResetState() { PlayAnimation(DefaultAnimation, false); }

}  // namespace game
