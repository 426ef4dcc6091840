/*
 * Plays named animations on numbered tracks and turns what track 0 plays into movements of bone
 * objects. Setting, adding or clearing goes through Replace, which swaps a track's current entry
 * and records events; Flush then calls the handlers. Each Advance moves the clocks, starts queued
 * entries that are due, flushes, and poses last, so a change made by a handler shows in the same
 * step. The events hold raw pointers, so replaced entries stay owned by the component until the
 * flush that announces them is over.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

const SkeletonAnimationInfo* SkeletonData::FindAnimation(std::string_view name) const {
  for (auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// Problems are reported but the list is left as it is. Of two animations with one name,
// FindAnimation gives the first. A name used three times is reported three times: once for the
// second entry and twice for the third.
void SkeletonData::OnLoaded(LoadContext& context) {
  for (size_t i = 0; i < animations.size(); ++i) {
    if (animations[i].name.empty()) context.Error("animation " + std::to_string(i) + " has no name");
    if (animations[i].duration < 0) context.Error("animation '" + animations[i].name + "' has a negative duration");
    for (size_t j = 0; j < i; ++j)
      if (animations[j].name == animations[i].name)
        context.Error("animation '" + animations[i].name + "' is declared twice");
    for (const SkeletonKey& k : animations[i].keys)
      if (k.bone.empty() || k.time < 0)
        context.Error("animation '" + animations[i].name + "' has a key without a bone or before its start");
  }
}

void SkeletonAnimation::Awake() {
  if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

// Enabling and disabling only join and leave the system's list; tracks and pose are kept, so
// playing goes on where it stopped.
void SkeletonAnimation::OnEnable() { GetWorld().Get<AnimationSystem>().Add(this); }
void SkeletonAnimation::OnDisable() { GetWorld().Get<AnimationSystem>().Remove(this); }

std::unique_ptr<TrackEntry> SkeletonAnimation::Make(int track, const std::string& name, bool loop) {
  const SkeletonAnimationInfo* info = skeletonData ? skeletonData->FindAnimation(name) : nullptr;
  if (!info || track < 0) {
    GetWorld().GetLog().Error("SkeletonAnimation on '" + Name() + "': " +
                              (track < 0 ? "no track " + std::to_string(track)
                               : skeletonData ? "no animation '" + name + "' in '" + skeletonData->Path() + "'"
                                              : std::string("no skeleton data")));
    return nullptr;
  }
  auto e = std::make_unique<TrackEntry>();
  e->animation_ = name;
  e->track_ = track;
  e->loop_ = loop;
  e->duration_ = std::max(info->duration, 0.0f);
  return e;
}

// The pointer is into tracks_, so a later call that grows the list invalidates it. Asking for
// track 3 with make set creates any missing tracks below it too.
SkeletonAnimation::Track* SkeletonAnimation::GetTrack(int track, bool make) {
  if (track < 0) return nullptr;
  if (static_cast<size_t>(track) >= tracks_.size()) {
    if (!make) return nullptr;
    tracks_.resize(static_cast<size_t>(track) + 1);
  }
  return &tracks_[static_cast<size_t>(track)];
}

void SkeletonAnimation::Replace(Track& track, std::unique_ptr<TrackEntry> next) {
  if (track.current) {
    Queue(EventKind::End, *track.current);
    // The old entry moves to ended_ rather than being destroyed, because the End event just queued
    // points at it. Callers must Flush afterwards for the events to be heard.
    ended_.push_back(std::move(track.current));
  }
  track.current = std::move(next);
  if (track.current) Queue(EventKind::Start, *track.current);
}

Handle<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  std::unique_ptr<TrackEntry> entry = Make(track, name, loop);
  if (!entry) return {};
  Handle<TrackEntry> handle(entry.get());
  // Make has already refused negative tracks, so GetTrack cannot return null here.
  Track& t = *GetTrack(track, true);
  t.queue.clear();  // never started: they end without a word
  Replace(t, std::move(entry));
  Flush();
  return handle;
}

Handle<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  std::unique_ptr<TrackEntry> entry = Make(track, name, loop);
  if (!entry) return {};
  Handle<TrackEntry> handle(entry.get());
  Track& t = *GetTrack(track, true);
  const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  if (!last) {
    entry->delay_ = std::max(delay, 0.0f);
    Replace(t, std::move(entry));
    Flush();
    return handle;
  }
  // The delay is stored as a time on the previous entry's clock. After a 2 second animation, a
  // delay of 3 gives 3, 0 gives 2 and -0.5 gives 1.5; it never falls below 0.
  entry->delay_ = delay > 0 ? delay : std::max(last->duration_ + delay, 0.0f);
  t.queue.push_back(std::move(entry));
  return handle;
}

Handle<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return {};
  return Handle<TrackEntry>(tracks_[static_cast<size_t>(track)].current.get());
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
  Handle<TrackEntry> e = GetCurrent(track);
  return e ? e->Animation() : std::string();
}

size_t SkeletonAnimation::QueuedCount(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
  return tracks_[static_cast<size_t>(track)].queue.size();
}

void SkeletonAnimation::ClearTrack(int track) {
  Track* t = GetTrack(track, false);
  if (!t) return;
  t->queue.clear();
  Replace(*t, nullptr);
  Flush();
}

void SkeletonAnimation::ClearTracks() {
  for (Track& t : tracks_) {
    t.queue.clear();
    Replace(t, nullptr);
  }
  // Handlers run after the loop because they may add tracks, which would move tracks_ while it is
  // being walked.
  Flush();
}

void SkeletonAnimation::Queue(EventKind kind, TrackEntry& entry) { events_.emplace_back(kind, &entry); }

void SkeletonAnimation::Advance(float dt) {
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    if (!t.current) continue;
    TrackEntry& e = *t.current;
    float step = dt * timeScale * e.timeScale;
    if (e.delay_ > 0) {  // an entry added to an empty track waits out its delay
      // The part of the step beyond the delay still plays: with 0.2 left and a step of 0.5, the
      // entry ends up at 0.3.
      const float used = std::min(e.delay_, std::max(step, 0.0f));
      e.delay_ -= used;
      step -= used;
    }
    const float before = e.trackTime_;
    e.trackTime_ += step;
    if (e.loop_ && e.duration_ > 0) {
      // Complete is queued when the step enters a later loop: with a duration of 2, going from 1.9
      // to 2.1 raises the floor from 0 to 1. A step across several loops queues one event.
      if (std::floor(e.trackTime_ / e.duration_) > std::floor(before / e.duration_)) Queue(EventKind::Complete, e);
    } else if (!e.completed_ && e.trackTime_ >= e.duration_ && step > 0) {
      e.completed_ = true;
      Queue(EventKind::Complete, e);
    }
    // Queued entries start once the current one has played up to their delay.
    while (!t.queue.empty() && t.current && t.current->trackTime_ >= t.queue.front()->delay_) {
      std::unique_ptr<TrackEntry> next = std::move(t.queue.front());
      t.queue.pop_front();
      // The overshoot carries over, so chained animations lose no time: a delay of 2 reached at
      // 2.1 starts the next entry at 0.1.
      next->trackTime_ = t.current->trackTime_ - next->delay_;
      // Advance reads delay_ on a current entry as time still to wait, so it must be zero here or
      // the entry would wait again.
      next->delay_ = 0;
      Replace(t, std::move(next));
    }
  }
  Flush();
  Pose();
}

// Finds a bone once per path and records its rest rotation and scale before any pose touches them.
// A failed search is stored too, so it is logged once and not repeated. The returned pointer holds
// only until the next call, which may grow bones_.
SkeletonAnimation::Bone* SkeletonAnimation::FindBone(const std::string& path) {
  for (Bone& b : bones_)
    if (b.path == path) return b.object ? &b : nullptr;
  Object* o = GetObject().Find(path);
  if (!o) GetWorld().GetLog().Error("SkeletonAnimation on '" + Name() + "': no bone '" + path + "'");
  Bone b;
  b.object = o;
  b.path = path;
  if (o) {
    b.restRotation = o->GetTransform().LocalRotation();
    b.restScale = o->GetTransform().LocalScale();
  }
  bones_.push_back(b);
  return o ? &bones_.back() : nullptr;
}

void SkeletonAnimation::Pose() {
  const TrackEntry* e = !tracks_.empty() ? tracks_[0].current.get() : nullptr;
  const SkeletonAnimationInfo* info = e && skeletonData ? skeletonData->FindAnimation(e->animation_) : nullptr;
  float time = e ? std::max(e->trackTime_, 0.0f) : 0.0f;
  if (e && e->loop_ && e->duration_ > 0) time = std::fmod(time, e->duration_);
  else if (e) time = std::min(time, e->duration_);
  // Every bone starts from rest; the keys of what plays now move the ones they name.
  // Bones are found before any is posed: finding one may grow the list.
  if (info && (plan_.info != info || plan_.data != skeletonData)) {
    plan_.info = info;
    plan_.data = skeletonData;
    plan_.bone.clear();
    plan_.first.clear();
    for (size_t i = 0; i < info->keys.size(); ++i) {
      const SkeletonKey& k = info->keys[i];
      const Bone* bone = FindBone(k.bone);
      // An index stays right when bones_ grows; a pointer would not.
      plan_.bone.push_back(bone ? static_cast<int>(bone - bones_.data()) : -1);
      bool first = true;
      for (size_t j = 0; j < i && first; ++j) first = info->keys[j].bone != k.bone;
      plan_.first.push_back(first);
    }
  }
  // Sized after the search above, so newly found bones are included. The default target is the
  // rest pose.
  targets_.assign(bones_.size(), Target{});
  if (info) {
    for (size_t i = 0; i < info->keys.size(); ++i) {
      // The first key of each bone gathers the bone's keys and blends them.
      if (!plan_.first[i] || plan_.bone[i] < 0) continue;
      const SkeletonKey* prev = nullptr;
      const SkeletonKey* next = nullptr;
      for (size_t j = i; j < info->keys.size(); ++j) {
        const SkeletonKey& n = info->keys[j];
        if (plan_.bone[j] != plan_.bone[i]) continue;  // another bone (same index: same path)
        if (n.time <= time) prev = &n;
        else if (!next) next = &n;
      }
      // Key i itself is either prev or next, so one of them is set. With one side missing, a and b
      // are the same key and the pose holds. Otherwise, with y 0 at time 0 and y 30 at 0.5, time
      // 0.2 gives t 0.4 and y 12.
      const SkeletonKey& a = prev ? *prev : *next;
      const SkeletonKey& b = next && prev ? *next : a;
      const float t = &a != &b ? (time - a.time) / (b.time - a.time) : 0.0f;
      targets_[static_cast<size_t>(plan_.bone[i])] =
          Target{glm::vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t), a.rotation + (b.rotation - a.rotation) * t,
                 a.scale + (b.scale - a.scale) * t, a.alpha + (b.alpha - a.alpha) * t};
    }
  }
  // A bone is moved only where its pose changed, so a still pose moves nothing (nor makes the
  // interface lay it out again).
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone* bone = &bones_[i];
    const Target& target = targets_[i];
    Object* o = bone->object.Get();
    if (!o) continue;
    Transform& tr = o->GetTransform();
    // Only the change in offset is added, so position changes made elsewhere survive: going from
    // an applied 10 to a target of 12 moves the bone by 2.
    const glm::vec2 delta = target.offset - bone->applied;
    if (delta != glm::vec2(0)) tr.SetLocalPosition(tr.LocalPosition() + glm::vec3(delta, 0));
    bone->applied = target.offset;
    if (!bone->posed || bone->turned != target.rotation) {
      bone->turnedRotation = bone->restRotation * EulerDegrees(glm::vec3(0, 0, target.rotation));
      bone->turned = target.rotation;
      bone->posed = true;
    }
    // Compared with the object's actual rotation, so a turn made elsewhere is overwritten, as is a
    // scale below.
    if (tr.LocalRotation() != bone->turnedRotation) tr.SetLocalRotation(bone->turnedRotation);
    const glm::vec3 scale = bone->restScale * target.scale;
    if (tr.LocalScale() != scale) tr.SetLocalScale(scale);
    bone->alpha = std::clamp(target.alpha, 0.0f, 1.0f);
  }
}

float SkeletonAnimation::BoneAlpha(const Object& bone) const {
  for (const Bone& b : bones_)
    if (b.object.Get() == &bone) return b.alpha;
  return 1;
}

void SkeletonAnimation::Flush() {
  // A handler that sets or clears animations gets back here; its events join the list and the
  // outer loop, which rereads the size, delivers them.
  if (flushing_) return;
  flushing_ = true;
  // Handlers may set or clear animations; what they end is kept alive until this flush is done.
  for (size_t i = 0; i < events_.size(); ++i) {
    // Copied, not referenced, because a handler may grow events_ and move its elements.
    const auto [kind, entry] = events_[i];
    switch (kind) {
      case EventKind::Start:
        if (entry->onStart) entry->onStart(*entry);
        break;
      case EventKind::Complete:
        if (entry->onComplete) entry->onComplete(*entry);
        onComplete.Invoke(entry->animation_);
        break;
      case EventKind::End:
        if (entry->onEnd) entry->onEnd(*entry);
        break;
    }
  }
  events_.clear();
  ended_.clear();
  flushing_ = false;
}

}  // namespace engine
