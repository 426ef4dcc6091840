/*
 * Turns requests raised on event channels into sound and haptics. VL_ButtonClickSound raises a
 * sound set for a click, and VL_AudioManager, when registered on that channel, draws a clip from
 * the set and plays it on its source; VL_VibrationManager does the same with an int that selects a
 * haptic pattern. Both managers keep their switch in a shared variable, read from the world's
 * store on enable and written back by Save when the change channel is raised. Their registrations
 * last from OnEnable to OnDisable, with registered_ keeping the two paired.
 */
#include "framework/audio/VL_AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UISystem.h"

namespace Vorlund {

void VL_SoundSet::Reflect(engine::ClassBuilder<VL_SoundSet>& c) {
  c.Field("description", &VL_SoundSet::description)
      .Field("soundsElements", &VL_SoundSet::soundsElements)
      .Field("playOneShot", &VL_SoundSet::playOneShot)
      .Field("volume", &VL_SoundSet::volume);
}

engine::AudioClip* VL_SoundSet::GetSound() const {
  if (soundsElements.empty()) return nullptr;
  // Draws from the world's shared random numbers, so each call on a set with clips advances their
  // sequence. Three clips give Range(0, 3), whose result is used directly as the index and so must
  // stay below 3.
  const int i = GetWorld().GetRandom().Range(0, static_cast<int>(soundsElements.size()));
  return soundsElements[static_cast<size_t>(i)];
}

void VL_AudioManager::Reflect(engine::ClassBuilder<VL_AudioManager>& c) {
  c.Field("showLogs", &VL_AudioManager::showLogs)
      .Field("audioStatus", &VL_AudioManager::audioStatus)
      .Field("audioSource", &VL_AudioManager::audioSource)
      .Field("onAudioStatusChange", &VL_AudioManager::onAudioStatusChange)
      .Field("playSoundRequest", &VL_AudioManager::playSoundRequest)
      .Method("PlaySound", static_cast<void (VL_AudioManager::*)(VL_SoundSet* const&)>(&VL_AudioManager::PlaySound))
      .Method("Save", &VL_AudioManager::Save);
}

void VL_AudioManager::OnEnable() {
  playedThisFrame_.clear();
  // With nothing stored the default 1 switches sound on; a stored value other than 1 reads as off.
  // This runs on every enable, before the registration guard.
  if (audioStatus) audioStatus->SetValue(GetWorld().Store().GetInt(audioKey, 1) == 1);
  if (registered_) return;
  registered_ = true;
  // Save takes no argument: the bool sent on the channel is not used, and Save reads audioStatus
  // itself.
  if (onAudioStatusChange) onAudioStatusChange->Register<&VL_AudioManager::Save>(this);
  if (playSoundRequest)
    playSoundRequest->Register<static_cast<void (VL_AudioManager::*)(VL_SoundSet* const&)>(&VL_AudioManager::PlaySound)>(
        this);
}

void VL_AudioManager::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (onAudioStatusChange) onAudioStatusChange->Unregister<&VL_AudioManager::Save>(this);
  if (playSoundRequest)
    playSoundRequest
        ->Unregister<static_cast<void (VL_AudioManager::*)(VL_SoundSet* const&)>(&VL_AudioManager::PlaySound)>(this);
}

void VL_ButtonClickSound::Reflect(engine::ClassBuilder<VL_ButtonClickSound>& c) {
  c.Field("sound", &VL_ButtonClickSound::sound).Field("playSoundRequest", &VL_ButtonClickSound::playSoundRequest);
}

void VL_ButtonClickSound::OnEnable() {
  // The listener is keyed by this and captures it, so OnDisable must remove it with the same key.
  // Both fields are read at the click, so a sound assigned later is used without enabling again.
  GetWorld().Get<engine::UISystem>().AddClickListener(this, [this](const engine::Button&) {
    if (sound && playSoundRequest) playSoundRequest->Raise(sound);
  });
}

void VL_ButtonClickSound::OnDisable() { GetWorld().Get<engine::UISystem>().RemoveClickListener(this); }

bool VL_AudioManager::PlayedThisFrame(const VL_SoundSet* set) const {
  return std::find(playedThisFrame_.begin(), playedThisFrame_.end(), set) != playedThisFrame_.end();
}

