#include "app/render/GlFont.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace app {
namespace {
// Interface icons drawn from an icon font: coin, lock, video, shield, snowflake, missile,
// pause, sound on and off, vibration, settings, star; missions: task list, close, check
// circle, check mark, gift, stars; key, done; star outline.
constexpr int kIcons[] = {0xE263, 0xE897, 0xE63A, 0xE9E0, 0xEB3B, 0xEB9B, 0xE034, 0xE050, 0xE04F, 0xE62D,
                          0xE8B8, 0xE838, 0xE85D, 0xE5CD, 0xE86C, 0xE876, 0xE8F6, 0xE8D0, 0xE0DA, 0xE5CA,
                          0xE83A};

// The next code point of UTF-8 text; a byte that starts no valid sequence reads as itself
// (Latin-1), so older Latin-1 texts still show.
int NextCodePoint(std::string_view text, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  const size_t extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC0 && c < 0xE0 ? 1 : 0;
  if (extra == 0 || i + extra >= text.size()) {
    ++i;
    return c;
  }
  int cp = c & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char d = static_cast<unsigned char>(text[i + k]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  i += extra + 1;
  return cp;
}
}  // namespace

GlFont::~GlFont() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool GlFont::Load(const std::string& file, float pixelHeight) {
  // A font is a few hundred kilobytes; anything past the cap is not one, and is refused unread.
  constexpr std::uintmax_t kMaxFontBytes = 16u << 20;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFontBytes) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return false;
  bakedHeight_ = pixelHeight;
  // Latin-1 and the icons, whichever of them the font has; a small font (a cut of the few
  // characters the texts need beyond those) gives every glyph it maps.
  constexpr int kSmallFontGlyphs = 256;
  std::vector<int> codepoints;
  if (info.numGlyphs <= kSmallFontGlyphs) {
    for (int c = 32; c < 0x10000; ++c)
      if (stbtt_FindGlyphIndex(&info, c) != 0) codepoints.push_back(c);
  } else {
    for (int c = 32; c < 256; ++c)
      if (c == 32 || stbtt_FindGlyphIndex(&info, c) != 0) codepoints.push_back(c);
    for (int c : kIcons)
      if (stbtt_FindGlyphIndex(&info, c) != 0) codepoints.push_back(c);
  }
  std::vector<unsigned char> bitmap(static_cast<size_t>(atlasSize_ * atlasSize_));
  std::vector<stbtt_packedchar> packed(codepoints.size());
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, bitmap.data(), atlasSize_, atlasSize_, 0, 1, nullptr)) return false;
  stbtt_pack_range range{};
  range.font_size = pixelHeight;
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();
  const int ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1);
  stbtt_PackEnd(&pack);
  if (!ok) return false;
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(-descent) * scale;
  glyphs_.clear();
  for (size_t i = 0; i < codepoints.size(); ++i) {
    const auto& b = packed[i];
    glyphs_[codepoints[i]] = {static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                              static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance};
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

bool GlFont::Has(int codepoint) const { return glyphs_.count(codepoint) != 0; }

std::vector<int> GlFont::Decode(std::string_view text) {
  std::vector<int> out;
  for (size_t i = 0; i < text.size();) out.push_back(NextCodePoint(text, i));
  return out;
}

float GlFont::Layout(const std::vector<int>& text, glm::vec2 origin, float size, std::vector<Quad>& out) const {
  if (glyphs_.empty()) return 0;
  const float s = size / bakedHeight_;
  const float inv = 1.0f / static_cast<float>(atlasSize_);
  float x = origin.x;
  for (int ch : text) {
    const auto it = glyphs_.find(ch);
    if (it == glyphs_.end()) continue;
    const Glyph& g = it->second;
    // Baked offsets are y-down from the baseline; the interface is y-up.
    const glm::vec2 p0(x + g.xoff * s, origin.y - (g.yoff + (g.y1 - g.y0)) * s);
    const glm::vec2 p1(p0.x + (g.x1 - g.x0) * s, origin.y - g.yoff * s);
    out.push_back({p0, p1, {g.x0 * inv, g.y1 * inv}, {g.x1 * inv, g.y0 * inv}});
    x += g.xadvance * s;
  }
  return x - origin.x;
}

float GlFont::Measure(const std::vector<int>& text, float size) const {
  float width = 0;
  const float s = size / bakedHeight_;
  for (int ch : text)
    if (const auto it = glyphs_.find(ch); it != glyphs_.end()) width += it->second.xadvance * s;
  return width;
}

float GlFont::Layout(std::string_view text, glm::vec2 origin, float size, std::vector<Quad>& out) const {
  return Layout(Decode(text), origin, size, out);
}

float GlFont::Measure(std::string_view text, float size) const { return Measure(Decode(text), size); }

}  // namespace app
