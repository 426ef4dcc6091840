#pragma once
#include <memory>

namespace engine {
class World;
}

namespace app {

// Draws what the render and interface components of a world's active scenes describe, with the
// OpenGL ES 3.0 subset that WebGL2 also has. It holds no game logic. Needs a current GL context.
class GlRenderer {
 public:
  explicit GlRenderer(engine::World& world);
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
