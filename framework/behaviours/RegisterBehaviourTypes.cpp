#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/behaviours/AutoRotator.h"
#include "framework/behaviours/CameraAutoFOV.h"
#include "framework/behaviours/DestroyHelper.h"
#include "framework/behaviours/DestroyOnReleaseBuild.h"
#include "framework/behaviours/DevCameraRotator.h"
#include "framework/behaviours/FloatingObject.h"
#include "framework/behaviours/FollowLastFramesLateUpdate.h"
#include "framework/behaviours/GCManualControl.h"
#include "framework/behaviours/LifecycleCallbacks.h"
#include "framework/behaviours/LockRotation.h"
#include "framework/behaviours/LockToObject.h"
#include "framework/behaviours/LookAtCamera.h"
#include "framework/behaviours/LookAtTargetObject.h"
#include "framework/behaviours/PingPongMover.h"
#include "framework/behaviours/PulsingObject.h"
#include "framework/behaviours/SceneObjectListAdapter.h"
#include "framework/behaviours/SceneObjectVariableSetter.h"
#include "framework/behaviours/TransfomInspectorAdapter.h"
#include "framework/behaviours/VL_AutoRotator.h"
#include "framework/behaviours/VL_Preferences.h"
#include "framework/callbacks/VL_LifecycleHookedEvent.h"

namespace Vorlund {

void RegisterBehaviourTypes(engine::TypeRegistry& registry) {
  using engine::Component;
  using engine::RegisterClass;
  RegisterClass<VL_LifecycleHookedEvent, Component>(registry, "VL_LifecycleHookedEvent");
  RegisterClass<VL_Preferences, engine::Asset>(registry, "VL_Preferences");

  RegisterClass<VL_AutoRotator, Component>(registry, "VL_AutoRotator");
  RegisterClass<AutoRotator, VL_AutoRotator>(registry, "AutoRotator");
  RegisterClass<CameraAutoFOV, Component>(registry, "CameraAutoFOV");
  RegisterClass<DestroyHelper, Component>(registry, "DestroyHelper");
  RegisterClass<DestroyOnReleaseBuild, Component>(registry, "DestroyOnReleaseBuild");
  RegisterClass<DevCameraRotator, Component>(registry, "DevCameraRotator");
  RegisterClass<FloatingObject, Component>(registry, "FloatingObject");
  RegisterClass<FollowLastFramesLateUpdate, Component>(registry, "FollowLastFramesLateUpdate");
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
  RegisterClass<TransfomInspectorAdapter, Component>(registry, "TransfomInspectorAdapter");
}

}  // namespace Vorlund
