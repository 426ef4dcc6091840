#pragma once
#include "engine/core/EnabledList.h"
#include "engine/core/System.h"

namespace engine {

class Animator;
class SkeletonAnimation;

// Advances the world's enabled animators, then its skeleton animations, after the late updates.
class AnimationSystem : public System {
 public:
  using System::System;
  void Add(Animator* a) { animators_.Add(a); }
  void Remove(Animator* a) { animators_.Remove(a); }
  void Add(SkeletonAnimation* s) { skeletons_.Add(s); }
  void Remove(SkeletonAnimation* s) { skeletons_.Remove(s); }
  void Animate(float dt) override;

 private:
  EnabledList<Animator> animators_;
  EnabledList<SkeletonAnimation> skeletons_;
};

}  // namespace engine
