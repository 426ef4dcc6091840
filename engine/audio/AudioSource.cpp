/*
 * Plays a clip through the world's AudioSystem, keeping the voice id for volume and stopping, and
 * an end time for IsPlaying. One-shots keep neither, so Stop leaves them sounding.
 */
#include "engine/audio/AudioSource.h"

#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice_) GetWorld().Get<AudioSystem>().SetVolume(voice_, v);
}

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  AudioSystem& audio = GetWorld().Get<AudioSystem>();
  voice_ = audio.Play(clip, volume, pitch, loop);
  const double now = GetWorld().GetTime().unscaledTime;
  // Timed by the clock because a silent run gets voice 0. A 2 s clip at pitch 2 ends after 1 s.
  until_ = loop ? std::numeric_limits<double>::infinity() : now + clip->Length() / (pitch > 0 ? pitch : 1);
}

void AudioSource::Stop() {
  if (voice_) GetWorld().Get<AudioSystem>().Stop(voice_);
  voice_ = 0;
  until_ = -1;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (oneShot) GetWorld().Get<AudioSystem>().Play(oneShot, volume * volumeScale, pitch, false);
}

bool AudioSource::IsPlaying() const { return GetWorld().GetTime().unscaledTime < until_; }

}  // namespace engine
