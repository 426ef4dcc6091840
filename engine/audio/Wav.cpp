/*
 * Converts between WAV bytes and mono float samples. Decoding walks the chunks, remembers the
 * format and where the sample data lies, checks both, and only then writes the output, so a failed
 * call leaves the sound untouched. Encoding writes one fixed layout that the decoder accepts.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// The top byte becomes unsigned before its shift, because 0x80 << 24 does not fit a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
}  // namespace

bool DecodeWav(const std::vector<uint8_t>& bytes, PcmSound& out, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t size = U32(chunk + 4);
    const size_t body = at + 8;
    // Compared by subtraction so that a huge size cannot wrap around; the loop condition already
    // ensures that body is at most bytes.size().
    if (size > bytes.size() - body) {
      error = "a chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      if (format == 0xFFFE && size >= 40) format = U16(chunk + 8 + 24);  // extensible: the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.data() + body;
      dataSize = size;
    }
    // An odd-sized chunk is followed by a pad byte its size leaves out: a body of 5 bytes at 20
    // puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  if (!format || !data) {
    error = "no format or no data chunk";
    return false;
  }
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool ieee = format == 3 && bits == 32;
  if ((!pcm && !ieee) || channels < 1 || rate < 1000 || rate > 384000) {
    error = "unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits, " +
            std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz)";
    return false;
  }
  const size_t width = static_cast<size_t>(bits / 8);
  const size_t frame = width * static_cast<size_t>(channels);
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, 4 per frame, give 2
  // frames.
  const size_t frames = dataSize / frame;
  out.sampleRate = rate;
  out.samples.assign(frames, 0.0f);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      const uint8_t* s = data + f * frame + static_cast<size_t>(c) * width;
      float v = 0;
      if (ieee) {
        uint32_t u = U32(s);
        std::memcpy(&v, &u, 4);
        // A NaN would pass through both the sum and the clamp, so it is replaced by silence.
        if (!std::isfinite(v)) v = 0;
      } else if (bits == 8) {
        v = (static_cast<float>(s[0]) - 128.0f) / 128.0f;
      } else if (bits == 16) {
        v = static_cast<float>(static_cast<int16_t>(U16(s))) / 32768.0f;
      } else if (bits == 24) {
        // The bytes sit at the top of the word so that shifting back copies the sign down: FF FF
        // FF gives -1, not 16777215.
        const int32_t x = static_cast<int32_t>((s[0] << 8) | (s[1] << 16) | (static_cast<uint32_t>(s[2]) << 24)) >> 8;
        v = static_cast<float>(x) / 8388608.0f;
      } else {
        v = static_cast<float>(static_cast<int32_t>(U32(s))) / 2147483648.0f;
      }
      sum += v;
    }
    // The channels are averaged, so 1.0 and 0.5 give 0.75. Float input may lie outside the range,
    // hence the clamp.
    out.samples[f] = std::clamp(sum / static_cast<float>(channels), -1.0f, 1.0f);
  }
  return true;
}

std::vector<uint8_t> EncodeWav(const PcmSound& sound) {
  std::vector<uint8_t> v;
  const uint32_t dataSize = static_cast<uint32_t>(sound.samples.size() * 2);
  v.insert(v.end(), {'R', 'I', 'F', 'F'});
  // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
  // the samples.
  Put32(v, 36 + dataSize);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(v, 16);
  Put16(v, 1);
  Put16(v, 1);
  Put32(v, static_cast<uint32_t>(sound.sampleRate));
  Put32(v, static_cast<uint32_t>(sound.sampleRate * 2));
  Put16(v, 2);
  Put16(v, 16);
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  Put32(v, dataSize);
  for (float s : sound.samples) {
    // 32767 keeps +1.0 within 16 bits; DecodeWav divides by 32768, so 1.0 returns as about
    // 0.99997.
    const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(v, static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  return v;
}

}  // namespace engine
