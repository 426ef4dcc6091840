#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound as the mixer reads it: mono samples in [-1, 1] at sampleRate frames per second.
struct PcmSound {
  int sampleRate = 0;
  std::vector<float> samples;
  float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0; }
};

// Reads a RIFF WAVE file (PCM 8, 16, 24 or 32 bit, or 32-bit float; any channel count, mixed
// down to mono). False, with the reason in error, for anything else.
bool DecodeWav(const std::vector<uint8_t>& bytes, PcmSound& out, std::string& error);
// 16-bit mono PCM.
std::vector<uint8_t> EncodeWav(const PcmSound& sound);

}  // namespace engine
