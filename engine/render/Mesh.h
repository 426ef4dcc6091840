#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Bounds.h"

namespace engine {

template <class T>
class ClassBuilder;

enum class PrimitiveType { None = 0, Cube = 1, Plane = 2, Quad = 3, Cylinder = 4, Sphere = 5, Cone = 6, Disc = 7 };

// Geometry for the renderer: one triangle list. Triangles wind so that cross(b - a, c - a)
// points out of the surface (the renderer picks its face culling from that).
//
// Authored either as a primitive made in code,
//   {"type": "Mesh", "primitive": "Cylinder", "size": [1, 2, 1], "segments": 16}
// or as arrays (normals, uvs and colors may be left out; missing normals are computed),
//   {"type": "Mesh", "vertices": [[0,0,0], [1,0,0], [0,0,1]], "triangles": [0, 2, 1]}
// Vertex colours multiply the material's colour; without them a mesh is drawn in that colour.
class Mesh : public Asset {
 public:
  PrimitiveType primitive = PrimitiveType::None;
  // Of a primitive: the box's size; a plane's x and z; a quad's x and y; a round shape's
  // diameter along x and z and its height along y; a disc (flat, facing up, in rings so that
  // what is computed per vertex follows its radius) its diameter along x and z.
  glm::vec3 size{1};
  int segments = 24;  // around a round primitive
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;
  std::vector<uint32_t> triangles;

  static void Reflect(ClassBuilder<Mesh>& c);

  // Replaces the geometry with a primitive centred on the origin.
  void MakePrimitive(PrimitiveType type, glm::vec3 primitiveSize = glm::vec3(1), int primitiveSegments = 24);
  void Clear();
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return bounds_; }
  size_t VertexCount() const { return vertices.size(); }
  size_t TriangleCount() const { return triangles.size() / 3; }
  // Rises with every change made through the mesh's own operations (and MeshBuilder); code that
  // edits the arrays directly calls MarkChanged, so copies kept elsewhere (the GPU's) notice.
  uint64_t Version() const { return version_; }
  void MarkChanged() { ++version_; }
  // What is wrong with the arrays, or empty when they fit together.
  std::string Validate() const;

  // The world's shared primitive of a type (unit size), made on first use under "builtin/<name>".
  static Mesh* Builtin(World& world, PrimitiveType type);
  // The same by path, "builtin/cube" … "builtin/disc"; null for another name.
  static Mesh* BuiltinByPath(World& world, const std::string& path);

 protected:
  void OnLoaded(LoadContext& context) override;

 private:
  void BuildPrimitive(PrimitiveType type, glm::vec3 primitiveSize, int primitiveSegments);
  Bounds bounds_;
  uint64_t version_ = 0;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::PrimitiveType, "None", "Cube", "Plane", "Quad", "Cylinder", "Sphere", "Cone", "Disc");
