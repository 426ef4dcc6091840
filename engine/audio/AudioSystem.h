#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/System.h"

namespace engine {

class AudioClip;
class AudioOutput;

// One sound started, as the record keeps it.
struct PlayedSound {
  double time = 0;   // real seconds since the world began
  long frame = 0;    // the world's frame number
  std::string clip;  // the clip's path
  float volume = 1;
  float pitch = 1;
};

// The world's sound: it records every sound started (headless runs and tests read the record
// instead of listening) and, once a platform output is installed, mixes the playing voices and
// keeps the output a few hundredths of a second ahead of the clock each frame.
class AudioSystem : public System {
 public:
  // Queued ahead of the clock: with a 60 Hz frame and a small device buffer, a sound asked for
  // in a frame is heard within 50 ms.
  static constexpr float kLeadSeconds = 0.03f;

  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput* Output() const { return output_.get(); }

  // Starts a clip; returns the voice (0 when nothing will sound: no clip, or an empty one).
  uint32_t Play(const AudioClip* clip, float volume, float pitch = 1, bool loop = false);
  void Stop(uint32_t voice);
  void SetVolume(uint32_t voice, float volume);
  size_t VoiceCount() const { return mixer_.VoiceCount(); }

  const std::vector<PlayedSound>& Played() const { return played_; }
  void ClearRecord() { played_.clear(); }
  // The record as text, one "frame clip" line per sound.
  std::string RecordText() const;

  void EndFrame() override;

 private:
  std::unique_ptr<AudioOutput> output_;
  AudioMixer mixer_;
  std::vector<float> buffer_;
  std::vector<PlayedSound> played_;
  std::set<const AudioClip*> warned_;
};

}  // namespace engine
