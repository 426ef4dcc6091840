#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

// Flat marks drawn on the board plane (arrows, paths, side glyphs), rebuilt as a whole whenever
// what they show changes: Begin, then the marks, then End hides what was not used again. The
// marks are child objects of one holder, made on first use and kept for reuse.
class BoardMarks {
 public:
  // Height above the cell tops, so marks never fight the tiles for depth.
  static constexpr float lift = 0.03f;

  void Begin() { used_ = 0; }
  // A bar of the given width from a to b (world points; y is taken from a).
  void Bar(engine::Object& holder, glm::vec3 a, glm::vec3 b, float width, engine::Material* material);
  // A square dot of side size centred on p.
  void Dot(engine::Object& holder, glm::vec3 p, float size, engine::Material* material);
  // An arrow from a to b with its head at b.
  void Arrow(engine::Object& holder, glm::vec3 a, glm::vec3 b, float width, engine::Material* material);
  void End();
  size_t Used() const { return used_; }

 private:
  engine::Object* Next(engine::Object& holder, engine::Material* material);

  std::vector<engine::Handle<engine::Object>> pool_;
  size_t used_ = 0;
  engine::Mesh* mesh_ = nullptr;
};

}  // namespace game
