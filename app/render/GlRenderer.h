#pragma once
#include <filesystem>
#include <memory>

namespace engine {
class World;
}

namespace app {

// Draws what the render and interface components of a world's active scenes describe, with the
// OpenGL ES 3.0 subset that WebGL2 also has: the main camera's meshes (lit, coloured, with the
// highlight flash and dither fade), lines and particles, then the interface canvases (images,
// filled images, text). It holds no game logic. Needs a current GL context.
class GlRenderer {
 public:
  GlRenderer(engine::World& world, std::filesystem::path contentDir);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // One frame into the current framebuffer of the given size in pixels.
  void Render(int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
