#include "app/render/GlRenderer.h"

#include "app/render/Gl.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace app {

struct GlRenderer::Impl {
  engine::World& world;
  explicit Impl(engine::World& w) : world(w) {}
};

GlRenderer::GlRenderer(engine::World& world) : impl_(std::make_unique<Impl>(world)) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(int width, int height) {
  glViewport(0, 0, width, height);
  glm::vec4 background(0.12f, 0.14f, 0.18f, 1);
  if (engine::Camera* camera = engine::Camera::Main(impl_->world)) background = camera->backgroundColor;
  glClearColor(background.r, background.g, background.b, background.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace app
