/*
 * Fills meshes with generated shapes or checks and completes authored vertex arrays. OnLoaded
 * takes a mesh down one of these two ways once its fields are read. MakePrimitive copies shapes
 * out of a cache shared by all worlds, and on a miss has BuildPrimitive generate the shape through
 * MeshBuilder. Builtin offers the shapes as assets of a world, one per type under a "builtin/"
 * path, and BuiltinByPath finds the type from such a path.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <glm/gtc/constants.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
namespace {

// These names form the asset paths that Builtin creates and BuiltinByPath compares. A new shape
// needs a name here, an entry in BuiltinByPath's list and a case in BuildPrimitive.
const char* BuiltinName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return "cube";
    case PrimitiveType::Plane: return "plane";
    case PrimitiveType::Quad: return "quad";
    case PrimitiveType::Cylinder: return "cylinder";
    case PrimitiveType::Sphere: return "sphere";
    case PrimitiveType::Cone: return "cone";
    case PrimitiveType::Disc: return "disc";
    default: return "none";
  }
}

}  // namespace

// Leaves primitive, size and segments as they are; callers that change the shape set them
// afterwards.
void Mesh::Clear() {
  MarkChanged();
  vertices.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  triangles.clear();
  bounds_ = {};
}

void Mesh::MakePrimitive(PrimitiveType type, glm::vec3 s, int n) {
  // Clamped before the key is made, so 1, 2 and 3 segments share one cache entry.
  n = std::max(n, 3);
  // A primitive depends only on these three, and every world (level copies are many) asks for
  // the same few: each is built once and its arrays copied.
  using Key = std::tuple<PrimitiveType, float, float, float, int>;
  // Guards the map only. A mesh in it is const and never removed, so its arrays can be copied
  // after the lock is released.
  static std::mutex mutex;
  static std::map<Key, std::shared_ptr<const Mesh>> built;
  // Sizes are compared exactly: each slightly different size adds an entry that stays until the
  // program ends.
  const Key key{type, s.x, s.y, s.z, n};
  std::shared_ptr<const Mesh> made;
  {
    std::lock_guard lock(mutex);
    if (auto it = built.find(key); it != built.end()) made = it->second;
  }
  // Builds without holding the lock, so other threads are not kept waiting. Two threads may build
  // the same shape at once; emplace keeps the first one stored, and the second thread takes that
  // and drops its own.
  if (!made) {
    auto fresh = std::make_shared<Mesh>();
    fresh->BuildPrimitive(type, s, n);
    std::lock_guard lock(mutex);
    made = built.emplace(key, std::move(fresh)).first->second;
  }
  Clear();
  primitive = type;
  size = s;
  segments = n;
  vertices = made->vertices;
  normals = made->normals;
  uvs = made->uvs;
  colors = made->colors;
  triangles = made->triangles;
  bounds_ = made->bounds_;
}

// Shapes are centred on the origin and s is their full extent, so s = (2, 1, 2) reaches from -1 to
// 1 in x and z and from -0.5 to 0.5 in y. Flat shapes ignore the extent across their surface.
// Callers pass n of at least 3.
void Mesh::BuildPrimitive(PrimitiveType type, glm::vec3 s, int n) {
  Clear();
  primitive = type;
  size = s;
  segments = n;
  MeshBuilder b(*this);
  const glm::vec3 h = s * 0.5f;
  const float twoPi = glm::two_pi<float>();
  switch (type) {
    case PrimitiveType::None:
      break;
    case PrimitiveType::Cube: {
      const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
      for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
          // For a = 0 and sign 1 the normal is +X, u is Y and v is Z: c is the middle of that
          // face, and du and dv are half its edges.
          const glm::vec3 nrm = axes[a] * sign;
          const glm::vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
          const glm::vec3 c = nrm * h, du = u * h, dv = v * h;
          b.Quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, nrm);
        }
      break;
    }
    case PrimitiveType::Plane:
      b.Quad({-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, 0, h.z}, {-h.x, 0, h.z}, {0, 1, 0});
      break;
    case PrimitiveType::Quad:
      // Faces -Z: towards a camera behind it, since cameras look along +Z.
      b.Quad({-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, {0, 0, -1});
      break;
    case PrimitiveType::Cylinder:
    case PrimitiveType::Cone: {
      const bool cone = type == PrimitiveType::Cone;
      // Side: a ring at the bottom and one at the top (the cone's top ring is its apex).
      const float slope = cone ? h.x / s.y : 0.0f;
      std::vector<uint32_t> bottom, top;
      // Runs to n inclusive: the last column repeats the first one's position with u = 1, so the
      // texture closes at the seam instead of running backwards across the last segment.
      for (int i = 0; i <= n; ++i) {
        const float a = twoPi * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec3 dir(std::cos(a), 0, std::sin(a));
        // For a cone of size (1, 1, 1) slope is 0.5 / 1. The direction (1, 0.5, 0) is then
        // perpendicular to the side, which goes 0.5 inwards while it rises 1.
        const glm::vec3 nrm = glm::normalize(glm::vec3(dir.x, slope, dir.z));
        const float u = static_cast<float>(i) / static_cast<float>(n);
        bottom.push_back(b.Vertex({dir.x * h.x, -h.y, dir.z * h.z}, nrm, {u, 0}));
        // The apex is repeated for each column because every copy carries its own normal and u.
        top.push_back(cone ? b.Vertex({0, h.y, 0}, nrm, {u, 1}) : b.Vertex({dir.x * h.x, h.y, dir.z * h.z}, nrm, {u, 1}));
      }
      for (int i = 0; i < n; ++i) {
        b.Triangle(bottom[i], bottom[i + 1], top[i + 1]);
        // On a cone top[i] and top[i + 1] lie on the same point, so this triangle would have no
        // area.
        if (!cone) b.Triangle(bottom[i], top[i + 1], top[i]);
      }
      // Caps.
      for (int cap = 0; cap < (cone ? 1 : 2); ++cap) {
        const float sign = cap == 0 ? -1.0f : 1.0f;
        const glm::vec3 nrm(0, sign, 0);
        // Caps get vertices of their own: they share positions with the side but need a flat
        // normal and a round texture mapping.
        const uint32_t centre = b.Vertex({0, sign * h.y, 0}, nrm, {0.5f, 0.5f});
        std::vector<uint32_t> ring;
        for (int i = 0; i <= n; ++i) {
          const float a = twoPi * static_cast<float>(i) / static_cast<float>(n);
          ring.push_back(b.Vertex({std::cos(a) * h.x, sign * h.y, std::sin(a) * h.z}, nrm,
                                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
        }
        for (int i = 0; i < n; ++i) b.Triangle(centre, ring[i], ring[i + 1]);
      }
      break;
    }
    case PrimitiveType::Disc: {
      // 32 segments give 8 rings; fewer than 12 give the minimum of 2.
      const int rings = std::max(n / 4, 2);
      const glm::vec3 up(0, 1, 0);
      const uint32_t centre = b.Vertex({0, 0, 0}, up, {0.5f, 0.5f});
      // Stands in for a ring of radius zero, with every entry the centre vertex, so the first real
      // ring goes through the same loop as the others.
      std::vector<uint32_t> inner(static_cast<size_t>(n) + 1, centre);
      for (int r = 1; r <= rings; ++r) {
        const float f = static_cast<float>(r) / static_cast<float>(rings);
        std::vector<uint32_t> ring;
        for (int i = 0; i <= n; ++i) {
          const float a = twoPi * static_cast<float>(i) / static_cast<float>(n);
          const glm::vec2 d(std::cos(a) * f, std::sin(a) * f);
          ring.push_back(b.Vertex({d.x * h.x, 0, d.y * h.z}, up, {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y}));
        }
        for (int i = 0; i < n; ++i) {
          b.Triangle(inner[i], ring[i], ring[i + 1]);
          if (r > 1) b.Triangle(inner[i], ring[i + 1], inner[i + 1]);  // the first ring meets at the centre
        }
        inner = std::move(ring);
      }
      break;
    }
    case PrimitiveType::Sphere: {
      const int rings = std::max(n / 2, 2);
      std::vector<uint32_t> grid;
      for (int r = 0; r <= rings; ++r) {
        // Goes from 0 at the bottom pole, where dir is (0, -1, 0), to pi at the top one. Pole rows
        // hold n + 1 vertices on one point, each with its own u.
        const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        for (int i = 0; i <= n; ++i) {
          const float a = twoPi * static_cast<float>(i) / static_cast<float>(n);
          const glm::vec3 dir(std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a));
          grid.push_back(b.Vertex(dir * h, dir,
                                  {static_cast<float>(i) / static_cast<float>(n), static_cast<float>(r) / static_cast<float>(rings)}));
        }
      }
      const int row = n + 1;
      for (int r = 0; r < rings; ++r)
        for (int i = 0; i < n; ++i) {
          // Rows are n + 1 long: with n = 24, r = 1 and i = 0 the corners are grid entries 25, 26,
          // 51 and 50.
          const uint32_t a = grid[r * row + i], bb = grid[r * row + i + 1], c = grid[(r + 1) * row + i + 1],
                         d = grid[(r + 1) * row + i];
          if (r > 0) b.Triangle(a, bb, c);           // the bottom row meets at the pole
          if (r < rings - 1) b.Triangle(a, c, d);   // and so does the top row
        }
      break;
    }
  }
  RecalculateBounds();
}

void Mesh::RecalculateNormals() {
  MarkChanged();
  normals.assign(vertices.size(), glm::vec3(0));
  // Adding 2 to i, rather than subtracting from the size, keeps an empty list from wrapping around
  // and skips an incomplete last triangle.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Unnormalised: larger triangles weigh more.
    const glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  // A vertex in no triangle, or whose faces cancel out, has a zero sum that cannot be normalised;
  // it points up instead.
  for (auto& n : normals) n = glm::dot(n, n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
}

void Mesh::RecalculateBounds() {
  MarkChanged();
  // Starts afresh, so vertices moved or removed since the last call no longer stretch the box.
  bounds_ = {};
  for (auto& v : vertices) bounds_.Encapsulate(v);
}

// Returns an empty string for usable arrays, otherwise a phrase that OnLoaded puts after "the mesh
// ". Normals, uvs and colors may be absent, but when present need one entry per vertex: 3 normals
// for 4 vertices is an error.
std::string Mesh::Validate() const {
  if (!normals.empty() && normals.size() != vertices.size())
    return "has " + std::to_string(normals.size()) + " normals for " + std::to_string(vertices.size()) + " vertices";
  if (!uvs.empty() && uvs.size() != vertices.size())
    return "has " + std::to_string(uvs.size()) + " uvs for " + std::to_string(vertices.size()) + " vertices";
  if (!colors.empty() && colors.size() != vertices.size())
    return "has " + std::to_string(colors.size()) + " colors for " + std::to_string(vertices.size()) + " vertices";
  if (triangles.size() % 3 != 0) return "has a triangle list whose length is not a multiple of 3";
  for (uint32_t index : triangles)
    if (index >= vertices.size())
      return "has a triangle index " + std::to_string(index) + " past its " + std::to_string(vertices.size()) +
             " vertices";
  return {};
}

void Mesh::OnLoaded(LoadContext& context) {
  if (primitive != PrimitiveType::None) {
    if (!vertices.empty() || !triangles.empty()) {
      context.Error("a mesh is either a primitive or vertex arrays, not both");
      Clear();
      return;
    }
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) context.Error("a primitive needs a positive size");
    if (segments < 3) context.Error("a primitive needs at least 3 segments");
    // Bad values are reported above, yet a shape is still built: a size of (1, 0, 1) becomes (1,
    // 0.0001, 1), which keeps the cone's slope from dividing by zero, and MakePrimitive raises the
    // segments to 3.
    MakePrimitive(primitive, glm::max(size, glm::vec3(1e-4f)), segments);
    return;
  }
  if (std::string problem = Validate(); !problem.empty()) {
    context.Error("the mesh " + problem);
    Clear();  // drawn as nothing rather than reading out of bounds
    return;
  }
  // Authored normals are kept; they are computed only when there are none.
  if (normals.empty() && !vertices.empty()) RecalculateNormals();
  RecalculateBounds();
}

Mesh* Mesh::Builtin(World& world, PrimitiveType type) {
  if (type == PrimitiveType::None) return nullptr;
  const std::string path = std::string("builtin/") + BuiltinName(type);
  AssetDatabase& assets = world.Assets();
  // Looked up first so that a world holds one mesh per type. Its arrays are copies, so changing it
  // affects its users in this world but not the shared cache.
  if (assets.Has(path)) return assets.Load<Mesh>(path);
  Mesh* mesh = assets.Create<Mesh>(path);
  mesh->MakePrimitive(type);
  return mesh;
}

// Null means the path names no built-in shape; "builtin/none" is such a path, as None is not in
// the list.
Mesh* Mesh::BuiltinByPath(World& world, const std::string& path) {
  for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::Cylinder,
                             PrimitiveType::Sphere, PrimitiveType::Cone, PrimitiveType::Disc})
    if (path == std::string("builtin/") + BuiltinName(type)) return Builtin(world, type);
  return nullptr;
}

}  // namespace engine
