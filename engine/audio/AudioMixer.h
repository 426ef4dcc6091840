#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Wav.h"

namespace engine {

// Sums playing voices into mono float output at one sample rate, resampling each sound by its
// pitch and rate. Voices are dropped as they end (unless looping). No allocation while mixing.
class AudioMixer {
 public:
  explicit AudioMixer(int sampleRate = 44100) : rate_(sampleRate) {}

  int SampleRate() const { return rate_; }
  // Returns the voice's id (never 0), or 0 for an empty sound.
  uint32_t Play(const PcmSound* sound, float volume, float pitch, bool loop);
  void Stop(uint32_t voice);
  void SetVolume(uint32_t voice, float volume);
  bool IsPlaying(uint32_t voice) const;
  void StopAll() { voices_.clear(); }
  size_t VoiceCount() const { return voices_.size(); }
  // Writes frames samples (overwriting out), clamped to [-1, 1].
  void Mix(float* out, int frames);

 private:
  struct Voice {
    uint32_t id;
    const PcmSound* sound;
    double position;  // in source frames
    double step;      // source frames per output frame
    float volume;
    bool loop;
  };
  int rate_;
  uint32_t nextId_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace engine
