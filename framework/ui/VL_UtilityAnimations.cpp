/*
 * Runs short tweens on the object's transform and on its opacity, which belongs to a canvas group
 * or else a graphic. Requests to animate end in a few methods that settle the duration, kill
 * running tweens on the same target unless combining is allowed, and start new ones with the
 * callback attached. Awake records the pose that a resetting pop-in restores. Sequences chain
 * through completion callbacks, which hold handles instead of raw pointers because the component
 * may be gone by then.
 */
#include "framework/ui/VL_UtilityAnimations.h"

#include <algorithm>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Vorlund {


void VL_UtilityAnimations::Reflect(engine::ClassBuilder<VL_UtilityAnimations>& c) {
  // The casts below choose the overload to register, since the address of an overloaded method is
  // ambiguous without a target type.
  c.Field("resetValuesOnPopIn", &VL_UtilityAnimations::resetValuesOnPopIn)
      .Field("allowCombiningAnimations", &VL_UtilityAnimations::allowCombiningAnimations)
      .Field("customAnimations", &VL_UtilityAnimations::customAnimations)
      .Field("popInAnimation", &VL_UtilityAnimations::popInAnimation)
      .Field("popInOnEnable", &VL_UtilityAnimations::popInOnEnable)
      .Field("popInEase", &VL_UtilityAnimations::popInEase)
      .Field("popInAnimationIndex", &VL_UtilityAnimations::popInAnimationIndex)
      .Field("popInTargetFade", &VL_UtilityAnimations::popInTargetFade)
      .Field("popOutAnimation", &VL_UtilityAnimations::popOutAnimation)
      .Field("disableOnPopOut", &VL_UtilityAnimations::disableOnPopOut)
      .Field("popOutEase", &VL_UtilityAnimations::popOutEase)
      .Field("popOutAnimationIndex", &VL_UtilityAnimations::popOutAnimationIndex)
      .Field("popOutTargetFade", &VL_UtilityAnimations::popOutTargetFade)
      .Field("duration", &VL_UtilityAnimations::duration)
      .Field("punchIntensity", &VL_UtilityAnimations::punchIntensity)
      .Field("shakeIntensity", &VL_UtilityAnimations::shakeIntensity)
      .Method("PopIn", static_cast<void (VL_UtilityAnimations::*)()>(&VL_UtilityAnimations::PopIn))
      .Method("PopOut", static_cast<void (VL_UtilityAnimations::*)()>(&VL_UtilityAnimations::PopOut))
      .Method("Punch", static_cast<void (VL_UtilityAnimations::*)()>(&VL_UtilityAnimations::Punch))
      .Method("Shake", static_cast<void (VL_UtilityAnimations::*)()>(&VL_UtilityAnimations::Shake))
      .Method("FadeIn", static_cast<void (VL_UtilityAnimations::*)()>(&VL_UtilityAnimations::FadeIn))
      .Method("FadeOut", static_cast<void (VL_UtilityAnimations::*)()>(&VL_UtilityAnimations::FadeOut))
      .Method("PlayCustomAnimation", static_cast<void (VL_UtilityAnimations::*)(int)>(&VL_UtilityAnimations::PlayCustomAnimation))
      .Method("Stop", &VL_UtilityAnimations::Stop)
      .Method("SetInteractable", &VL_UtilityAnimations::SetInteractable)
      .Method("SetDuration", &VL_UtilityAnimations::SetDuration);
}

// Changes the axes whose bit is set and leaves the others at the current value. With axis 5 (x and
// z), current (1, 2, 3) and v (10, 20, 30), Absolute gives (10, 2, 30) and Relative gives (11, 2,
// 33). With keepCurrent, axis and mode have no effect.
glm::vec3 VL_UtilityAnimations::AnimationElement::Pick(glm::vec3 current, glm::vec3 v, bool keepCurrent) const {
  if (keepCurrent) return current;
  glm::vec3 out = current;
  for (int i = 0; i < 3; ++i)
    if (axis & (1 << i)) out[i] = mode == AnimationMode::Absolute ? v[i] : current[i] + v[i];
  return out;
}

