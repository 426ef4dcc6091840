#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/render/Gl.h"

namespace app {

// A TrueType or OpenType font baked into one texture (its Latin-1 glyphs and interface icons), for
// interface text written in UTF-8. The texture holds each glyph's signed distance to its outline
// (128 on the outline, rising inwards by 127 per Padding() pixels) with that much room around it
// and as much again between glyphs, so that one sample gives the glyph, its outline at any width
// up to the padding, and its offset drop.
class GlFont {
 public:
  struct Quad {
    glm::vec2 p0, p1;    // pixels, y up: the glyph's own box, without the padding around it
    glm::vec2 uv0, uv1;  // texture
  };

  // Loads a .ttf file and bakes it at pixelHeight; an unreadable file gives an invalid font.
  bool Load(const std::string& file, float pixelHeight = 64);
  ~GlFont();
  bool Valid() const { return texture_ != 0; }
  GLuint Texture() const { return texture_; }
  float BakedHeight() const { return bakedHeight_; }
  // The room around each glyph's box, in baked pixels, and the texture's size.
  static constexpr int kPadding = 12;
  glm::vec2 AtlasSize() const { return glm::vec2(atlasWidth_, atlasHeight_); }

  // Quads of a line of text whose baseline starts at origin, scaled to size pixels.
  float Layout(std::string_view text, glm::vec2 origin, float size, std::vector<Quad>& out) const;
  float Measure(std::string_view text, float size) const;
  float Layout(const std::vector<int>& codepoints, glm::vec2 origin, float size, std::vector<Quad>& out) const;
  float Measure(const std::vector<int>& codepoints, float size) const;
  bool Has(int codepoint) const;
  static std::vector<int> Decode(std::string_view text);
  float Ascent(float size) const { return ascent_ * size / bakedHeight_; }
  float Descent(float size) const { return descent_ * size / bakedHeight_; }

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff, xadvance;
  };
  GLuint texture_ = 0;
  int atlasWidth_ = 2048, atlasHeight_ = 0;
  float bakedHeight_ = 64;
  float ascent_ = 0, descent_ = 0;
  std::unordered_map<int, Glyph> glyphs_;  // by code point
};

}  // namespace app
