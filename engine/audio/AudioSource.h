#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class ClassBuilder;
class AudioClip;

// Plays clips: Play replaces what the source plays with its clip, PlayOneShot plays a clip over
// it. Sounds are mono and not placed in space.
class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;

  static void Reflect(ClassBuilder<AudioSource>& c);

  void SetClip(AudioClip* c) { clip = c; }
  void SetVolume(float v);
  void Play();
  void Stop();
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  // The clip started by Play is still sounding (by the clock; looping clips until stopped).
  bool IsPlaying() const;

 protected:
  void Awake() override;
  void OnDisable() override { Stop(); }

 private:
  uint32_t voice_ = 0;
  double until_ = -1;  // real time the clip ends; infinite while looping
};

}  // namespace engine