void VL_UtilityAnimations::SetDuration(float seconds) { duration.SetValue(std::max(seconds, 0.01f)); }

engine::TweenSystem& VL_UtilityAnimations::Tweens() const { return GetWorld().Get<engine::TweenSystem>(); }

// PopIn goes back to this pose when resetValuesOnPopIn is set, so it has to be recorded before an
// animation moves the object.
void VL_UtilityAnimations::Awake() {
  const engine::Transform& t = GetTransform();
  startPosition_ = t.LocalPosition();
  startRotation_ = t.LocalEulerAngles();
  startScale_ = t.LocalScale();
}

void VL_UtilityAnimations::OnEnable() {
  if (!popInOnEnable) return;
  // The callback is taken out and the field cleared before popping in, so it serves one activation
  // and a later one does not call it again. The explicit clearing matters because a moved-from
  // std::function may still hold something.
  Callback pending = std::move(pendingOnComplete_);
  pendingOnComplete_ = {};
  PopIn(std::move(pending));
}

// Move, rotate, scale, punch and shake tweens share the transform as their target, so this stops
// them together. Fades have another target and go on.
void VL_UtilityAnimations::KillTransformUnlessCombining() {
  if (!allowCombiningAnimations) Tweens().Kill(&GetTransform());
}

engine::CanvasGroup* VL_UtilityAnimations::Group() const { return GetObject().GetComponent<engine::CanvasGroup>(); }
engine::Graphic* VL_UtilityAnimations::FadeGraphic() const { return GetObject().GetComponent<engine::Graphic>(); }

// Looks at the canvas group before the graphic. SetOpacity, KillFade and Fade keep the same order;
// if they differed, one could read or kill a target that another does not animate. An object with
// neither counts as fully opaque.
float VL_UtilityAnimations::Opacity() const {
  if (engine::CanvasGroup* g = Group()) return g->alpha;
  if (engine::Graphic* g = FadeGraphic()) return g->color.a;
  return 1;
}

void VL_UtilityAnimations::SetOpacity(float alpha) {
  if (engine::CanvasGroup* g = Group())
    g->SetAlpha(alpha);
  else if (engine::Graphic* graphic = FadeGraphic())
    graphic->SetAlpha(alpha);
}

void VL_UtilityAnimations::KillFade() {
  if (engine::CanvasGroup* g = Group())
    Tweens().Kill(g);
  else if (engine::Graphic* graphic = FadeGraphic())
    Tweens().Kill(graphic);
}

// A canvas group takes precedence over the object's own button; with neither, nothing happens.
void VL_UtilityAnimations::SetInteractable(bool value) {
  if (engine::CanvasGroup* g = Group())
    g->SetInteractable(value);
  else if (engine::Button* b = GetObject().GetComponent<engine::Button>())
    b->SetInteractable(value);
}

void VL_UtilityAnimations::DisableIfRequested() {
  if (disableOnPopOut) GetObject().SetActive(false);
}

void VL_UtilityAnimations::PopIn(Callback onComplete) {
  if (popInOnEnable && !GetObject().ActiveInHierarchy()) {
    // Activation pops in through OnEnable, which hands the callback on.
    pendingOnComplete_ = std::move(onComplete);
    GetObject().SetActive(true);
    // OnEnable has called PopIn again for the now active object, so going on here would start the
    // animation a second time.
    return;
  }
  if (resetValuesOnPopIn) {
    // Done even when combining is allowed, since a tween still running would overwrite the pose
    // restored below.
    Tweens().Kill(&GetTransform());
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(startPosition_);
    t.SetLocalEulerAngles(startRotation_);
    t.SetLocalScale(startScale_);
    if (popOutAnimation == PopOptions::Fade) SetOpacity(0);
  }
  Callback done = std::move(onComplete);
  if (popInOnEnable) {
    engine::Handle<VL_UtilityAnimations> self(this);
    // PopOut may have turned interaction off, so it is turned on again once the object is fully
    // shown. The caller's callback runs first, and runs even if the component is gone.
    done = [self, inner = std::move(done)] {
      if (inner) inner();
      if (VL_UtilityAnimations* s = self.Get()) s->SetInteractable(true);
    };
  }
  PlayPopIn(0, 0, std::move(done));
}

