#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderQuality.h"

namespace engine {
class Graphic;
class World;
}

namespace app {

struct RenderSettings {
  engine::RenderQuality quality = engine::RenderQuality::Auto;
  int samples = -1;  // multisampling; -1: 4 at high quality, none at low
  // The world is drawn at this fraction of the window's size and stretched to it (the interface
  // always at full size); -1: 0.75 at low quality, where the rasteriser's cost follows the pixel
  // count, 1 at high.
  float sceneScale = -1;
  // Waits for the GPU after each pass of a frame and adds up each pass's time (PassTimes); a
  // benchmark's breakdown, which costs the overlap between passes.
  bool timePasses = false;
};

// Draws what the render and interface components of a world's active scenes describe, with the
// OpenGL ES 3.0 subset that WebGL2 also has: the main camera's meshes (lit by the world's
// SceneLighting, shadowed by a filtered shadow map at high quality or by blob shadows at low,
// coloured, with the highlight flash and dither fade) over the themed backdrop, lines and
// particles, then the interface canvases (images, filled images, outlined text). Opaque meshes
// are drawn front to back so that hidden pixels are not shaded. It holds no game logic. Needs a
// current GL context.
class GlRenderer {
 public:
  // Where the last frame put an interface graphic, in screen pixels (origin bottom left), in
  // drawing order: a text's ink (its glyphs as drawn), an image's rectangle.
  struct DrawnBox {
    const engine::Graphic* graphic = nullptr;
    bool text = false;
    bool turned = false;  // drawn rotated: the box is the bounds of the turned rectangle
    float alpha = 1;
    glm::vec2 min{0}, max{0};
  };

  GlRenderer(engine::World& world, std::filesystem::path contentDir, RenderSettings settings = {});
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // One frame into the default framebuffer of the given size in pixels.
  void Render(int width, int height);

  // The quality in force, the samples per pixel (1 without multisampling) and the world's scale.
  engine::RenderQuality Quality() const;
  int Samples() const;
  float SceneScale() const;
  // "low, 1 sample, world at 75 % (llvmpipe …)", for logs and benchmarks.
  std::string Describe() const;
  const std::vector<DrawnBox>& DrawnInterface() const;
  // With timePasses: each pass's name and its mean seconds per frame drawn so far.
  std::vector<std::pair<std::string, double>> PassTimes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
