#include "app/render/GlFont.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace app {
namespace {
constexpr int kFirst = 32;
constexpr int kCount = 224;  // up to 255
}  // namespace

GlFont::~GlFont() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool GlFont::Load(const std::string& file, float pixelHeight) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return false;
  bakedHeight_ = pixelHeight;
  std::vector<unsigned char> bitmap(static_cast<size_t>(atlasSize_ * atlasSize_));
  std::vector<stbtt_bakedchar> baked(kCount);
  if (stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, bitmap.data(), atlasSize_, atlasSize_, kFirst, kCount,
                           baked.data()) <= 0)
    return false;
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(-descent) * scale;
  glyphs_.clear();
  for (auto& b : baked)
    glyphs_.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                       static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});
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

float GlFont::Layout(std::string_view text, glm::vec2 origin, float size, std::vector<Quad>& out) const {
  if (glyphs_.empty()) return 0;
  const float s = size / bakedHeight_;
  const float inv = 1.0f / static_cast<float>(atlasSize_);
  float x = origin.x;
  for (unsigned char ch : text) {
    const int index = static_cast<int>(ch) - kFirst;
    if (index < 0 || index >= kCount) continue;
    const Glyph& g = glyphs_[static_cast<size_t>(index)];
    // Baked offsets are y-down from the baseline; the interface is y-up.
    const glm::vec2 p0(x + g.xoff * s, origin.y - (g.yoff + (g.y1 - g.y0)) * s);
    const glm::vec2 p1(p0.x + (g.x1 - g.x0) * s, origin.y - g.yoff * s);
    out.push_back({p0, p1, {g.x0 * inv, g.y1 * inv}, {g.x1 * inv, g.y0 * inv}});
    x += g.xadvance * s;
  }
  return x - origin.x;
}

float GlFont::Measure(std::string_view text, float size) const {
  float width = 0;
  const float s = size / bakedHeight_;
  for (unsigned char ch : text) {
    const int index = static_cast<int>(ch) - kFirst;
    if (index >= 0 && index < kCount && !glyphs_.empty()) width += glyphs_[static_cast<size_t>(index)].xadvance * s;
  }
  return width;
}

}  // namespace app
