#pragma once

namespace engine {

// Where mixed sound goes: a platform's device (SDL2 on the desktop, Web Audio in a browser).
// The audio system tops it up from the main thread each frame, so the device only plays what
// it was handed; no callback runs on another thread.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int SampleRate() const = 0;
  // Mono frames handed over and not yet played.
  virtual int QueuedFrames() const = 0;
  virtual void Queue(const float* samples, int frames) = 0;
};

}  // namespace engine
