/*
 * Holds the authored settings and the calls for popping, punching, shaking and fading an object.
 * The short forms, which are the ones registered by name for most animations, pass on to fuller
 * overloads that take a duration, a delay and a callback. Custom animations are data: a duration
 * and a list of elements that describe a start, an end and an ease. Private state carries the
 * starting pose and a callback waiting for activation.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/Ease.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class CanvasGroup;
class Graphic;
class TweenHandle;
class TweenSystem;
}  // namespace engine

namespace Vorlund {

// The standard short animations of an interface or scene object: pop in and out (by scale, fade
// or a custom animation), punch, shake, fades and authored custom animations. Every animation
// runs on real time, so it keeps moving while the game is paused or slowed.
class VL_UtilityAnimations : public engine::Component {
 public:
  using Callback = std::function<void()>;

  enum class PopOptions { DefaultScale = 0, Fade = 1, CustomAnimation = 2 };
  enum class AnimationType { Move = 0, Rotate = 1, Scale = 2, Fade = 3 };
  // Absolute takes the authored vector as it stands, while Relative adds it to the current one.
  // Fade elements ignore the mode.
  enum class AnimationMode { Absolute = 0, Relative = 1 };

  // One tween of a custom animation. Move, rotate and scale read the vector values, and fade reads
  // the float values.
  struct AnimationElement {
    AnimationType type = AnimationType::Move;
    AnimationMode mode = AnimationMode::Absolute;
    // The bits add up: 7 animates all three axes, and 5 animates x and z while y keeps its current
    // value.
    int32_t axis = 7;  // 1 x, 2 y, 4 z
    glm::vec3 startValue{0};
    float startFloatValue = 0;
    // Takes precedence over the start value, the axis and the mode; endToCurrent does the same for
    // the end.
    bool startFromCurrent = false;
    glm::vec3 endValue{0};
    float endFloatValue = 0;
    bool endToCurrent = false;
    engine::Ease ease = engine::Ease::OutQuad;

    // This and GetEndValue expect the same current value, read before the start is applied, or a
    // relative end would be measured from the wrong place.
    glm::vec3 GetStartValue(glm::vec3 current) const { return Pick(current, startValue, startFromCurrent); }
    glm::vec3 GetEndValue(glm::vec3 current) const { return Pick(current, endValue, endToCurrent); }
    float GetStartFloatValue(float current) const { return startFromCurrent ? current : startFloatValue; }
    float GetEndFloatValue(float current) const { return endToCurrent ? current : endFloatValue; }

    template <class B>
    static void Reflect(B& b) {
      b.Field("type", &AnimationElement::type)
          .Field("mode", &AnimationElement::mode)
          .Field("axis", &AnimationElement::axis)
          .Field("startValue", &AnimationElement::startValue)
          .Field("startFloatValue", &AnimationElement::startFloatValue)
          .Field("startFromCurrent", &AnimationElement::startFromCurrent)
          .Field("endValue", &AnimationElement::endValue)
          .Field("endFloatValue", &AnimationElement::endFloatValue)
          .Field("endToCurrent", &AnimationElement::endToCurrent)
          .Field("ease", &AnimationElement::ease);
    }

   private:
    glm::vec3 Pick(glm::vec3 current, glm::vec3 value, bool keepCurrent) const;
  };

  struct Animation {
    // In seconds, shared by the elements; an override above 0 replaces it.
    float duration = 0.3f;
    std::vector<AnimationElement> elements;

    template <class B>
    static void Reflect(B& b) {
      b.Field("duration", &Animation::duration).Field("elements", &Animation::elements);
    }
  };

  // Pop-ins that take no duration first return to the pose recorded in Awake, which undoes what an
  // interrupted animation left.
  bool resetValuesOnPopIn = true;
  // When false, a new animation kills those running on the same target, transform or opacity.
  bool allowCombiningAnimations = false;
  std::vector<Animation> customAnimations;
  PopOptions popInAnimation = PopOptions::DefaultScale;
  // Also lets PopIn activate an inactive object, and turns interaction on when such a pop-in
  // completes.
  bool popInOnEnable = true;
  engine::Ease popInEase = engine::Ease::OutBack;
  // A position in customAnimations, read when popInAnimation is CustomAnimation. The target fade
  // below is read when it is Fade.
  int32_t popInAnimationIndex = 0;
  float popInTargetFade = 1;
  PopOptions popOutAnimation = PopOptions::DefaultScale;
  // PopOut turns interaction off at its start and deactivates the object at its end. PopOutAndIn
  // does the first but not the second.
  bool disableOnPopOut = true;
  engine::Ease popOutEase = engine::Ease::InBack;
  int32_t popOutAnimationIndex = 0;
  float popOutTargetFade = 0;
  // These three are read when an animation starts, so a changed value affects the next animation
  // and not the running one.
  VL_FloatReference duration{0.3f};
  VL_FloatReference punchIntensity{0.1f};
  VL_FloatReference shakeIntensity{0.2f};

  static void Reflect(engine::ClassBuilder<VL_UtilityAnimations>& c);

  float Duration() const { return duration.Value(); }
  // Durations below 0.01 s are stored as 0.01 s.
  void SetDuration(float seconds);

  void PopIn() { PopIn(Callback{}); }
  void PopIn(Callback onComplete);
  // Here and in the other built-in animations, a duration of 0 or less means the component's own,
  // and the delay is in seconds.
  void PopIn(float durationOverride, float delay, Callback onComplete);
  void PopOut() { PopOut(Callback{}); }
  void PopOut(Callback onComplete);
  void PopOut(float durationOverride, float delay, Callback onComplete);
  void PopInAndOut(float durationOverride, float showTime, Callback onPopIn, Callback onComplete);
  void PopOutAndIn(float durationOverride, float hideTime, Callback onPopOut, Callback onComplete);
  void Punch() { Punch(0, 0, {}); }
  void Punch(float durationOverride, float delay, Callback onComplete);
  void Shake() { Shake(0, 0, {}); }
  void Shake(float durationOverride, float delay, Callback onComplete);
  void Fade(float endValue, engine::Ease ease, float durationOverride, float delay, Callback onComplete);
  void FadeIn() { FadeIn(0, {}); }
  void FadeIn(float durationOverride, Callback onComplete = {});
  void FadeOut() { FadeOut(0, {}); }
  void FadeOut(float durationOverride, Callback onComplete = {});
  void FadeInAndOut(float minValue, float maxValue, engine::Ease ease, float durationOverride, float delay,
                    float delayInBetween, Callback onComplete);
  void PlayCustomAnimation(int index);
  // A duration of 0 or less means the one stored in the animation.
  void PlayCustomAnimation(int index, float durationOverride, float delay, Callback onComplete);
  // Kills every running animation of the object, without their callbacks.
  void Stop();
  void SetInteractable(bool value);
  void DisableIfRequested();

  glm::vec3 StartPosition() const { return startPosition_; }
  glm::vec3 StartScale() const { return startScale_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::TweenSystem& Tweens() const;
  // An override of 0.5 gives 0.5, while 0 or -1 gives the component's duration.
  float DurationOr(float durationOverride) const { return durationOverride > 0 ? durationOverride : Duration(); }
  void KillTransformUnlessCombining();
  // The canvas group, else the graphic: what fades.
  engine::CanvasGroup* Group() const;
  engine::Graphic* FadeGraphic() const;
  float Opacity() const;
  void SetOpacity(float alpha);
  void KillFade();
  void PlayPopIn(float durationOverride, float delay, Callback onComplete);
  void PlayPopOut(float durationOverride, float delay, Callback onComplete);

  glm::vec3 startPosition_{0};
  glm::vec3 startRotation_{0};
  glm::vec3 startScale_{1};
  // Filled by PopIn on an inactive object and taken by OnEnable, which leaves it empty.
  Callback pendingOnComplete_;
};

// The utility animations of an object, or null: `VL_UtilityAnimationsExtensions::VLAnimations(x)`.
struct VL_UtilityAnimationsExtensions {
  static VL_UtilityAnimations* VLAnimations(const engine::Object& object);
  static VL_UtilityAnimations* VLAnimations(const engine::Component& component);
};

}  // namespace Vorlund

// The names here and below stand in the order of the enum values, so a new value needs its name at
// the same place.
SQUAD_ENUM_NAMES(Vorlund::VL_UtilityAnimations::PopOptions, "DefaultScale", "Fade", "CustomAnimation");
SQUAD_ENUM_NAMES(Vorlund::VL_UtilityAnimations::AnimationType, "Move", "Rotate", "Scale", "Fade");
SQUAD_ENUM_NAMES(Vorlund::VL_UtilityAnimations::AnimationMode, "Absolute", "Relative");
