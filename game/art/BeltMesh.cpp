#include "game/art/BeltMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

using engine::Mesh;
using engine::MeshBuilder;
using engine::World;

namespace {

constexpr float kHalfCell = 0.5f;
constexpr float kHalfWidth = 0.4f;  // of the belt surface, across the travel
constexpr float kTop = 0.03f;       // height of the belt surface
constexpr float kMarkHeight = 0.02f;
// A chevron: half its span across, how far its tip runs ahead of its arms, the arms' thickness.
constexpr float kMarkHalfSpan = 0.22f;
constexpr float kMarkSweep = 0.14f;
constexpr float kMarkThickness = 0.08f;
constexpr float kRollerRadius = 0.07f;
constexpr float kRollerHalfLength = 0.46f;
constexpr int kTurnSegments = 6;
constexpr int kRollerSegments = 6;  // over its upper half; the lower half is inside the cell

const glm::vec3 kUp{0, 1, 0};

// How far along the travel a point of a straight belt lies: 0 at the entry edge, 1 at the exit.
float Along(float z) { return z + kHalfCell; }

// A raised chevron on the belt surface, its tip towards forward (a horizontal unit vector).
// v is the belt's along-travel coordinate at its centre.
void Chevron(MeshBuilder& b, glm::vec3 centre, glm::vec3 forward, float v) {
  const glm::vec3 right(forward.z, 0, -forward.x);
  const float tip = (kMarkSweep + kMarkThickness) * 0.5f;
  // The outline, going round: tip, right arm out and back, notch, left arm back and out.
  const glm::vec2 outline[6] = {{0, tip},
                                {kMarkHalfSpan, tip - kMarkSweep},
                                {kMarkHalfSpan, tip - kMarkSweep - kMarkThickness},
                                {0, tip - kMarkThickness},
                                {-kMarkHalfSpan, tip - kMarkSweep - kMarkThickness},
                                {-kMarkHalfSpan, tip - kMarkSweep}};
  auto at = [&](glm::vec2 p, float y) { return centre + right * p.x + forward * p.y + glm::vec3(0, y, 0); };
  auto uv = [&](glm::vec2 p) { return glm::vec2(0.5f + p.x, v + p.y); };
  const float low = kTop, high = kTop + kMarkHeight;
  // The top as two convex arms.
  for (const std::array<int, 4>& arm : {std::array{0, 1, 2, 3}, std::array{0, 3, 4, 5}}) {
    const uint32_t i0 = b.Vertex(at(outline[arm[0]], high), kUp, uv(outline[arm[0]]));
    const uint32_t i1 = b.Vertex(at(outline[arm[1]], high), kUp, uv(outline[arm[1]]));
    const uint32_t i2 = b.Vertex(at(outline[arm[2]], high), kUp, uv(outline[arm[2]]));
    const uint32_t i3 = b.Vertex(at(outline[arm[3]], high), kUp, uv(outline[arm[3]]));
    b.Triangle(i0, i1, i2);
    b.Triangle(i0, i2, i3);
  }
  for (int i = 0; i < 6; ++i) {
    const glm::vec2 p = outline[i], q = outline[(i + 1) % 6];
    const glm::vec2 edge = q - p;
    // The outline runs clockwise seen from above, so the outside is on the edge's left.
    const glm::vec3 normal = glm::normalize(right * -edge.y + forward * edge.x);
    b.Quad(at(p, low), at(q, low), at(q, high), at(p, high), normal, uv(p), uv(q), uv(q), uv(p));
  }
}

// The flat belt surface of a straight piece from z0 to z1, with its sides.
void StraightSurface(MeshBuilder& b, float z0, float z1) {
  const float x0 = -kHalfWidth, x1 = kHalfWidth;
  b.Quad({x0, kTop, z0}, {x1, kTop, z0}, {x1, kTop, z1}, {x0, kTop, z1}, kUp, {0, Along(z0)}, {1, Along(z0)},
         {1, Along(z1)}, {0, Along(z1)});
  b.Quad({x1, 0, z0}, {x1, 0, z1}, {x1, kTop, z1}, {x1, kTop, z0}, {1, 0, 0});
  b.Quad({x0, 0, z0}, {x0, 0, z1}, {x0, kTop, z1}, {x0, kTop, z0}, {-1, 0, 0});
  b.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, kTop, z0}, {x0, kTop, z0}, {0, 0, -1});
  b.Quad({x0, 0, z1}, {x1, 0, z1}, {x1, kTop, z1}, {x0, kTop, z1}, {0, 0, 1});
}

// A drum across the belt at z, showing its upper half.
void Roller(MeshBuilder& b, float z) {
  const float pi = glm::pi<float>();
  uint32_t previousLeft = 0, previousRight = 0;
  for (int i = 0; i <= kRollerSegments; ++i) {
    const float a = pi * static_cast<float>(i) / static_cast<float>(kRollerSegments);
    const glm::vec3 n(0, std::sin(a), std::cos(a));
    const float u = static_cast<float>(i) / static_cast<float>(kRollerSegments);
    const uint32_t left = b.Vertex(glm::vec3(-kRollerHalfLength, 0, z) + n * kRollerRadius, n, {0, u});
    const uint32_t right = b.Vertex(glm::vec3(kRollerHalfLength, 0, z) + n * kRollerRadius, n, {1, u});
    if (i > 0) {
      b.Triangle(previousLeft, left, right);
      b.Triangle(previousLeft, right, previousRight);
    }
    previousLeft = left;
    previousRight = right;
  }
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 n(side, 0, 0);
    const glm::vec3 centre(side * kRollerHalfLength, 0, z);
    const uint32_t hub = b.Vertex(centre, n, {0.5f, 0.5f});
    uint32_t previous = 0;
    for (int i = 0; i <= kRollerSegments; ++i) {
      const float a = pi * static_cast<float>(i) / static_cast<float>(kRollerSegments);
      const glm::vec3 d(0, std::sin(a), std::cos(a));
      const uint32_t rim = b.Vertex(centre + d * kRollerRadius, n, {0.5f + 0.5f * d.z, 0.5f + 0.5f * d.y});
      if (i > 0) b.Triangle(hub, previous, rim);
      previous = rim;
    }
  }
}

