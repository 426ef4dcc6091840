#include "app/render/GlFont.h"

#include <algorithm>
#include <cmath>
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

// Squared distances along one line to the nearest set sample (f: 0 where set, a large value
// elsewhere), by the lower envelope of parabolas (Felzenszwalb and Huttenlocher). v and z are
// scratch of n and n + 1 entries. Plain pointers: this runs for every sample of every glyph.
void SquaredDistances1D(const float* f, int n, float* d, int* v, float* z) {
  constexpr float kInf = 1e20f;
  int k = 0;
  v[0] = 0;
  z[0] = -kInf;
  z[1] = kInf;
  for (int q = 1; q < n; ++q) {
    const float fq = f[q] + static_cast<float>(q * q);
    float s = 0;
    while (true) {
      const int p = v[k];
      s = (fq - (f[p] + static_cast<float>(p * p))) / static_cast<float>(2 * (q - p));
      if (s > z[k] || k == 0) break;
      --k;
    }
    if (s <= z[k]) s = z[k];
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kInf;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    const int p = v[k];
    d[q] = static_cast<float>((q - p) * (q - p)) + f[p];
  }
}

// Squared distance from every sample of a w by h grid to the nearest one whose mask equals want.
std::vector<float> SquaredDistances(const unsigned char* mask, unsigned char want, int w, int h) {
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<float> grid(count);
  float* g = grid.data();
  for (size_t i = 0; i < count; ++i) g[i] = mask[i] == want ? 0.0f : 1e20f;
  const size_t n = static_cast<size_t>(std::max(w, h));
  std::vector<float> line(n), out(n), z(n + 1);
  std::vector<int> v(n);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) line.data()[y] = g[y * w + x];
    SquaredDistances1D(line.data(), h, out.data(), v.data(), z.data());
    for (int y = 0; y < h; ++y) g[y * w + x] = out.data()[y];
  }
  for (int y = 0; y < h; ++y) {
    SquaredDistances1D(g + y * w, w, out.data(), v.data(), z.data());
    std::copy_n(out.data(), w, g + y * w);
  }
  return grid;
}

// The glyph drawn at twice the size (cubic outlines too, which the rasteriser flattens), the
// distance from each sample to the nearest one across the outline, corrected by the sample's own
// coverage where it lies on the edge, then averaged down to the baked size.
std::vector<unsigned char> DistanceField(const stbtt_fontinfo& info, int glyph, float scale, int x0, int y0, int width,
                                         int height) {
  constexpr int P = GlFont::kPadding;
  const int w = width * 2, h = height * 2;
  int gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
  stbtt_GetGlyphBitmapBox(&info, glyph, scale * 2, scale * 2, &gx0, &gy0, &gx1, &gy1);
  std::vector<unsigned char> coverage(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  // The large box starts at twice the small one's corner, less the padding.
  const int ox = gx0 - (x0 - P) * 2, oy = gy0 - (y0 - P) * 2;
  const int gw = std::min(gx1 - gx0, w - ox), gh = std::min(gy1 - gy0, h - oy);
  if (gw > 0 && gh > 0 && ox >= 0 && oy >= 0)
    stbtt_MakeGlyphBitmap(&info, coverage.data() + oy * w + ox, gw, gh, w, scale * 2, scale * 2, glyph);
  std::vector<unsigned char> insideMask(coverage.size());
  const unsigned char* c8 = coverage.data();
  unsigned char* in = insideMask.data();
  for (size_t i = 0; i < coverage.size(); ++i) in[i] = c8[i] >= 128 ? 1 : 0;
  const std::vector<float> toInside = SquaredDistances(in, 1, w, h), toOutside = SquaredDistances(in, 0, w, h);
  std::vector<unsigned char> field(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const size_t i = static_cast<size_t>((y * 2 + dy) * w + x * 2 + dx);
          const float c = static_cast<float>(c8[i]) / 255.0f;
          float d = in[i] ? std::sqrt(toOutside.data()[i]) - 0.5f : 0.5f - std::sqrt(toInside.data()[i]);
          if (c > 0 && c < 1 && std::abs(d) <= 1.0f) d = c - 0.5f;
          sum += d;
        }
      const float distance = sum / 8.0f;  // the mean of four, at half the scale
      const float value = 128.0f + distance * 127.0f / static_cast<float>(P);
      field.data()[y * width + x] = static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
    }
  return field;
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
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(-descent) * scale;

  // Each glyph's field, placed on shelves with a padding's width of clear room between them.
  struct Baked {
    int codepoint, x = 0, y = 0, width = 0, height = 0;
    std::vector<unsigned char> field;
    Glyph glyph{};
  };
  std::vector<Baked> baked;
  constexpr int P = kPadding;
  int shelfX = P, shelfY = P, shelfHeight = 0;
  for (int cp : codepoints) {
    Baked b{cp};
    const int index = stbtt_FindGlyphIndex(&info, cp);
    int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    b.glyph.xoff = static_cast<float>(x0);
    b.glyph.yoff = static_cast<float>(y0);
    b.glyph.xadvance = static_cast<float>(advance) * scale;
    if (x1 > x0 && y1 > y0) {
      b.width = x1 - x0 + 2 * P;
      b.height = y1 - y0 + 2 * P;
      b.field = DistanceField(info, index, scale, x0, y0, b.width, b.height);
      if (shelfX + b.width + P > atlasWidth_) {
        shelfX = P;
        shelfY += shelfHeight + P;
        shelfHeight = 0;
      }
      if (b.width + 2 * P > atlasWidth_) return false;
      b.x = shelfX;
      b.y = shelfY;
      shelfX += b.width + P;
      shelfHeight = std::max(shelfHeight, b.height);
      b.glyph.x0 = static_cast<float>(b.x + P), b.glyph.y0 = static_cast<float>(b.y + P);
      b.glyph.x1 = static_cast<float>(b.x + b.width - P), b.glyph.y1 = static_cast<float>(b.y + b.height - P);
    }
    baked.push_back(std::move(b));
  }
  atlasHeight_ = 64;
  while (atlasHeight_ < shelfY + shelfHeight + P) atlasHeight_ *= 2;
  if (atlasHeight_ > 4096) return false;
  std::vector<unsigned char> bitmap(static_cast<size_t>(atlasWidth_) * static_cast<size_t>(atlasHeight_), 0);
  glyphs_.clear();
  for (const Baked& b : baked) {
    for (int y = 0; y < b.height; ++y)
      std::copy_n(b.field.begin() + y * b.width, b.width,
                  bitmap.begin() + static_cast<ptrdiff_t>(b.y + y) * atlasWidth_ + b.x);
    glyphs_[b.codepoint] = b.glyph;
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasWidth_, atlasHeight_, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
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
  const glm::vec2 inv = 1.0f / AtlasSize();
  float x = origin.x;
  for (int ch : text) {
    const auto it = glyphs_.find(ch);
    if (it == glyphs_.end()) continue;
    const Glyph& g = it->second;
    // Baked offsets are y-down from the baseline; the interface is y-up.
    const glm::vec2 p0(x + g.xoff * s, origin.y - (g.yoff + (g.y1 - g.y0)) * s);
    const glm::vec2 p1(p0.x + (g.x1 - g.x0) * s, origin.y - g.yoff * s);
    out.push_back({p0, p1, {g.x0 * inv.x, g.y1 * inv.y}, {g.x1 * inv.x, g.y0 * inv.y}});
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
