/*
 * Places tweens and callbacks on one time line and drives them as a single tween. The adding calls
 * only record items with a start time and grow length_; Startup then fixes the duration and sorts
 * the items, and Apply turns each eased fraction into a local time and moves the children reached
 * so far there with Goto. Children are no longer in the TweenSystem's list, so the sequence alone
 * advances them. SequenceHandle takes a tween out of the system before it hands the ownership
 * over.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <numeric>

#include "engine/tween/TweenSystem.h"

namespace engine {

bool Sequence::IsOpen() const { return !IsStarted() && IsActive(); }

float Sequence::ChildLength(const Tween& t) { return t.FullDuration(); }

// lastStart_ moves along to keep Join aligned: append a 1 s tween, prepend a 0.5 s one, and the
// next Join starts at 0.5 together with the first tween.
void Sequence::Shift(float by) {
  for (Item& it : items_) it.at += by;
  length_ += by;
  lastStart_ += by;
}

bool Sequence::Append(std::unique_ptr<Tween> tween) {
  if (!IsOpen() || !tween) return false;
  if (tween->loops < 0) tween->loops = 1;  // an endless child would never let the sequence end
  Item it;
  // After a 1 s tween, a 0.5 s one lands at 1 and length_ becomes 1.5; joining a 2 s tween then
  // starts at 1 as well and stretches length_ to 3. The child is measured now, so its delay and
  // loops belong before this call.
  it.at = length_;
  lastStart_ = it.at;
  length_ = std::max(length_, it.at + ChildLength(*tween));
  it.tween = std::move(tween);
  items_.push_back(std::move(it));
  return true;
}

bool Sequence::Join(std::unique_ptr<Tween> tween) {
  if (!IsOpen() || !tween) return false;
  if (tween->loops < 0) tween->loops = 1;
  Item it;
  it.at = lastStart_;
  length_ = std::max(length_, it.at + ChildLength(*tween));
  it.tween = std::move(tween);
  items_.push_back(std::move(it));
  return true;
}

bool Sequence::Insert(float at, std::unique_ptr<Tween> tween) {
  if (!IsOpen() || !tween) return false;
  if (tween->loops < 0) tween->loops = 1;
  Item it;
  it.at = std::max(at, 0.0f);
  length_ = std::max(length_, it.at + ChildLength(*tween));
  it.tween = std::move(tween);
  items_.push_back(std::move(it));
  return true;
}

bool Sequence::Prepend(std::unique_ptr<Tween> tween) {
  if (!IsOpen() || !tween) return false;
  if (tween->loops < 0) tween->loops = 1;
  Shift(ChildLength(*tween));
  Item it;
  it.at = 0;
  it.tween = std::move(tween);
  items_.push_back(std::move(it));
  return true;
}

bool Sequence::AppendInterval(float seconds) {
  if (!IsOpen()) return false;
  length_ += std::max(seconds, 0.0f);
  return true;
}

bool Sequence::PrependInterval(float seconds) {
  if (!IsOpen()) return false;
  Shift(std::max(seconds, 0.0f));
  return true;
}

bool Sequence::AppendCallback(std::function<void()> call) { return InsertCallback(length_, std::move(call)); }

bool Sequence::InsertCallback(float at, std::function<void()> call) {
  // Each item has either a call or a tween. Refusing an empty call keeps that true, and Apply
  // relies on it when it dereferences the tween.
  if (!IsOpen() || !call) return false;
  Item it;
  it.at = std::max(at, 0.0f);
  it.call = std::move(call);
  length_ = std::max(length_, it.at);
  items_.push_back(std::move(it));
  return true;
}

void Sequence::Startup() {
  duration = length_;
  order_.resize(items_.size());
  std::iota(order_.begin(), order_.end(), size_t{0});
  // The sort is stable, so items with the same time run in the order they were added.
  std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return items_[a].at < items_[b].at; });
}

// started_ is left alone, so children replay from the start values they first took, while
// callbacks and completion can fire again. A dead item stays dead.
void Sequence::OnNewLoop(int) {
  for (Item& it : items_) {
    it.fired = false;
    if (Tween* t = it.tween.get()) {
      t->complete_ = false;
      t->lastLoop_ = 0;
      t->completedLoops_ = 0;
    }
  }
}

void Sequence::Apply(float eased, int) {
  const float local = eased * length_;
  for (size_t index : order_) {
    Item& it = items_[index];
    if (it.call) {
      if (!it.fired && local >= it.at) {
        it.fired = true;
        it.call();
        if (killed_) return;
      }
      continue;
    }
    Tween& child = *it.tween;
    if (it.dead) continue;
    if (child.LinkBroken()) {
      it.dead = true;  // its object is gone; the rest plays on
      continue;
    }
    const float childLocal = local - it.at;
    // A child not yet reached must not start, or it would take its start value too early. One that
    // has started is sent to position 0 when play runs back before it.
    if (childLocal < 0 && !child.IsStarted()) continue;
    // The clamp lets a big step still finish a child: starting at 1 with length 0.5, a local time
    // of 2 gives 1, cut to 0.5. Finished children are applied again on each step, so where two
    // share a value the later item wins.
    child.Goto(std::clamp(childLocal, 0.0f, ChildLength(child)));
    if (killed_) return;
  }
}

// --- handle ---

std::unique_ptr<Tween> SequenceHandle::Take(const TweenHandle& child) const {
  Sequence* s = GetSequence();
  Tween* c = child.Get();
  // These refusals come before TakeForSequence: once the tween is out of the system, an Append
  // that refused it would destroy it.
  if (!s || !c || c == s || !s->IsOpen() || !s->system_) return nullptr;
  return s->system_->TakeForSequence(c);
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  if (auto c = Take(tween)) GetSequence()->Append(std::move(c));
  return *this;
}
SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
  if (auto c = Take(tween)) GetSequence()->Join(std::move(c));
  return *this;
}
SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
  if (auto c = Take(tween)) GetSequence()->Insert(at, std::move(c));
  return *this;
}
SequenceHandle& SequenceHandle::Prepend(const TweenHandle& tween) {
  if (auto c = Take(tween)) GetSequence()->Prepend(std::move(c));
  return *this;
}
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (Sequence* s = GetSequence()) s->AppendInterval(seconds);
  return *this;
}
SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
  if (Sequence* s = GetSequence()) s->PrependInterval(seconds);
  return *this;
}
SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> call) {
  if (Sequence* s = GetSequence()) s->AppendCallback(std::move(call));
  return *this;
}
SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> call) {
  if (Sequence* s = GetSequence()) s->InsertCallback(at, std::move(call));
  return *this;
}

}  // namespace engine
