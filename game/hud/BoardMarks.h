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
// marks are children of a holder object of their own under the owner, made on first use and
// kept for reuse.
class BoardMarks {
 public:
  explicit BoardMarks(const char* holderName) : holderName_(holderName) {}

  // Height above the cell tops, so marks never fight the tiles for depth.
  static constexpr float lift = 0.03f;

  void Begin() { used_ = 0; }
  // A bar of the given width from a to b (world points; y is taken from a).
  void Bar(engine::Object& owner, glm::vec3 a, glm::vec3 b, float width, engine::Material* material);
  // A square dot of side size centred on p.
  void Dot(engine::Object& owner, glm::vec3 p, float size, engine::Material* material);
  // An arrow from a to b with its head at b.
  void Arrow(engine::Object& owner, glm::vec3 a, glm::vec3 b, float width, engine::Material* material);
  void End();
  size_t Used() const { return used_; }
  engine::Object* Holder() const { return holder_.Get(); }

 private:
  engine::Object* Next(engine::Object& owner, engine::Material* material);

  const char* holderName_;
  engine::Handle<engine::Object> holder_;
  std::vector<engine::Handle<engine::Object>> pool_;
  size_t used_ = 0;
  engine::Mesh* mesh_ = nullptr;
};

}  // namespace game
