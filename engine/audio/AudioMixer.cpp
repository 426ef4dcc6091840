/*
 * Keeps a list of voices, each reading a sound at its own fractional step, and adds them into one
 * buffer. Voices point at sounds they don't own, so a sound must outlive its voices.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t AudioMixer::Play(const PcmSound* sound, float volume, float pitch, bool loop) {
  if (!sound || sound->samples.empty() || sound->sampleRate <= 0) return 0;
  if (!std::isfinite(pitch) || pitch <= 0) pitch = 1;
  if (!std::isfinite(volume)) volume = 0;
  // A 22050 Hz sound at pitch 1 on a 44100 Hz output steps by 0.5, so each source sample spans two
  // output frames.
  const double step = static_cast<double>(sound->sampleRate) / rate_ * pitch;
  voices_.push_back({nextId_, sound, 0.0, step, std::max(volume, 0.0f), loop});
  const uint32_t id = nextId_++;
  // Zero means no voice, so the counter skips it when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  return id;
}

void AudioMixer::Stop(uint32_t voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetVolume(uint32_t voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
}

bool AudioMixer::IsPlaying(uint32_t voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + std::max(frames, 0), 0.0f);
  for (Voice& v : voices_) {
    const float* s = v.sound->samples.data();
    const size_t n = v.sound->samples.size();
    const double length = static_cast<double>(n);
    for (int i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!v.loop) break;
        // Keeps the fraction past the end: position 100.5 in 100 samples resumes at 0.5.
        v.position = std::fmod(v.position, length);
      }
      const size_t a = static_cast<size_t>(v.position);
      // The last sample blends into the first when looping, otherwise into itself.
      const size_t b = a + 1 < n ? a + 1 : (v.loop ? 0 : a);
      const float t = static_cast<float>(v.position - static_cast<double>(a));
      out[i] += (s[a] + (s[b] - s[a]) * t) * v.volume;
      v.position += v.step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.sound->samples.size()); });
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
