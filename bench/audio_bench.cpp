// The mixer's cost for one 10 ms block of output at 44.1 kHz with 16 voices playing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace audio_bench {

void BM_MixTenMillisecondsOf16Voices(benchmark::State& state) {
  constexpr int kRate = 44100;
  constexpr int kBlock = kRate / 100;
  // Sixteen looping sounds at a lower rate and odd pitches, so every voice resamples.
  std::vector<engine::PcmSound> sounds(16);
  for (size_t v = 0; v < sounds.size(); ++v) {
    sounds[v].sampleRate = 22050;
    sounds[v].samples.resize(22050);
    for (size_t i = 0; i < sounds[v].samples.size(); ++i)
      sounds[v].samples[i] = 0.2f * std::sin(static_cast<float>(i) * 0.01f * static_cast<float>(v + 1));
  }
  engine::AudioMixer mixer(kRate);
  for (size_t v = 0; v < sounds.size(); ++v) mixer.Play(&sounds[v], 0.5f, 0.75f + 0.05f * static_cast<float>(v), true);
  std::vector<float> out(kBlock);
  for (auto _ : state) {
    mixer.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = static_cast<double>(mixer.VoiceCount());
  state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_MixTenMillisecondsOf16Voices);

}  // namespace audio_bench
