// Makes the game's sounds from recipe files, the same bytes on every run.
//
//   sound-synth RECIPE_DIR OUT_DIR     every NAME.json in RECIPE_DIR becomes OUT_DIR/NAME.wav
//
// A recipe is a short sum of layers, each a wave whose pitch glides from `from` to `to` Hz over
// its length under an attack-then-decay envelope:
//   {"sampleRate": 22050, "duration": 0.2, "volume": 0.8, "seed": 3,
//    "layers": [{"wave": "square", "from": 900, "to": 300, "start": 0, "length": 0.2,
//                "attack": 0.004, "decay": 0.08, "volume": 0.5, "lowpass": 1}]}
// Waves: sine, square, saw, triangle, noise (white noise, smoothed by lowpass in (0, 1]).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/Wav.h"

namespace {

using Json = nlohmann::json;

// A small fixed generator, so a recipe sounds the same on every machine.
struct Lcg {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

float Wave(const std::string& kind, double phase, Lcg& noise, float& smoothed, float lowpass) {
  const double p = phase - std::floor(phase);
  if (kind == "sine") return static_cast<float>(std::sin(p * 2 * M_PI));
  if (kind == "square") return p < 0.5 ? 1.0f : -1.0f;
  if (kind == "saw") return static_cast<float>(2 * p - 1);
  if (kind == "triangle") return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
  smoothed += (noise.Next() - smoothed) * lowpass;
  return smoothed;
}

bool Render(const Json& recipe, engine::PcmSound& out, std::string& error) {
  out.sampleRate = recipe.value("sampleRate", 22050);
  const double duration = recipe.value("duration", 0.3);
  if (out.sampleRate < 8000 || out.sampleRate > 96000 || duration <= 0 || duration > 10) {
    error = "sampleRate or duration out of range";
    return false;
  }
  out.samples.assign(static_cast<size_t>(duration * out.sampleRate), 0.0f);
  Lcg noise{static_cast<uint32_t>(recipe.value("seed", 1))};
  for (const Json& layer : recipe.value("layers", Json::array())) {
    const std::string kind = layer.value("wave", "sine");
    const double from = layer.value("from", 440.0), to = layer.value("to", from);
    const double start = layer.value("start", 0.0);
    const double length = layer.value("length", duration - start);
    const double attack = std::max(layer.value("attack", 0.005), 1e-4);
    const double decay = std::max(layer.value("decay", length), 1e-4);
    const float volume = layer.value("volume", 0.5f);
    const float lowpass = std::clamp(layer.value("lowpass", 1.0f), 0.001f, 1.0f);
    double phase = 0;
    float smoothed = 0;
    const size_t first = static_cast<size_t>(start * out.sampleRate);
    const size_t count = static_cast<size_t>(length * out.sampleRate);
    for (size_t i = 0; i < count && first + i < out.samples.size(); ++i) {
      const double t = static_cast<double>(i) / out.sampleRate;
      const double glide = from * std::pow(to / from, std::min(t / length, 1.0));
      phase += glide / out.sampleRate;
      const double envelope = t < attack ? t / attack : std::exp(-(t - attack) / decay);
      out.samples[first + i] += Wave(kind, phase, noise, smoothed, lowpass) * volume * static_cast<float>(envelope);
    }
  }
  const float master = recipe.value("volume", 0.8f);
  // A few milliseconds of fade at the end, so no sound ends in a click.
  const size_t fade = std::min(out.samples.size(), static_cast<size_t>(out.sampleRate / 200));
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float gain = master;
    if (i + fade >= out.samples.size()) gain *= static_cast<float>(out.samples.size() - i) / static_cast<float>(fade + 1);
    out.samples[i] = std::tanh(out.samples[i] * gain);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sound-synth RECIPE_DIR OUT_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  std::map<std::string, fs::path> recipes;  // in name order, for a stable report
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(argv[1], ec))
    if (entry.path().extension() == ".json") recipes[entry.path().stem().string()] = entry.path();
  if (ec || recipes.empty()) {
    std::fprintf(stderr, "sound-synth: no recipes in %s\n", argv[1]);
    return 1;
  }
  int failed = 0;
  for (const auto& [name, path] : recipes) {
    std::ifstream in(path);
    const Json recipe = Json::parse(in, nullptr, false);
    engine::PcmSound sound;
    std::string error = "not valid JSON";
    if (recipe.is_discarded() || !Render(recipe, sound, error)) {
      std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.c_str());
      ++failed;
      continue;
    }
    const auto bytes = engine::EncodeWav(sound);
    const fs::path target = fs::path(argv[2]) / (name + ".wav");
    std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    std::printf("%s: %.2f s\n", target.string().c_str(), static_cast<double>(sound.Seconds()));
  }
  return failed ? 1 : 0;
}
