#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <utility>

#include "engine/render/Mesh.h"

namespace engine {

// Appends vertices and triangles to a mesh while it is made in code. Once a colour is set,
// every vertex added gets the current colour (so either all of a mesh's vertices have one or none).
class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh& m) : m_(m) {}
  void SetColor(const glm::vec4& color) { color_ = color; }
  uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m_.MarkChanged();
    m_.vertices.push_back(p);
    m_.normals.push_back(n);
    m_.uvs.push_back(uv);
    if (color_) m_.colors.push_back(*color_);
    return static_cast<uint32_t>(m_.vertices.size() - 1);
  }
  // Adds the triangle wound so that it faces along its vertices' normals.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 face = glm::cross(m_.vertices[b] - m_.vertices[a], m_.vertices[c] - m_.vertices[a]);
    const glm::vec3 n = m_.normals[a] + m_.normals[b] + m_.normals[c];
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m_.triangles.insert(m_.triangles.end(), {a, b, c});
    m_.MarkChanged();
  }
  // A flat quad from corners p0..p3 in order around it.
  void Quad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 n) {
    Quad(p0, p1, p2, p3, n, {0, 0}, {1, 0}, {1, 1}, {0, 1});
  }
  void Quad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 n, glm::vec2 uv0, glm::vec2 uv1,
            glm::vec2 uv2, glm::vec2 uv3) {
    const uint32_t a = Vertex(p0, n, uv0), b = Vertex(p1, n, uv1), c = Vertex(p2, n, uv2), d = Vertex(p3, n, uv3);
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  Mesh& m_;
  std::optional<glm::vec4> color_;
};

}  // namespace engine
