/*
 * Gives each registered animator and skeleton either the dt passed in or the world's unscaled
 * frame time, so unscaled ones ignore changes to dt.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"

namespace engine {

void AnimationSystem::Animate(float dt) {
  const float unscaled = GetWorld().GetTime().unscaledDeltaTime;
  animators_.ForEach([&](Animator& a) { a.Advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt); });
  skeletons_.ForEach([&](SkeletonAnimation& s) { s.Advance(s.unscaledTime ? unscaled : dt); });
}

}  // namespace engine
