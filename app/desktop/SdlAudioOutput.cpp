/*
 * Opens the default sound device in SDL's queue mode and wraps it as the engine's audio output.
 * The factory does the start-up and hands over a device that is already playing; the object then
 * owns both the device and the audio subsystem, and gives them back in reverse order.
 */
#include "app/desktop/SdlAudioOutput.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace app {

namespace {

class SdlAudioOutput : public engine::AudioOutput {
 public:
  SdlAudioOutput(SDL_AudioDeviceID device, int rate) : device_(device), rate_(rate) {}
  ~SdlAudioOutput() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int SampleRate() const override { return rate_; }
  // SDL counts bytes; with one float channel, a frame is one float.
  int QueuedFrames() const override { return static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float)); }
  void Queue(const float* samples, int frames) override {
    if (frames > 0) SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames * sizeof(float)));
  }

 private:
  SDL_AudioDeviceID device_;
  int rate_;
};

}  // namespace

std::unique_ptr<engine::AudioOutput> MakeSdlAudioOutput(engine::Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); sounds are only recorded");
    return nullptr;
  }
  // Zeroing leaves the callback null, which SDL_QueueAudio requires.
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 256;  // a small device buffer keeps the delay to the ear short
  SDL_AudioSpec have{};
  // No format changes are allowed, so SDL converts where the hardware differs and want.freq
  // remains the true rate.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    log.Warning(std::string("Audio: the sound device did not open (") + SDL_GetError() + "); sounds are only recorded");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlAudioOutput>(device, want.freq);
}

}  // namespace app
