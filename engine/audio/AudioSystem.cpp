/*
 * Records each clip started, and passes it to the mixer when an output is installed. EndFrame then
 * mixes just enough to refill the output's queue.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : System(world) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
  // Voice steps depend on the output rate, so the mixer is rebuilt and its voices are dropped. The
  // rate is read before output is moved away.
  mixer_ = AudioMixer(output ? output->SampleRate() : 44100);
  output_ = std::move(output);
}

uint32_t AudioSystem::Play(const AudioClip* clip, float volume, float pitch, bool loop) {
  if (!clip) return 0;
  // Recorded before the silent exits below, so the record doesn't depend on a device or a readable
  // file.
  played_.push_back({GetWorld().GetTime().unscaledTime, static_cast<long>(GetWorld().GetTime().frameCount), clip->Path(), volume, pitch});
  if (!clip->Loaded()) {
    // The set limits the warning to one per clip.
    if (warned_.insert(clip).second)
      GetWorld().GetLog().Warning("Audio: '" + clip->Path() + "' has no sound (file '" + clip->file +
                                  "' missing or unreadable); it plays as silence");
    return 0;
  }
  if (!output_) return 0;  // nothing listens: the record is all there is
  return mixer_.Play(&clip->Sound(), volume, pitch, loop);
}

void AudioSystem::Stop(uint32_t voice) { mixer_.Stop(voice); }

void AudioSystem::SetVolume(uint32_t voice, float volume) { mixer_.SetVolume(voice, volume); }

std::string AudioSystem::RecordText() const {
  std::string text;
  for (const PlayedSound& p : played_) text += std::to_string(p.frame) + " " + p.clip + "\n";
  return text;
}

void AudioSystem::EndFrame() {
  if (!output_) return;
  const int target = static_cast<int>(std::ceil(kLeadSeconds * static_cast<float>(output_->SampleRate())));
  // At 44100 Hz the target is about 1323 frames; with 1000 still queued, about 323 are mixed.
  const int missing = target - output_->QueuedFrames();
  if (missing <= 0) return;
  buffer_.resize(static_cast<size_t>(missing));
  mixer_.Mix(buffer_.data(), missing);
  output_->Queue(buffer_.data(), missing);
}

}  // namespace engine
