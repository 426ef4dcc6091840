/*
 * Puts the browser's audio and vibration behind the engine's output interfaces. Each factory first
 * asks the page's script whether the device exists and returns null if not, so an output is made
 * only after that check. From then on the audio output passes sample blocks through, while the
 * haptics output turns each request into a list of milliseconds.
 */
#include "app/web/WebDevices.h"

#include <algorithm>
#include <array>
#include <cmath>

extern "C" {
// app/web/devices.js
int squad_web_audio_open();
int squad_web_audio_queued();
void squad_web_audio_queue(const float* samples, int frames);
int squad_web_can_vibrate();
void squad_web_vibrate(const int* milliseconds, int count);
}

namespace app {

namespace {

class WebAudioOutput : public engine::AudioOutput {
 public:
  explicit WebAudioOutput(int rate) : rate_(rate) {}
  int SampleRate() const override { return rate_; }
  int QueuedFrames() const override { return squad_web_audio_queued(); }
  void Queue(const float* samples, int frames) override {
    if (frames > 0) squad_web_audio_queue(samples, frames);
  }

 private:
  int rate_;
};

// Each kind as a pattern of vibrations and pauses in milliseconds: light kinds a short tick,
// the outcomes a rhythm of their own.
struct VibrationPattern {
  // Even indices vibrate and odd ones pause; only the first count entries are sent, the rest stay
  // zero.
  std::array<int, 5> steps;
  int count;
};

constexpr VibrationPattern PatternOf(engine::HapticKind kind) {
  switch (kind) {
    case engine::HapticKind::Selection: return {{8}, 1};
    case engine::HapticKind::Success: return {{20, 60, 30}, 3};
    case engine::HapticKind::Warning: return {{30, 80, 30}, 3};
    case engine::HapticKind::Failure: return {{40, 60, 40, 60, 40}, 5};
    case engine::HapticKind::LightImpact: return {{12}, 1};
    case engine::HapticKind::MediumImpact: return {{22}, 1};
    case engine::HapticKind::HeavyImpact: return {{40}, 1};
    case engine::HapticKind::RigidImpact: return {{16}, 1};
    case engine::HapticKind::SoftImpact: return {{10}, 1};
    case engine::HapticKind::None: break;
  }
  // A count of 0 makes Play send nothing.
  return {{}, 0};
}

class WebHapticsOutput : public engine::HapticsOutput {
 public:
  void Play(engine::HapticKind kind) override {
    const VibrationPattern pattern = PatternOf(kind);
    if (pattern.count > 0) squad_web_vibrate(pattern.steps.data(), pattern.count);
  }
  // The vibration API has one strength: any intensity vibrates for the whole time.
  void PlayContinuous(float intensity, float, float seconds) override {
    // Written as a negation so that a NaN intensity is rejected too; a NaN duration would pass
    // through the clamp into lround.
    if (!(intensity > 0) || !std::isfinite(seconds)) return;
    // 0.25 s gives 250 and 12 s is cut to 10000; under half a millisecond rounds to 0, which is
    // not sent because a zero means stop.
    const int ms = static_cast<int>(std::lround(std::clamp(seconds, 0.0f, 10.0f) * 1000.0f));
    if (ms > 0) squad_web_vibrate(&ms, 1);
  }
  void Stop() override {
    // A single zero-length vibration cancels the one still running.
    const int none = 0;
    squad_web_vibrate(&none, 1);
  }
};

}  // namespace

std::unique_ptr<engine::AudioOutput> MakeWebAudioOutput() {
  const int rate = squad_web_audio_open();
  if (rate <= 0) return nullptr;
  return std::make_unique<WebAudioOutput>(rate);
}

std::unique_ptr<engine::HapticsOutput> MakeWebHapticsOutput() {
  if (!squad_web_can_vibrate()) return nullptr;
  return std::make_unique<WebHapticsOutput>();
}

}  // namespace app
