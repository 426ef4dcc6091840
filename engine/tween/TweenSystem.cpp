/*
 * Creates, owns and steps a world's tweens, which carry values over time through a getter and a
 * setter. The shortcuts build a tween, set its duration, target and link, and pass it to Add,
 * which stores it in tweens_ and returns a handle. Animate then advances the list in order; a
 * tween's Startup settles what its Apply needs to write each value. Killing only marks a tween and
 * sets dirty_, and Sweep frees the marked ones at the start and end of Animate, so loops and
 * callbacks can go on using their pointers. A tween joins a sequence by leaving this list, which
 * must happen before it starts.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Blends linearly, except that rotations use slerp, which turns at an even rate along the shorter
// arc and keeps the quaternion at unit length.
template <class T>
T Mix(const T& a, const T& b, float t) {
  if constexpr (std::is_same_v<T, glm::quat>)
    return glm::slerp(a, b, t);
  else
    return a + (b - a) * t;
}

// The size of a change in the unit a speed is given in: plain units for numbers and vectors,
// degrees for rotations. ValueTween uses it to turn a speed into a duration.
template <class T>
float Distance(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, float>)
    return std::fabs(b - a);
  else if constexpr (std::is_same_v<T, glm::quat>)
    return glm::degrees(glm::angle(glm::inverse(a) * b));
  else
    return glm::length(b - a);
}

// A value carried from its start to an end through a getter and a setter.
template <class T>
class ValueTween final : public Tween {
 public:
  // The end is kept as it was given; whether it is an absolute value, an offset or a starting
  // point is settled in Capture, so the tween can still be configured after it is made.
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), endSetting_(end) {}

 protected:
  void Startup() override {
    // MakeFrom may have captured already. Reading again would take the start value it has just
    // written for the current one.
    if (!captured_) Capture();
    // A speed-based tween comes in with units per second in duration and leaves with seconds: 0 to
    // 10 at 5 gives 2. The field is overwritten, so a second run would take the 2 for a speed. The
    // floor avoids dividing by zero.
    if (speedBased) duration = Distance(start_, end_) / std::max(duration, 1e-6f);
  }
  void Apply(float eased, int loop) override {
    T v = Mix(start_, end_, eased);
    // An incremental loop begins where the last one ended: from 0 to 10, halfway through loop 2
    // gives 5 + 20 = 25. Rotations have no such sum and repeat the same arc.
    if constexpr (!std::is_same_v<T, glm::quat>)
      if (loopType == LoopType::Incremental) v += (end_ - start_) * static_cast<float>(loop);
    set_(v);
  }
  // Turns the tween round, so that it runs from the given value to the current one. It captures
  // and writes the start at once, so the object does not show its old value until the first step.
  // Returns false once the ends are fixed.
  bool MakeFrom() override {
    if (captured_) return false;
    from_ = true;
    Capture();
    set_(start_);
    return true;
  }
  // Must come before the ends are captured, so before MakeFrom as well as before the start.
  // Rotations refuse it, since their end is not an offset that can be added.
  bool MakeRelative(bool relative) override {
    if constexpr (std::is_same_v<T, glm::quat>) return false;
    if (captured_) return false;
    relative_ = relative;
    return true;
  }

 private:
  // Fixes both ends from one reading of the getter. With a current value of 3 and a setting of 10,
  // a plain tween runs 3 to 10, a relative one 3 to 13, a from tween 10 to 3, and one that is both
  // 13 to 3.
  void Capture() {
    captured_ = true;
    const T current = get_();
    T goal = endSetting_;
    if constexpr (!std::is_same_v<T, glm::quat>)
      if (relative_) goal = current + endSetting_;
    start_ = from_ ? goal : current;
    end_ = from_ ? current : goal;
  }

  std::function<T()> get_;
  std::function<void(T)> set_;
  T endSetting_, start_{}, end_{};
  bool captured_ = false, from_ = false, relative_ = false;
};

// Springs away from the start value and back: vibrato half swings under a falling envelope.
class PunchTween final : public Tween {
 public:
  PunchTween(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 punch, int vibrato,
             float elasticity)
      : get_(std::move(get)), set_(std::move(set)), punch_(punch), vibrato_(std::max(vibrato, 1)),
        elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    // The sine and the envelope shape the motion themselves, so progress has to reach Apply
    // uneased for the swings to be evenly spaced.
    ease = Ease::Linear;
  }

 protected:
  void Startup() override { start_ = get_(); }
  void Apply(float t, int) override {
    // Each half swing takes 1 / vibrato of the time. With vibrato 10, t = 0.05 is the first peak,
    // at 0.95 of the punch; t = 0.15 is the first swing back, at -0.85 times elasticity.
    float wave = std::sin(t * glm::pi<float>() * static_cast<float>(vibrato_));
    if (wave < 0) wave *= elasticity_;
    // The envelope reaches 0 at t = 1, so the last write is the start value itself.
    set_(start_ + punch_ * (wave * (1 - t)));
  }

 private:
  std::function<glm::vec3()> get_;
  std::function<void(glm::vec3)> set_;
  glm::vec3 punch_, start_{0};
  int vibrato_;
  float elasticity_;
};

// Jumps between random offsets around the start value and ends on it.
class ShakeTween final : public Tween {
 public:
  ShakeTween(Random& random, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 strength,
             int vibrato, float randomness, bool fadeOut)
      : random_(random), get_(std::move(get)), set_(std::move(set)), strength_(strength),
        vibrato_(std::max(vibrato, 1)), randomness_(std::clamp(randomness, 0.0f, 180.0f)), fadeOut_(fadeOut) {
    ease = Ease::Linear;
  }

 protected:
  void Startup() override {
    start_ = get_();
    // Here vibrato is a rate per second, so duration must be set before Startup runs: 10 over 0.5
    // seconds makes 5 segments. At least 2 are made, so that one offset lies between the two
    // resting ends.
    const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration)));
    // One more point than segments. The first and last stay zero, which makes the shake leave from
    // the start value and come back to it.
    offsets_.assign(static_cast<size_t>(n) + 1, glm::vec3(0));
    glm::vec3 dir = RandomDirection();
    for (int k = 1; k < n; ++k) {
      // Roughly opposite the last offset; randomness 180 makes each one anywhere.
      dir = glm::normalize(Mix(-dir, RandomDirection(), randomness_ / 180.0f) + glm::vec3(1e-6f));
      // With 5 segments the fading offsets are scaled by 0.8, 0.6, 0.4 and 0.2 on the way to the
      // final zero.
      const float fade = fadeOut_ ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
      offsets_[static_cast<size_t>(k)] = dir * strength_ * fade;
    }
  }
  void Apply(float t, int) override {
    const float pos = t * static_cast<float>(offsets_.size() - 1);
    // At t = 1 the position equals the last index, so the segment is held to the one before it and
    // the blend factor becomes 1, landing on the last offset without reading past the end.
    const size_t i = std::min(static_cast<size_t>(pos), offsets_.size() - 2);
    set_(start_ + Mix(offsets_[i], offsets_[i + 1], pos - static_cast<float>(i)));
  }

 private:
  // A height and an angle, both drawn evenly, give a direction spread evenly over the sphere. The
  // draws are separate statements so their order is fixed and a seed repeats the same shake. The
  // max keeps rounding from handing sqrt a negative number.
  glm::vec3 RandomDirection() {
    const float z = random_.Range(-1.0f, 1.0f);
    const float a = random_.Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
  }
  // Borrowed from the system that makes the tween, so all shakes draw from one stream and the
  // order in which they start affects their offsets.
  Random& random_;
  std::function<glm::vec3()> get_;
  std::function<void(glm::vec3)> set_;
  glm::vec3 strength_, start_{0};
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  std::vector<glm::vec3> offsets_;
};

// Carries no value; its only effect is to run a function when it is first applied.
class CallTween final : public Tween {
 public:
  explicit CallTween(std::function<void()> call) : call_(std::move(call)) {}

 protected:
  void Apply(float, int) override {
    // The function is moved out before it runs, so it runs once at most, even if Apply comes again
    // or the function itself leads back here.
    if (call_) std::exchange(call_, nullptr)();
  }

 private:
  std::function<void()> call_;
};

// Shared by the value shortcuts. A null target leaves the tween out of reach of the calls that
// take a target, and a null link leaves it tied to no object's lifetime.
template <class T>
TweenHandle MakeValue(TweenSystem& s, std::function<T()> get, std::function<void(T)> set, T end, float duration,
                      const void* target, Lifetimed* link) {
  auto t = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end);
  t->duration = duration;
  t->target = target;
  if (link) {
    t->link = link;
    t->linked = true;
  }
  return s.Add(std::move(t));
}

// Does for a ready-made punch or shake what MakeValue does for values. The duration is set before
// Add because ShakeTween sizes its offsets from it.
TweenHandle Tied(TweenSystem& s, std::unique_ptr<Tween> t, float duration, const void* target, Lifetimed* link) {
  t->duration = duration;
  t->target = target;
  t->link = link;
  t->linked = link != nullptr;
  return s.Add(std::move(t));
}

}  // namespace

// The shake generator is derived from the world's seed, so the same seed and the same order of
// draws give the same shakes. The product wraps as unsigned 64-bit arithmetic.
TweenSystem::TweenSystem(World& world) : System(world), random_(world.Config().seed * 0x2545F4914F6CDD1Dull + 7) {}
TweenSystem::~TweenSystem() = default;

// Takes ownership. The raw pointer is read before the move and stays good for the handle, because
// growing the vector moves the owning pointers and not the tweens.
TweenHandle TweenSystem::Add(std::unique_ptr<Tween> tween) {
  tween->system_ = this;
  Tween* raw = tween.get();
  tweens_.push_back(std::move(tween));
  return TweenHandle(raw);
}

// Hands ownership to the caller and marks the tween nested, so from then on Animate no longer
// steps it directly. Returns null with a warning if it has started, was killed or is nested, and
// null without one if it is not in the list. The tween's address does not change.
std::unique_ptr<Tween> TweenSystem::TakeForSequence(Tween* tween) {
  for (auto it = tweens_.begin(); it != tweens_.end(); ++it) {
    if (it->get() != tween) continue;
    if (tween->started_ || tween->killed_ || tween->nested_) {
      GetWorld().GetLog().Warning("a tween that has started cannot join a sequence");
      return nullptr;
    }
    std::unique_ptr<Tween> taken = std::move(*it);
    tweens_.erase(it);
    taken->nested_ = true;
    return taken;
  }
  return nullptr;
}

void TweenSystem::KillTween(Tween& t, bool complete) {
  if (t.killed_) return;
  if (complete) t.Finish();
  // Finish can run callbacks, and one of them may have killed this tween already; the second check
  // keeps onKill from being called twice.
  if (t.killed_) return;
  // Marked before onKill runs, so a kill from inside that callback returns at once instead of
  // recursing.
  t.killed_ = true;
  dirty_ = true;
  if (t.onKill) t.onKill();
}

void TweenSystem::Sweep() {
  if (!dirty_) return;
  dirty_ = false;
  // Freed here only, between steps, so no tween is freed while its own callback runs.
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->killed_; });
}

void TweenSystem::Animate(float dt) {
  Sweep();
  const float unscaled = GetWorld().GetTime().unscaledDeltaTime;
  // The count is taken before the loop, so tweens added by callbacks wait for the next step.
  // Indexing afresh each time matters because such an addition can reallocate the vector.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    if (t->killed_) continue;
    // Checked before Advance, since the getters and setters hold plain references into the linked
    // object. This path sets the mark directly rather than through KillTween, so onKill is not
    // called.
    if (t->LinkBroken()) {
      t->killed_ = true;  // its object is gone: no callback may touch it
      dirty_ = true;
      continue;
    }
    t->Advance(t->unscaledTime ? unscaled : dt);
    // Without autoKill a completed tween stays in the list, where its handle can still reach it.
    if (t->complete_ && t->autoKill) KillTween(*t, false);
  }
  Sweep();
}

// Runs f on each live tween with this target, compared by address, and returns how many it
// reached. A null target matches nothing, so tweens made without one are not swept up together.
// The size is read on every pass, so tweens that f's callbacks append are visited too.
template <class F>
int TweenSystem::ForTarget(const void* target, F&& f) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween* t = tweens_[i].get();
    if (t->killed_ || t->target != target || !target) continue;
    f(*t);
    ++n;
  }
  return n;
}

int TweenSystem::Kill(const void* target, bool complete) {
  return ForTarget(target, [&](Tween& t) { KillTween(t, complete); });
}

// Loops by index because finish and kill callbacks may add tweens; those with the same id are
// killed in the same call.
int TweenSystem::KillById(const std::string& id, bool complete) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i)
    if (!tweens_[i]->killed_ && tweens_[i]->id == id) {
      KillTween(*tweens_[i], complete);
      ++n;
    }
  return n;
}

// Tweens that callbacks add during the loop are reached and killed as well, so the count can
// exceed the number alive at the call.
int TweenSystem::KillAll(bool complete) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i)
    if (!tweens_[i]->killed_) {
      KillTween(*tweens_[i], complete);
      ++n;
    }
  return n;
}

int TweenSystem::Complete(const void* target) {
  return ForTarget(target, [&](Tween& t) {
    t.Finish();
    // Passes false because Finish has just run. If a callback killed the tween meanwhile,
    // KillTween returns without doing anything.
    if (t.autoKill) KillTween(t, false);
  });
}

int TweenSystem::Pause(const void* target) {
  return ForTarget(target, [](Tween& t) { t.paused_ = true; });
}

int TweenSystem::Play(const void* target) {
  return ForTarget(target, [](Tween& t) { t.paused_ = false; });
}

// A paused tween still counts; one that has completed but is kept by autoKill off does not.
bool TweenSystem::IsTweening(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return target && !t->killed_ && t->target == target && !t->complete_; });
}

// Unlike IsTweening, this includes completed tweens that are being kept.
size_t TweenSystem::ActiveCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed_; }));
}

// --- any value ---

TweenHandle TweenSystem::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return MakeValue<float>(*this, std::move(get), std::move(set), end, duration, nullptr, nullptr);
}
TweenHandle TweenSystem::To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
                            float duration) {
  return MakeValue<glm::vec2>(*this, std::move(get), std::move(set), end, duration, nullptr, nullptr);
}
TweenHandle TweenSystem::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                            float duration) {
  return MakeValue<glm::vec3>(*this, std::move(get), std::move(set), end, duration, nullptr, nullptr);
}
TweenHandle TweenSystem::To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
                            float duration) {
  return MakeValue<glm::vec4>(*this, std::move(get), std::move(set), end, duration, nullptr, nullptr);
}

TweenHandle TweenSystem::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  // Getter and setter share this one number, which stands in for a property. Since it begins at
  // from, the capture at startup finds the right start value.
  auto value = std::make_shared<float>(from);
  return MakeValue<float>(
      *this, [value] { return *value; },
      [value, onValue = std::move(onValue)](float v) {
        *value = v;
        if (onValue) onValue(v);
      },
      to, duration, nullptr, nullptr);
}

// The wait is the tween's delay, with a negative one taken as 0. The returned handle can kill the
// tween before the call happens.
TweenHandle TweenSystem::DelayedCall(float delay, std::function<void()> call, bool unscaledTime) {
  auto t = std::make_unique<CallTween>(std::move(call));
  t->delay = std::max(delay, 0.0f);
  t->unscaledTime = unscaledTime;
  t->ease = Ease::Linear;
  return Add(std::move(t));
}

SequenceHandle TweenSystem::Sequence() {
  // Qualified because inside this class the plain name means the method.
  auto s = std::make_unique<engine::Sequence>();
  engine::Sequence* raw = s.get();
  Add(std::move(s));
  return SequenceHandle(raw);
}

// --- transforms ---

TweenHandle TweenSystem::Move(Transform& t, glm::vec3 end, float duration) {
  return MakeValue<glm::vec3>(
      *this, [&t] { return t.Position(); }, [&t](glm::vec3 v) { t.SetPosition(v); }, end, duration, &t, &t.Owner());
}

TweenHandle TweenSystem::LocalMove(Transform& t, glm::vec3 end, float duration) {
  return MakeValue<glm::vec3>(
      *this, [&t] { return t.LocalPosition(); }, [&t](glm::vec3 v) { t.SetLocalPosition(v); }, end, duration, &t,
      &t.Owner());
}

TweenHandle TweenSystem::Scale(Transform& t, glm::vec3 end, float duration) {
  return MakeValue<glm::vec3>(
      *this, [&t] { return t.LocalScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); }, end, duration, &t,
      &t.Owner());
}

// Fast blends quaternions, to which 720 degrees is the same as 0. FastBeyond360 blends the three
// angles as numbers, so 0 to 720 passes 360 halfway and makes two turns. Only the latter can be
// made relative, since ValueTween refuses that for quaternions.
TweenHandle TweenSystem::Rotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
  if (mode == RotateMode::FastBeyond360)
    return MakeValue<glm::vec3>(
        *this, [&t] { return t.EulerAngles(); }, [&t](glm::vec3 v) { t.SetEulerAngles(v); }, euler, duration, &t,
        &t.Owner());
  return MakeValue<glm::quat>(
      *this, [&t] { return t.Rotation(); }, [&t](glm::quat q) { t.SetRotation(q); }, EulerDegrees(euler), duration, &t,
      &t.Owner());
}

TweenHandle TweenSystem::LocalRotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
  if (mode == RotateMode::FastBeyond360)
    return MakeValue<glm::vec3>(
        *this, [&t] { return t.LocalEulerAngles(); }, [&t](glm::vec3 v) { t.SetLocalEulerAngles(v); }, euler, duration,
        &t, &t.Owner());
  return MakeValue<glm::quat>(
      *this, [&t] { return t.LocalRotation(); }, [&t](glm::quat q) { t.SetLocalRotation(q); }, EulerDegrees(euler),
      duration, &t, &t.Owner());
}

TweenHandle TweenSystem::PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Tied(*this,
              std::make_unique<PunchTween>([&t] { return t.LocalPosition(); },
                                           [&t](glm::vec3 v) { t.SetLocalPosition(v); }, punch, vibrato, elasticity),
              duration, &t, &t.Owner());
}

TweenHandle TweenSystem::PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Tied(*this,
              std::make_unique<PunchTween>([&t] { return t.LocalScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); },
                                           punch, vibrato, elasticity),
              duration, &t, &t.Owner());
}

// Works on the local Euler angles one by one, so punch is in degrees about each axis.
TweenHandle TweenSystem::PunchRotation(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Tied(*this,
              std::make_unique<PunchTween>([&t] { return t.LocalEulerAngles(); },
                                           [&t](glm::vec3 v) { t.SetLocalEulerAngles(v); }, punch, vibrato,
                                           elasticity),
              duration, &t, &t.Owner());
}

// Passes the system's own generator. Offsets are drawn when the tween starts, not here, so
// strength applies around the position held at that moment.
TweenHandle TweenSystem::ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                                       bool fadeOut) {
  return Tied(*this,
              std::make_unique<ShakeTween>(
                  random_, [&t] { return t.LocalPosition(); }, [&t](glm::vec3 v) { t.SetLocalPosition(v); }, strength,
                  vibrato, randomness, fadeOut),
              duration, &t, &t.Owner());
}

TweenHandle TweenSystem::ShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                                       bool fadeOut) {
  return Tied(*this,
              std::make_unique<ShakeTween>(
                  random_, [&t] { return t.LocalEulerAngles(); }, [&t](glm::vec3 v) { t.SetLocalEulerAngles(v); },
                  strength, vibrato, randomness, fadeOut),
              duration, &t, &t.Owner());
}

TweenHandle TweenSystem::ShakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                                    bool fadeOut) {
  return Tied(*this,
              std::make_unique<ShakeTween>(
                  random_, [&t] { return t.LocalScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); }, strength,
                  vibrato, randomness, fadeOut),
              duration, &t, &t.Owner());
}

// --- materials and the interface ---

TweenHandle TweenSystem::Fade(Material& m, float alpha, float duration) {
  return MakeValue<float>(
      *this, [&m] { return m.color.a; }, [&m](float v) { m.color.a = v; }, alpha, duration, &m, &m);
}

TweenHandle TweenSystem::Color(Material& m, glm::vec4 color, float duration) {
  return MakeValue<glm::vec4>(
      *this, [&m] { return m.color; }, [&m](glm::vec4 v) { m.color = v; }, color, duration, &m, &m);
}

TweenHandle TweenSystem::Fade(Graphic& g, float alpha, float duration) {
  return MakeValue<float>(
      *this, [&g] { return g.color.a; }, [&g](float v) { g.color.a = v; }, alpha, duration, &g, &g);
}

TweenHandle TweenSystem::Color(Graphic& g, glm::vec4 color, float duration) {
  return MakeValue<glm::vec4>(
      *this, [&g] { return g.color; }, [&g](glm::vec4 v) { g.color = v; }, color, duration, &g, &g);
}

TweenHandle TweenSystem::Fade(CanvasGroup& group, float alpha, float duration) {
  return MakeValue<float>(
      *this, [&group] { return group.alpha; }, [&group](float v) { group.alpha = v; }, alpha, duration, &group,
      &group);
}

TweenHandle TweenSystem::FillAmount(Image& image, float amount, float duration) {
  // The end is limited to 0 to 1 first, so an amount of 1.5 fills to 1 and stops.
  return MakeValue<float>(
      *this, [&image] { return image.fillAmount; }, [&image](float v) { image.SetFillAmount(v); },
      std::clamp(amount, 0.0f, 1.0f), duration, &image, &image);
}

TweenHandle TweenSystem::AnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
  return MakeValue<glm::vec2>(
      *this, [&rect] { return rect.AnchoredPosition(); }, [&rect](glm::vec2 v) { rect.SetAnchoredPosition(v); }, end,
      duration, &rect, &rect);
}

TweenHandle TweenSystem::SizeDelta(RectTransform& rect, glm::vec2 end, float duration) {
  return MakeValue<glm::vec2>(
      *this, [&rect] { return rect.SizeDelta(); }, [&rect](glm::vec2 v) { rect.SetSizeDelta(v); }, end, duration, &rect,
      &rect);
}

}  // namespace engine