// Goes straight to the animation, without activating the object or restoring the starting pose.
void VL_UtilityAnimations::PopIn(float durationOverride, float delay, Callback onComplete) {
  PlayPopIn(durationOverride, delay, std::move(onComplete));
}

void VL_UtilityAnimations::PlayPopIn(float durationOverride, float delay, Callback onComplete) {
  switch (popInAnimation) {
    case PopOptions::CustomAnimation:
      PlayCustomAnimation(popInAnimationIndex, durationOverride, delay, std::move(onComplete));
      return;
    case PopOptions::Fade:
      Fade(popInTargetFade, popInEase, durationOverride, delay, std::move(onComplete));
      return;
    case PopOptions::DefaultScale: {
      KillTransformUnlessCombining();
      // Written at once and not when the tween begins, so the object stays invisible during the
      // delay and then grows from 0 to 1.
      GetTransform().SetLocalScale(glm::vec3(0));
      Tweens()
          .Scale(GetTransform(), 1.0f, DurationOr(durationOverride))
          .SetDelay(delay)
          .SetEase(popInEase)
          .SetUnscaledTime()
          .OnComplete(std::move(onComplete));
      return;
    }
  }
}

void VL_UtilityAnimations::PopOut(Callback onComplete) { PopOut(0, 0, std::move(onComplete)); }

void VL_UtilityAnimations::PopOut(float durationOverride, float delay, Callback onComplete) {
  // Interaction ends as the pop-out is requested, before the delay, so a button on its way out
  // cannot be pressed.
  if (disableOnPopOut) SetInteractable(false);
  engine::Handle<VL_UtilityAnimations> self(this);
  PlayPopOut(durationOverride, delay, [self, inner = std::move(onComplete)] {
    // Deactivation comes before the caller's callback. A callback that activates the object again
    // therefore has the last word.
    if (VL_UtilityAnimations* s = self.Get()) s->DisableIfRequested();
    if (inner) inner();
  });
}

void VL_UtilityAnimations::PlayPopOut(float durationOverride, float delay, Callback onComplete) {
  switch (popOutAnimation) {
    case PopOptions::CustomAnimation:
      PlayCustomAnimation(popOutAnimationIndex, durationOverride, delay, std::move(onComplete));
      return;
    case PopOptions::Fade:
      Fade(popOutTargetFade, popOutEase, durationOverride, delay, std::move(onComplete));
      return;
    case PopOptions::DefaultScale:
      // No starting scale is written, so a pop-out that interrupts a pop-in shrinks from the size
      // reached so far.
      KillTransformUnlessCombining();
      Tweens()
          .Scale(GetTransform(), 0.0f, DurationOr(durationOverride))
          .SetDelay(delay)
          .SetEase(popOutEase)
          .SetUnscaledTime()
          .OnComplete(std::move(onComplete));
      return;
  }
}

// The show time becomes the delay of the pop-out, with negative times taken as 0. With a duration
// of 0.3 and a show time of 2, the pop-in ends at 0.3 s and the pop-out runs from 2.3 s to 2.6 s.
// onPopIn is called between the two, and onComplete at the very end.
void VL_UtilityAnimations::PopInAndOut(float durationOverride, float showTime, Callback onPopIn, Callback onComplete) {
  engine::Handle<VL_UtilityAnimations> self(this);
  PopIn(durationOverride, 0, [self, durationOverride, showTime, onPopIn, onComplete] {
    if (onPopIn) onPopIn();
    if (VL_UtilityAnimations* s = self.Get()) s->PopOut(durationOverride, std::max(showTime, 0.0f), onComplete);
  });
}

