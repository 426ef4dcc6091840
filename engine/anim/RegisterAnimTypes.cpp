/*
 * Describes the animation classes to the engine's reflection, so that data files can fill their
 * fields and other code can reach their methods by name. Each Reflect function ties strings to
 * member pointers on a builder, and RegisterAnimTypes enters the four classes in a registry under
 * their type names.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"

namespace engine {

// The strings are the keys used in the asset's data, so renaming one orphans data written with the
// old key. List elements such as AnimatorState describe their own fields through their template
// Reflect.
void AnimatorController::Reflect(ClassBuilder<AnimatorController>& c) {
  c.Field("parameters", &AnimatorController::parameters)
      .Field("states", &AnimatorController::states)
      .Field("transitions", &AnimatorController::transitions)
      .Field("defaultState", &AnimatorController::defaultState);
}

void Animator::Reflect(ClassBuilder<Animator>& c) {
  // The casts pick one exact signature, the one taking a std::string; the address of an overloaded
  // member would be ambiguous without them.
  c.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
      .Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger))
      .Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger))
      .Method("SetBool", static_cast<void (Animator::*)(const std::string&, bool)>(&Animator::SetBool))
      .Method("SetFloat", static_cast<void (Animator::*)(const std::string&, float)>(&Animator::SetFloat))
      .Method("SetInteger", static_cast<void (Animator::*)(const std::string&, int)>(&Animator::SetInteger))
      .Method("Play", &Animator::Play)
      .Method("Rebind", &Animator::Rebind);
}

void SkeletonData::Reflect(ClassBuilder<SkeletonData>& c) {
  c.Field("image", &SkeletonData::image).Field("animations", &SkeletonData::animations);
}

void SkeletonAnimation::Reflect(ClassBuilder<SkeletonAnimation>& c) {
  c.Field("skeletonData", &SkeletonAnimation::skeletonData)
      .Field("startingAnimation", &SkeletonAnimation::startingAnimation)
      .Field("startingLoop", &SkeletonAnimation::startingLoop)
      .Field("timeScale", &SkeletonAnimation::timeScale)
      .Field("unscaledTime", &SkeletonAnimation::unscaledTime)
      .Field("onComplete", &SkeletonAnimation::onComplete)
      .Method("SetAnimation", &SkeletonAnimation::SetAnimation)
      .Method("AddAnimation", &SkeletonAnimation::AddAnimation)
      .Method("ClearTrack", &SkeletonAnimation::ClearTrack)
      .Method("ClearTracks", &SkeletonAnimation::ClearTracks);
}

void RegisterAnimTypes(TypeRegistry& registry) {
  // The second template argument is the base class: Asset for loaded data, Component for the parts
  // that play it.
  RegisterClass<AnimatorController, Asset>(registry, "AnimatorController");
  RegisterClass<Animator, Component>(registry, "Animator");
  RegisterClass<SkeletonData, Asset>(registry, "SkeletonData");
  RegisterClass<SkeletonAnimation, Component>(registry, "SkeletonAnimation");
}

}  // namespace engine
