/*
 * Makes the audio classes known to the type registry, VL_SoundSet as an asset and the other three
 * as components, along with the event kinds carrying a VL_SoundSet pointer, which
 * VL_ButtonClickSound raises and VL_AudioManager listens to.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/events/RegisterEvents.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/audio/VL_AudioManager.h"

namespace Vorlund {

void RegisterAudioTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_SoundSet, engine::Asset>(registry, "VL_SoundSet");
  // Sound requests carry the set: "VL_SoundSetEventChannel" and its kin.
  engine::RegisterEventKinds<VL_SoundSet*>(registry, "VL_SoundSet");
  engine::RegisterClass<VL_AudioManager, engine::Component>(registry, "VL_AudioManager");
  engine::RegisterClass<VL_VibrationManager, engine::Component>(registry, "VL_VibrationManager");
  engine::RegisterClass<VL_ButtonClickSound, engine::Component>(registry, "VL_ButtonClickSound");
}

}  // namespace Vorlund