void VL_UtilityAnimations::PopOutAndIn(float durationOverride, float hideTime, Callback onPopOut, Callback onComplete) {
  engine::Handle<VL_UtilityAnimations> self(this);
  // Pops out without deactivating, so the object can come back on its own.
  if (disableOnPopOut) SetInteractable(false);
  PlayPopOut(durationOverride, 0, [self, durationOverride, hideTime, onPopOut, onComplete] {
    if (onPopOut) onPopOut();
    // The hide time is spent as the delay of the pop-in, and a negative one counts as 0.
    if (VL_UtilityAnimations* s = self.Get()) s->PopIn(durationOverride, std::max(hideTime, 0.0f), onComplete);
  });
}

void VL_UtilityAnimations::Punch(float durationOverride, float delay, Callback onComplete) {
  KillTransformUnlessCombining();
  // An animation killed just above may have left another scale; starting from 1 keeps that from
  // becoming the base of the punch.
  GetTransform().SetLocalScale(glm::vec3(1));
  Tweens()
      .PunchScale(GetTransform(), glm::vec3(punchIntensity.Value()), DurationOr(durationOverride), 10, 1)
      .SetDelay(delay)
      .SetUnscaledTime()
      .OnComplete(std::move(onComplete));
}

void VL_UtilityAnimations::Shake(float durationOverride, float delay, Callback onComplete) {
  KillTransformUnlessCombining();
  // The single intensity is applied to the three axes alike: 0.2 becomes (0.2, 0.2, 0.2).
  Tweens()
      .ShakePosition(GetTransform(), DurationOr(durationOverride), glm::vec3(shakeIntensity.Value()), 10, 90, true)
      .SetDelay(delay)
      .SetUnscaledTime()
      .OnComplete(std::move(onComplete));
}

// Fades from the present opacity to endValue. It replaces an earlier fade on the same target
// unless combining is allowed, and leaves transform animations running.
void VL_UtilityAnimations::Fade(float endValue, engine::Ease ease, float durationOverride, float delay,
                                Callback onComplete) {
  engine::TweenHandle tween;
  if (engine::CanvasGroup* g = Group()) {
    if (!allowCombiningAnimations) Tweens().Kill(g);
    tween = Tweens().Fade(*g, endValue, DurationOr(durationOverride));
  } else if (engine::Graphic* graphic = FadeGraphic()) {
    if (!allowCombiningAnimations) Tweens().Kill(graphic);
    tween = Tweens().Fade(*graphic, endValue, DurationOr(durationOverride));
  } else {
    return;  // nothing to fade, and nothing to report
  }
  tween.SetDelay(delay).SetEase(ease).SetUnscaledTime().OnComplete(std::move(onComplete));
}

void VL_UtilityAnimations::FadeIn(float durationOverride, Callback onComplete) {
  Fade(1, popInEase, durationOverride, 0, std::move(onComplete));
}

void VL_UtilityAnimations::FadeOut(float durationOverride, Callback onComplete) {
  Fade(0, popOutEase, durationOverride, 0, std::move(onComplete));
}

// Starts at the present opacity, not at minValue, and passes onComplete to the second fade alone.
// With a duration of 0.3, no delay and 1 s in between, it rises until 0.3 s, holds until 1.3 s and
// falls until 1.6 s.
void VL_UtilityAnimations::FadeInAndOut(float minValue, float maxValue, engine::Ease ease, float durationOverride,
                                        float delay, float delayInBetween, Callback onComplete) {
  engine::Handle<VL_UtilityAnimations> self(this);
  Fade(maxValue, ease, durationOverride, delay, [self, minValue, ease, durationOverride, delayInBetween, onComplete] {
    if (VL_UtilityAnimations* s = self.Get()) s->Fade(minValue, ease, durationOverride, delayInBetween, onComplete);
  });
}

