/*
 * Describes the rig components to the reflection system, keeping that code out of the files that
 * run them. Each Reflect pairs a text name with a member pointer, and RegisterRigTypes enters the
 * classes in the caller's registry.
 */
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraNoise.h"
#include "engine/rig/TargetGroup.h"
#include "engine/rig/VirtualCamera.h"

namespace engine {

// The names are plain strings, so renaming a C++ member does not rename its entry; the two have to
// be kept in step by hand.
void VirtualCamera::Reflect(ClassBuilder<VirtualCamera>& c) {
  c.Field("priority", &VirtualCamera::priority)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("damping", &VirtualCamera::damping)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("orthographicSize", &VirtualCamera::orthographicSize)
      .Field("framingPadding", &VirtualCamera::framingPadding)
      .Method("SetPriority", &VirtualCamera::SetPriority);
}

// The running time_ is not listed, as it is state that Advance builds up rather than a setting.
void CameraNoise::Reflect(ClassBuilder<CameraNoise>& c) {
  c.Field("amplitudeGain", &CameraNoise::amplitudeGain)
      .Field("frequencyGain", &CameraNoise::frequencyGain)
      .Field("positionAmplitude", &CameraNoise::positionAmplitude)
      .Field("rotationAmplitude", &CameraNoise::rotationAmplitude)
      .Field("frequency", &CameraNoise::frequency)
      .Method("SetAmplitudeGain", &CameraNoise::SetAmplitudeGain);
}

// Only the settings are listed; the blend's progress and output are worked out by UpdateBrain.
void CameraBrain::Reflect(ClassBuilder<CameraBrain>& c) {
  c.Field("blendStyle", &CameraBrain::blendStyle)
      .Field("blendTime", &CameraBrain::blendTime)
      .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

void TargetGroup::Reflect(ClassBuilder<TargetGroup>& c) {
  c.Field("members", &TargetGroup::members).Field("positionMode", &TargetGroup::positionMode);
}

// A new rig component needs its own line here.
void RegisterRigTypes(TypeRegistry& registry) {
  RegisterClass<VirtualCamera, Component>(registry, "VirtualCamera");
  RegisterClass<CameraNoise, Component>(registry, "CameraNoise");
  RegisterClass<CameraBrain, Component>(registry, "CameraBrain");
  RegisterClass<TargetGroup, Component>(registry, "TargetGroup");
}

}  // namespace engine
