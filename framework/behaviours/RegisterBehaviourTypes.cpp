/*
 * Enters this folder's components, plus one asset type, into the engine's type registry, so that
 * authored content can refer to them by name. Each call ties together a C++ class, the base it is
 * registered under and the string it is known by. What content may set or call on a type is not
 * decided here: the classes list that in their own Reflect functions. Nothing is kept between
 * calls; the registry passed in is the only thing changed.
 */
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/behaviours/ActiveFromValue.h"
#include "framework/behaviours/AutoRotator.h"
#include "framework/behaviours/ButtonPressedDisplacement.h"
#include "framework/behaviours/CameraAutoFOV.h"
#include "framework/behaviours/CameraRigShaker.h"
#include "framework/behaviours/CheckForCameraBlending.h"
#include "framework/behaviours/CollisionCallbacks.h"
#include "framework/behaviours/DestroyHelper.h"
#include "framework/behaviours/DestroyOnReleaseBuild.h"
#include "framework/behaviours/DevCameraRotator.h"
#include "framework/behaviours/FloatingObject.h"
#include "framework/behaviours/FollowLastFramesLateUpdate.h"
#include "framework/behaviours/GCManualControl.h"
#include "framework/behaviours/ImageFillSetter.h"
#include "framework/behaviours/LifecycleCallbacks.h"
#include "framework/behaviours/LockRotation.h"
#include "framework/behaviours/LockToObject.h"
#include "framework/behaviours/LookAtCamera.h"
#include "framework/behaviours/LookAtTargetObject.h"
#include "framework/behaviours/ParticleSystemHelper.h"
#include "framework/behaviours/ParticlesController.h"
#include "framework/behaviours/PingPongMover.h"
#include "framework/behaviours/PulsingObject.h"
#include "framework/behaviours/RigidbodyVelocityLimiter.h"
#include "framework/behaviours/SceneObjectListAdapter.h"
#include "framework/behaviours/SceneObjectVariableSetter.h"
#include "framework/behaviours/ShaderAnimator.h"
#include "framework/behaviours/StackLayout.h"
#include "framework/behaviours/ToggleHideUI.h"
#include "framework/behaviours/TransformAdapter.h"
#include "framework/behaviours/UIScreenFromWorldTarget.h"
#include "framework/behaviours/VL_AutoRotator.h"
#include "framework/behaviours/VL_Preferences.h"
#include "framework/behaviours/WorldSpaceOverlayUI.h"
#include "framework/callbacks/VL_LifecycleHookedEvent.h"

namespace Vorlund {

// A new component needs its header included above and a line here. Helpers such as
// RandomUniqueNumbers, PoissonDiscSampling, SceneField and Space are not components and have no
// entry. The string stands apart from the C++ name: renaming a class leaves it as it was, while
// changing the string cuts off content that still uses the old one.
void RegisterBehaviourTypes(engine::TypeRegistry& registry) {
  using engine::Component;
  using engine::RegisterClass;
  RegisterClass<VL_LifecycleHookedEvent, Component>(registry, "VL_LifecycleHookedEvent");
  // The only entry registered under engine::Asset; the others descend from Component, directly or
  // through VL_AutoRotator.
  RegisterClass<VL_Preferences, engine::Asset>(registry, "VL_Preferences");

  RegisterClass<VL_AutoRotator, Component>(registry, "VL_AutoRotator");
  // Registered under its direct parent, which the line above has already entered, rather than
  // under Component.
  RegisterClass<AutoRotator, VL_AutoRotator>(registry, "AutoRotator");
  RegisterClass<CameraAutoFOV, Component>(registry, "CameraAutoFOV");
  RegisterClass<DestroyHelper, Component>(registry, "DestroyHelper");
  // Declares no Reflect, having no fields to author; its presence on an object is the whole
  // setting. DevCameraRotator and LockRotation are the same.
  RegisterClass<DestroyOnReleaseBuild, Component>(registry, "DestroyOnReleaseBuild");
  RegisterClass<DevCameraRotator, Component>(registry, "DevCameraRotator");
  RegisterClass<FloatingObject, Component>(registry, "FloatingObject");
  RegisterClass<FollowLastFramesLateUpdate, Component>(registry, "FollowLastFramesLateUpdate");
  // Needed although the class has no behaviour: the entry is what lets its name, and its
  // collectInterval value, be recognised.
  RegisterClass<GCManualControl, Component>(registry, "GCManualControl");
  RegisterClass<LifecycleCallbacks, Component>(registry, "LifecycleCallbacks");
  RegisterClass<LockRotation, Component>(registry, "LockRotation");
  RegisterClass<LockToObject, Component>(registry, "LockToObject");
  RegisterClass<LookAtCamera, Component>(registry, "LookAtCamera");
  RegisterClass<LookAtTargetObject, Component>(registry, "LookAtTargetObject");
  RegisterClass<PingPongMover, Component>(registry, "PingPongMover");
  RegisterClass<PulsingObject, Component>(registry, "PulsingObject");
  RegisterClass<SceneObjectListAdapter, Component>(registry, "SceneObjectListAdapter");
  RegisterClass<SceneObjectVariableSetter, Component>(registry, "SceneObjectVariableSetter");
  // The string repeats the class name letter for letter, so content must use this exact spelling.
  RegisterClass<TransfomInspectorAdapter, Component>(registry, "TransfomInspectorAdapter");
  RegisterClass<ButtonPressedDisplacement, Component>(registry, "ButtonPressedDisplacement");
  RegisterClass<CameraRigShaker, Component>(registry, "CameraRigShaker");
  RegisterClass<CheckForCameraBlending, Component>(registry, "CheckForCameraBlending");
  RegisterClass<CollisionCallbacks, Component>(registry, "CollisionCallbacks");
  RegisterClass<ImageFillSetter, Component>(registry, "ImageFillSetter");
  RegisterClass<ParticleSystemHelper, Component>(registry, "ParticleSystemHelper");
  RegisterClass<ParticlesController, Component>(registry, "ParticlesController");
  RegisterClass<RigidbodyVelocityLimiter, Component>(registry, "RigidbodyVelocityLimiter");
  RegisterClass<ShaderAnimator, Component>(registry, "ShaderAnimator");
  RegisterClass<ToggleHideUI, Component>(registry, "ToggleHideUI");
  // This class and the three after it have no header of the same name in the list above.
  RegisterClass<ActiveFromBool, Component>(registry, "ActiveFromBool");
  RegisterClass<ValueText, Component>(registry, "ValueText");
  RegisterClass<ShowAfterDelay, Component>(registry, "ShowAfterDelay");
  RegisterClass<ShowInTurn, Component>(registry, "ShowInTurn");
  // The nested Entry needs no line of its own: StackLayout reflects its entries list, and Entry
  // describes its fields itself.
  RegisterClass<StackLayout, Component>(registry, "StackLayout");
  RegisterClass<UIScreenFromWorldTarget, Component>(registry, "UIScreenFromWorldTarget");
  RegisterClass<WorldSpaceOverlayUI, Component>(registry, "WorldSpaceOverlayUI");
}

}  // namespace Vorlund