void StraightBelt(MeshBuilder& b, BeltShape shape) {
  const float z0 = shape == BeltShape::Start ? -kHalfCell + kRollerRadius : -kHalfCell;
  const float z1 = shape == BeltShape::End ? kHalfCell - kRollerRadius : kHalfCell;
  b.SetColor(kBeltSurfaceColor);
  StraightSurface(b, z0, z1);
  b.SetColor(kBeltMarkColor);
  for (float z : {-0.19f, 0.19f}) Chevron(b, {0, 0, z}, {0, 0, 1}, Along(z));
  if (shape == BeltShape::Start || shape == BeltShape::End) {
    b.SetColor(kBeltRollerColor);
    Roller(b, shape == BeltShape::Start ? z0 : z1);
  }
}

// A quarter ring round the corner on the turn's inner side: it enters across -Z and leaves
// across +X (side = 1, a right turn) or -X (side = -1, a left turn).
void TurningBelt(MeshBuilder& b, float side) {
  const glm::vec3 pivot(side * kHalfCell, 0, -kHalfCell);
  const float inner = kHalfCell - kHalfWidth, outer = kHalfCell + kHalfWidth;
  // The way from the pivot out to the belt at angle a, and the travel there.
  auto out = [&](float a) { return glm::vec3(-side * std::cos(a), 0, std::sin(a)); };
  auto travel = [&](float a) { return glm::vec3(side * std::sin(a), 0, std::cos(a)); };
  // u runs from the left edge of the travel to the right one, as on a straight belt.
  auto across = [&](float r) { return side > 0 ? (outer - r) / (outer - inner) : (r - inner) / (outer - inner); };
  const float quarter = glm::half_pi<float>();
  b.SetColor(kBeltSurfaceColor);
  uint32_t last[6] = {};
  for (int i = 0; i <= kTurnSegments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kTurnSegments);
    const glm::vec3 d = out(quarter * t);
    const glm::vec3 in0 = pivot + d * inner, out0 = pivot + d * outer;
    const glm::vec3 lift(0, kTop, 0);
    const uint32_t now[6] = {b.Vertex(in0 + lift, kUp, {across(inner), t}), b.Vertex(out0 + lift, kUp, {across(outer), t}),
                             b.Vertex(out0, d, {0, t}),  b.Vertex(out0 + lift, d, {1, t}),
                             b.Vertex(in0, -d, {0, t}),  b.Vertex(in0 + lift, -d, {1, t})};
    if (i > 0)
      for (int strip = 0; strip < 6; strip += 2) {
        b.Triangle(last[strip], last[strip + 1], now[strip + 1]);
        b.Triangle(last[strip], now[strip + 1], now[strip]);
      }
    std::copy(std::begin(now), std::end(now), std::begin(last));
  }
  for (float a : {0.0f, quarter}) {
    const glm::vec3 d = out(a), n = a == 0.0f ? -travel(a) : travel(a);
    const glm::vec3 p = pivot + d * inner, q = pivot + d * outer;
    b.Quad(p, q, q + glm::vec3(0, kTop, 0), p + glm::vec3(0, kTop, 0), n);
  }
  b.SetColor(kBeltMarkColor);
  for (float t : {0.28f, 0.72f}) Chevron(b, pivot + out(quarter * t) * kHalfCell, travel(quarter * t), t);
}

struct NamedShape {
  const char* path;
  BeltShape shape;
};
constexpr NamedShape kPaths[] = {{"models/belt-straight", BeltShape::Straight},
                                 {"models/belt-left", BeltShape::Left},
                                 {"models/belt-right", BeltShape::Right},
                                 {"models/belt-start", BeltShape::Start},
                                 {"models/belt-end", BeltShape::End}};

}  // namespace

void MakeBeltMesh(Mesh& mesh, BeltShape shape) {
  mesh.Clear();
  mesh.primitive = engine::PrimitiveType::None;
  MeshBuilder b(mesh);
  if (shape == BeltShape::Left || shape == BeltShape::Right)
    TurningBelt(b, shape == BeltShape::Right ? 1.0f : -1.0f);
  else
    StraightBelt(b, shape);
  mesh.RecalculateBounds();
}

Mesh* BeltModel(World& world, const std::string& path) {
  for (const NamedShape& named : kPaths) {
    if (path != named.path) continue;
    engine::AssetDatabase& assets = world.Assets();
    if (assets.Has(path)) return assets.Load<Mesh>(path);
    Mesh* mesh = assets.Create<Mesh>(path);
    MakeBeltMesh(*mesh, named.shape);
    return mesh;
  }
  return nullptr;
}

void RegisterArt(engine::TypeRegistry& registry) { registry.AddAssetMaker("models/belt-", &BeltModel); }

}  // namespace game
