#pragma once
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Vorlund {

// A group of clips for one event; each play picks one at random.
class VL_SoundSet : public engine::Asset {
 public:
  std::string description;
  std::vector<engine::AudioClip*> soundsElements;
  bool playOneShot = true;
  float volume = 1;

  static void Reflect(engine::ClassBuilder<VL_SoundSet>& c);

  // Null for an empty set.
  engine::AudioClip* GetSound() const;
};

// Plays requested sound sets on one source while sound is on, each set at most once a frame.
// The switch is the shared bool audioStatus, stored under "audioON".
class VL_AudioManager : public engine::Component {
 public:
  static constexpr const char* audioKey = "audioON";

  bool showLogs = false;
  engine::Variable<bool>* audioStatus = nullptr;
  engine::Handle<engine::AudioSource> audioSource;
  engine::EventChannel<bool>* onAudioStatusChange = nullptr;
  engine::EventChannel<VL_SoundSet*>* playSoundRequest = nullptr;

  static void Reflect(engine::ClassBuilder<VL_AudioManager>& c);

  void PlaySound(VL_SoundSet* const& set);
  // A single clip as a one-shot, whatever the switch says.
  void PlaySound(engine::AudioClip* clip, float volumeScale);
  void Save();
  bool PlayedThisFrame(const VL_SoundSet* set) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { playedThisFrame_.clear(); }

 private:
  std::vector<const VL_SoundSet*> playedThisFrame_;
  bool registered_ = false;
};

// Asks for one sound set on every button click the interface announces, so every button a
// player presses sounds the same without asking for it; a button opts out with clickSound.
class VL_ButtonClickSound : public engine::Component {
 public:
  VL_SoundSet* sound = nullptr;
  engine::EventChannel<VL_SoundSet*>* playSoundRequest = nullptr;

  static void Reflect(engine::ClassBuilder<VL_ButtonClickSound>& c);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Plays haptic patterns while vibration is on; the switch is the shared bool vibrationStatus,
// stored under "vibrationON".
class VL_VibrationManager : public engine::Component {
 public:
  static constexpr const char* vibrationKey = "vibrationON";

  bool showLogs = false;
  engine::Variable<bool>* vibrationStatus = nullptr;
  float loopInstensity = 0.2f;
  float loopSharpness = 0.75f;
  float loopDuration = 1;
  engine::EventChannel<bool>* onVibrationStatusChange = nullptr;
  engine::EventChannel<int>* vibrationRequest = nullptr;

  static void Reflect(engine::ClassBuilder<VL_VibrationManager>& c);

  void StartVibration(const int& kind);
  void Light() { Custom(engine::HapticKind::LightImpact); }
  void Soft() { Custom(engine::HapticKind::SoftImpact); }
  void Medium() { Custom(engine::HapticKind::MediumImpact); }
  void Heavy() { Custom(engine::HapticKind::HeavyImpact); }
  void Success() { Custom(engine::HapticKind::Success); }
  void Failure() { Custom(engine::HapticKind::Failure); }
  void Rigid() { Custom(engine::HapticKind::RigidImpact); }
  void Selection() { Custom(engine::HapticKind::Selection); }
  void Warning() { Custom(engine::HapticKind::Warning); }
  void Custom(engine::HapticKind kind) { StartVibration(static_cast<int>(kind)); }
  void StartLoop() { CustomLoop(loopInstensity, loopSharpness, loopDuration); }
  void CustomLoop(float intensity, float sharpness, float duration);
  void StopLoop();
  void Save();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  bool registered_ = false;
};

}  // namespace Vorlund