void VL_AudioManager::PlaySound(VL_SoundSet* const& set) {
  // A manager without an audioStatus variable counts as switched on. The last test drops a repeat
  // of the same set until LateUpdate clears the list; other sets still play in that frame.
  if (!set || (audioStatus && !audioStatus->Value()) || PlayedThisFrame(set)) return;
  // Marked before the source and clip are checked, so a set that yields no clip also counts as
  // played for this frame.
  playedThisFrame_.push_back(set);
  engine::AudioSource* source = audioSource.Get();
  engine::AudioClip* clip = set->GetSound();
  if (source && clip) {
    if (set->playOneShot) {
      source->PlayOneShot(clip, set->volume);
    } else {
      // Unlike the one-shot branch, this replaces the source's own clip and volume, which stay set
      // after the call.
      source->SetClip(clip);
      source->SetVolume(set->volume);
      source->Play();
    }
  }
  if (showLogs) GetWorld().GetLog().Info("[VL] <color=#4cff99>Audio: " + set->Name() + "</color>");
}

void VL_AudioManager::PlaySound(engine::AudioClip* clip, float volumeScale) {
  if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip, volumeScale);
}

void VL_AudioManager::Save() {
  // Written as 1 or 0 to match the comparison with 1 in OnEnable.
  if (audioStatus) GetWorld().Store().SetInt(audioKey, audioStatus->Value() ? 1 : 0);
}

void VL_VibrationManager::Reflect(engine::ClassBuilder<VL_VibrationManager>& c) {
  c.Field("showLogs", &VL_VibrationManager::showLogs)
      .Field("vibrationStatus", &VL_VibrationManager::vibrationStatus)
      .Field("loopInstensity", &VL_VibrationManager::loopInstensity)
      .Field("loopSharpness", &VL_VibrationManager::loopSharpness)
      .Field("loopDuration", &VL_VibrationManager::loopDuration)
      .Field("onVibrationStatusChange", &VL_VibrationManager::onVibrationStatusChange)
      .Field("vibrationRequest", &VL_VibrationManager::vibrationRequest)
      .Method("StartVibration", &VL_VibrationManager::StartVibration)
      .Method("Light", &VL_VibrationManager::Light)
      .Method("Soft", &VL_VibrationManager::Soft)
      .Method("Medium", &VL_VibrationManager::Medium)
      .Method("Heavy", &VL_VibrationManager::Heavy)
      .Method("Success", &VL_VibrationManager::Success)
      .Method("Failure", &VL_VibrationManager::Failure)
      .Method("Rigid", &VL_VibrationManager::Rigid)
      .Method("Selection", &VL_VibrationManager::Selection)
      .Method("Warning", &VL_VibrationManager::Warning)
      .Method("StartLoop", &VL_VibrationManager::StartLoop)
      .Method("StopLoop", &VL_VibrationManager::StopLoop)
      .Method("Save", &VL_VibrationManager::Save);
}

void VL_VibrationManager::OnEnable() {
  if (vibrationStatus) vibrationStatus->SetValue(GetWorld().Store().GetInt(vibrationKey, 1) == 1);
  if (registered_) return;
  registered_ = true;
  if (onVibrationStatusChange) onVibrationStatusChange->Register<&VL_VibrationManager::Save>(this);
  if (vibrationRequest) vibrationRequest->Register<&VL_VibrationManager::StartVibration>(this);
}

void VL_VibrationManager::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (onVibrationStatusChange) onVibrationStatusChange->Unregister<&VL_VibrationManager::Save>(this);
  if (vibrationRequest) vibrationRequest->Unregister<&VL_VibrationManager::StartVibration>(this);
}

void VL_VibrationManager::Start() { GetWorld().Get<engine::HapticsSystem>().SetHapticsActive(true); }

// Both the request channel and the named methods such as Light, through Custom, end here, so they
// share the switch and the range check.
void VL_VibrationManager::StartVibration(const int& kind) {
  if (vibrationStatus && !vibrationStatus->Value()) return;
  // The int may come from authored data or any raiser of the channel, so it is checked before the
  // cast; values from 0 up to and including None pass.
  if (kind < 0 || kind > static_cast<int>(engine::HapticKind::None)) return;
  const auto k = static_cast<engine::HapticKind>(kind);
  GetWorld().Get<engine::HapticsSystem>().Play(k);
  if (showLogs)
    GetWorld().GetLog().Info(std::string("[VL] <color=#ffb8e0>Vibration ") + engine::EnumNames<engine::HapticKind>::Name(k) +
                             "</color>");
}

void VL_VibrationManager::CustomLoop(float intensity, float sharpness, float duration) {
  // StartLoop arrives here with the authored loop fields, by default 0.2, 0.75 and 1.
  GetWorld().Get<engine::HapticsSystem>().PlayContinuous(intensity, sharpness, duration);
}

void VL_VibrationManager::StopLoop() { GetWorld().Get<engine::HapticsSystem>().Stop(); }

void VL_VibrationManager::Save() {
  if (vibrationStatus) GetWorld().Store().SetInt(vibrationKey, vibrationStatus->Value() ? 1 : 0);
}

}  // namespace Vorlund