void VL_UtilityAnimations::PlayCustomAnimation(int index) {
  if (index < 0 || index >= static_cast<int>(customAnimations.size())) return;
  PlayCustomAnimation(index, customAnimations[static_cast<size_t>(index)].duration, 0, {});
}

// Starts the elements together with one duration and one delay, so they run side by side and not
// in turn. An index outside the list does nothing and does not call back.
void VL_UtilityAnimations::PlayCustomAnimation(int index, float durationOverride, float delay, Callback onComplete) {
  if (index < 0 || index >= static_cast<int>(customAnimations.size())) return;
  const Animation& animation = customAnimations[static_cast<size_t>(index)];
  // Done once, ahead of the loop; inside it, an element would kill the transform tweens started by
  // the elements before it.
  KillTransformUnlessCombining();
  engine::Transform& t = GetTransform();
  engine::TweenSystem& tweens = Tweens();
  for (size_t i = 0; i < animation.elements.size(); ++i) {
    const AnimationElement& e = animation.elements[i];
    // Falls back to the animation's own duration, not to the component's as the built-in
    // animations do.
    const float seconds = durationOverride > 0 ? durationOverride : animation.duration;
    engine::TweenHandle tween;
    switch (e.type) {
      case AnimationType::Move: {
        // Read before the start value is written, because both ends are worked out from it. A
        // relative move at x = 100 with start -50 and end 0 jumps to 50 and glides back to 100.
        const glm::vec3 current = t.LocalPosition();
        t.SetLocalPosition(e.GetStartValue(current));
        tween = tweens.LocalMove(t, e.GetEndValue(current), seconds);
        break;
      }
      case AnimationType::Rotate: {
        const glm::vec3 current = t.LocalEulerAngles();
        t.SetLocalEulerAngles(e.GetStartValue(current));
        tween = tweens.LocalRotate(t, e.GetEndValue(current), seconds, engine::RotateMode::FastBeyond360);
        break;
      }
      case AnimationType::Scale: {
        const glm::vec3 current = t.LocalScale();
        t.SetLocalScale(e.GetStartValue(current));
        tween = tweens.Scale(t, e.GetEndValue(current), seconds);
        break;
      }
      case AnimationType::Fade: {
        KillFade();
        // Taken before the start opacity is set, so endToCurrent can return to it: at opacity 1
        // with a start of 0, the object fades from 0 back to 1.
        const float current = Opacity();
        if (!e.startFromCurrent) SetOpacity(e.startFloatValue);
        const bool last = i + 1 == animation.elements.size();
        const bool combining = allowCombiningAnimations;
        allowCombiningAnimations = true;  // the fades of this very animation were killed above
        Fade(e.GetEndFloatValue(current), e.ease, seconds, delay, last ? onComplete : Callback{});
        allowCombiningAnimations = combining;
        // Fade has already set the delay, ease and callback on its own tween, so the shared steps
        // below are skipped.
        continue;
      }
    }
    tween.SetDelay(delay).SetEase(e.ease).SetUnscaledTime();
    // The callback hangs on the last element alone, so it is called once however many elements
    // there are.
    if (i + 1 == animation.elements.size()) tween.OnComplete(onComplete);
  }
}

// Two kills are needed because transform tweens and fades have different targets. Both happen even
// when combining is allowed.
void VL_UtilityAnimations::Stop() {
  Tweens().Kill(&GetTransform());
  KillFade();
}

VL_UtilityAnimations* VL_UtilityAnimationsExtensions::VLAnimations(const engine::Object& object) {
  return object.GetComponent<VL_UtilityAnimations>();
}

VL_UtilityAnimations* VL_UtilityAnimationsExtensions::VLAnimations(const engine::Component& component) {
  return VLAnimations(component.GetObject());
}

}  // namespace Vorlund
