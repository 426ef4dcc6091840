#include "app/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

#include "app/render/Gl.h"
#include "app/render/GlFont.h"
#include "app/render/GlProgram.h"
#include "app/render/GlTextures.h"
#include "app/render/Shaders.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderView.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  size_t vertexCount = 0, triangleCount = 0;  // to notice edits
};

struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

constexpr float kDefaultDither = 10;  // fully shown

}  // namespace

struct GlRenderer::Impl {
  engine::World& world;
  std::filesystem::path contentDir;
  GlProgram lit{shaders::kLitVertex, shaders::kLitFragment};
  GlProgram ui{shaders::kUiVertex, shaders::kUiFragment};
  std::unordered_map<const engine::Mesh*, GpuMesh> meshes;
  GlTextures textures;
  std::unordered_map<std::string, std::unique_ptr<GlFont>> fonts;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint lineVao = 0, lineVbo = 0;
  engine::RenderView view;
  std::vector<UiVertex> uiBatch;

  Impl(engine::World& w, std::filesystem::path content) : world(w), contentDir(std::move(content)), textures(contentDir) {
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineVbo);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 8, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 8, reinterpret_cast<void*>(sizeof(float) * 3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 8, reinterpret_cast<void*>(sizeof(float) * 6));
    glBindVertexArray(0);
  }

  ~Impl() {
    for (auto& [mesh, gpu] : meshes) Release(gpu);
    glDeleteBuffers(1, &uiVbo);
    glDeleteVertexArrays(1, &uiVao);
    glDeleteBuffers(1, &lineVbo);
    glDeleteVertexArrays(1, &lineVao);
  }

  static void Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    gpu = {};
  }

  const GpuMesh* Upload(const engine::Mesh& mesh) {
    GpuMesh& gpu = meshes[&mesh];
    if (gpu.vao && gpu.vertexCount == mesh.vertices.size() && gpu.triangleCount == mesh.triangles.size()) return &gpu;
    Release(gpu);
    if (mesh.vertices.empty() || mesh.triangles.empty()) return nullptr;
    // Vertex colours only for meshes that have them; the others read the white default value.
    const bool colored = mesh.colors.size() == mesh.vertices.size();
    const size_t floats = colored ? 12 : 8;
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * floats);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const glm::vec3 p = mesh.vertices[i];
      const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
      const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
      data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
      if (colored) data.insert(data.end(), {mesh.colors[i].r, mesh.colors[i].g, mesh.colors[i].b, mesh.colors[i].a});
    }
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    const GLsizei stride = static_cast<GLsizei>(sizeof(float) * floats);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 6));
    if (colored) {
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 8));
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    gpu.vertexCount = mesh.vertices.size();
    gpu.triangleCount = mesh.triangles.size();
    return &gpu;
  }

  GlFont* Font(const std::string& path) {
    const std::string key = path.empty() ? "fonts/DejaVuSans-Bold.ttf" : path;
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second->Valid() ? it->second.get() : nullptr;
    auto font = std::make_unique<GlFont>();
    font->Load((contentDir / key).string());
    GlFont* raw = font.get();
    fonts[key] = std::move(font);
    return raw->Valid() ? raw : nullptr;
  }

  // --- the world ---

  void DrawScene(const engine::Camera& camera) {
    view.Build(world, camera);
    const glm::mat4 viewProjection = view.Projection() * view.View();
    const auto& globals = world.Get<engine::RenderGlobals>();
    const float conveyorTime = globals.GetGlobalFloat("_ConveyorTime");

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // the engine's view mirrors X; both windings are drawn
    lit.Use();
    glVertexAttrib4f(3, 1, 1, 1, 1);  // the vertex colour where a mesh has none (particles and lines too)
    glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lit.Uniform("uLightDirection"), 1, glm::value_ptr(glm::normalize(glm::vec3(-0.4f, -1.0f, 0.6f))));
    const GLint uModel = lit.Uniform("uModel"), uColor = lit.Uniform("uColor"), uHighlight = lit.Uniform("uHighlight"),
                uDither = lit.Uniform("uDither"), uStripes = lit.Uniform("uStripes");
    for (const engine::DrawItem& item : view.Items()) {
      if (!item.mesh) continue;
      const GpuMesh* gpu = Upload(*item.mesh);
      if (!gpu) continue;
      const engine::Material* m = item.material;
      const bool transparent = m && m->IsTransparent();
      if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
      glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.world));
      glUniform4fv(uColor, 1, glm::value_ptr(item.color));
      glUniform1f(uHighlight, m ? m->GetFloat("_Highlight") : 0.0f);
      glUniform1f(uDither, m && m->HasProperty("_Dither") ? m->GetFloat("_Dither") : kDefaultDither);
      glUniform1f(uStripes, m && m->shader == "Conveyor" ? 1.0f + conveyorTime : 0.0f);
      glBindVertexArray(gpu->vao);
      glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    DrawParticlesAndLines(camera);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
  }

  void DrawParticlesAndLines(const engine::Camera& camera) {
    if (view.Particles().empty() && view.Lines().empty()) return;
    // Both go through the lit program with a normal that faces the camera (full light).
    const glm::vec3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();
    const glm::vec3 facing = -camera.GetTransform().Forward();
    std::vector<float> data;
    auto put = [&](glm::vec3 p) { data.insert(data.end(), {p.x, p.y, p.z, facing.x, facing.y, facing.z, 0.0f, 0.0f}); };
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniformMatrix4fv(lit.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(glm::mat4(1)));
    glUniform1f(lit.Uniform("uHighlight"), 0.25f);
    glUniform1f(lit.Uniform("uDither"), kDefaultDither);
    glUniform1f(lit.Uniform("uStripes"), 0);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    for (const engine::ParticleItem& p : view.Particles()) {
      data.clear();
      const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      for (glm::vec3 corner : {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r - u,
                               p.position + r + u, p.position - r + u})
        put(corner);
      glUniform4fv(lit.Uniform("uColor"), 1, glm::value_ptr(p.color));
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    for (const engine::LineItem& line : view.Lines()) {
      if (line.points.size() < 2) continue;
      data.clear();
      for (const glm::vec3& p : line.points) put(p);
      const glm::vec4 color = line.material ? line.material->color : glm::vec4(1);
      glUniform4fv(lit.Uniform("uColor"), 1, glm::value_ptr(color));
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(line.points.size()));
    }
    glDisable(GL_BLEND);
  }

  // --- the interface ---

  void Quad(const glm::mat4& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color) {
    auto at = [&](glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0, 1)); };
    const UiVertex a{at(p0), uv0, color}, b{at({p1.x, p0.y}), {uv1.x, uv0.y}, color}, c{at(p1), uv1, color},
        d{at({p0.x, p1.y}), {uv0.x, uv1.y}, color};
    uiBatch.insert(uiBatch.end(), {a, b, c, a, c, d});
  }

  void Flush(int mode, GLuint texture) {
    if (uiBatch.empty()) return;
    glUniform1i(ui.Uniform("uMode"), mode);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBatch.size() * sizeof(UiVertex)), uiBatch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiBatch.size()));
    uiBatch.clear();
  }

  void DrawImage(const engine::UIDrawItem& item, const engine::Image& image) {
    const GLuint texture = image.ActiveSprite().empty() ? 0 : textures.Get(image.ActiveSprite());
    glm::vec2 p0 = item.rect.min, p1 = item.rect.Max();
    glm::vec2 uv0(0, 0), uv1(1, 1);
    const float fill = std::clamp(image.FillAmountValue(), 0.0f, 1.0f);
    if (image.type == engine::ImageType::Filled && fill < 1) {
      using engine::FillMethod;
      if (image.fillMethod == FillMethod::Horizontal) {
        p1.x = p0.x + (p1.x - p0.x) * fill;
        uv1.x = fill;
      } else if (image.fillMethod == FillMethod::Vertical) {
        p1.y = p0.y + (p1.y - p0.y) * fill;
        uv1.y = fill;
      } else {
        // Radial: a pie from the top, clockwise, of fill of a turn.
        const glm::vec2 centre = item.rect.Center(), half = item.rect.size * 0.5f;
        const int steps = std::max(1, static_cast<int>(64 * fill));
        for (int i = 0; i < steps; ++i) {
          auto point = [&](float f) {
            const float a = glm::half_pi<float>() - glm::two_pi<float>() * f * (image.fillClockwise ? 1.0f : -1.0f);
            return centre + glm::vec2(std::cos(a), std::sin(a)) * half * 1.42f;
          };
          const glm::vec2 a = point(fill * static_cast<float>(i) / static_cast<float>(steps));
          const glm::vec2 b = point(fill * static_cast<float>(i + 1) / static_cast<float>(steps));
          auto clampIn = [&](glm::vec2 p) { return glm::clamp(p, item.rect.min, item.rect.Max()); };
          auto uv = [&](glm::vec2 p) { return (p - item.rect.min) / glm::max(item.rect.size, glm::vec2(1e-5f)); };
          auto at = [&](glm::vec2 p) { return glm::vec2(item.matrix * glm::vec4(p, 0, 1)); };
          for (glm::vec2 p : {centre, clampIn(a), clampIn(b)}) uiBatch.push_back({at(p), uv(p), item.color});
        }
        Flush(texture ? 1 : 0, texture);
        return;
      }
    }
    // Pictures are stored top row first; the interface is y-up.
    Quad(item.matrix, p0, p1, {uv0.x, 1 - uv0.y}, {uv1.x, 1 - uv1.y}, item.color);
    Flush(texture ? 1 : 0, texture);
  }

  // The text's code points, with "<sprite=N>" tags (0 the coin, 1 the video) as icon glyphs.
  static std::vector<int> TextCodePoints(const std::string& text) {
    static constexpr int kSpriteIcons[] = {0xE263, 0xE63A};
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
      const size_t end = text.compare(i, 8, "<sprite=") == 0 ? text.find('>', i) : std::string::npos;
      if (end != std::string::npos && end > i + 8 && end - i <= 10) {
        const int n = std::atoi(text.c_str() + i + 8);
        if (n >= 0 && n < 2) out.push_back(kSpriteIcons[n]);
        i = end + 1;
        continue;
      }
      const size_t next = text.find("<sprite=", i + 1);
      const std::vector<int> run = GlFont::Decode(std::string_view(text).substr(i, next == std::string::npos ? next : next - i));
      out.insert(out.end(), run.begin(), run.end());
      i = next == std::string::npos ? text.size() : next;
    }
    return out;
  }

  void DrawText(const engine::UIDrawItem& item, const engine::Text& text) {
    GlFont* font = Font(text.font);
    if (!font || text.GetText().empty()) return;
    // Code points the text's font lacks are drawn from the icon font, in runs of one font each.
    GlFont* icons = Font("fonts/MaterialIcons-Regular.ttf");
    std::vector<std::pair<GlFont*, std::vector<int>>> runs;
    for (int cp : TextCodePoints(text.GetText())) {
      GlFont* f = font->Has(cp) || !icons || !icons->Has(cp) ? font : icons;
      if (runs.empty() || runs.back().first != f) runs.push_back({f, {}});
      runs.back().second.push_back(cp);
    }
    const float size = static_cast<float>(text.fontSize);
    float width = 0;
    for (auto& [f, run] : runs) width += f->Measure(run, size);
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;
    const glm::vec2 min = item.rect.min, max = item.rect.Max();
    float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - width) * 0.5f : max.x - width;
    const float ascent = font->Ascent(size), descent = font->Descent(size);
    float baseline = row == 0 ? max.y - ascent : row == 1 ? (min.y + max.y) * 0.5f - (ascent - descent) * 0.5f : min.y + descent;
    for (auto& [f, run] : runs) {
      std::vector<GlFont::Quad> quads;
      x += f->Layout(run, {x, baseline}, size, quads);
      for (auto& q : quads) Quad(item.matrix, q.p0, q.p1, q.uv0, q.uv1, item.color);
      Flush(2, f->Texture());
    }
  }

  void DrawInterface(int width, int height) {
    auto& system = world.Get<engine::UISystem>();
    if (system.DrawList().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui.Use();
    glUniform2f(ui.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(ui.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    for (const engine::UIDrawItem& item : system.DrawList()) {
      if (item.worldSpace || !item.graphic) continue;
      if (auto* image = dynamic_cast<const engine::Image*>(item.graphic))
        DrawImage(item, *image);
      else if (auto* text = dynamic_cast<const engine::Text*>(item.graphic))
        DrawText(item, *text);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
  }
};

GlRenderer::GlRenderer(engine::World& world, std::filesystem::path contentDir)
    : impl_(std::make_unique<Impl>(world, std::move(contentDir))) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(int width, int height) {
  glViewport(0, 0, width, height);
  engine::Camera* camera = engine::Camera::Main(impl_->world);
  const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0.12f, 0.14f, 0.18f, 1);
  glClearColor(background.r, background.g, background.b, background.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera && impl_->lit.Valid()) impl_->DrawScene(*camera);
  if (impl_->ui.Valid()) impl_->DrawInterface(width, height);
}

}  // namespace app
