/*
 * Checks the generated belt meshes in two ways. Loaded by path through a world's asset database,
 * each shape must be cached, valid, small and unlike the others. Built directly by MakeBeltMesh,
 * the vertex colours tell surface, chevron marks and rollers apart, and the direction of travel is
 * read from the geometry: in across -Z, out across +Z or a side, with v going from 0 to 1.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/render/Mesh.h"
#include "game/GameTypes.h"
#include "game/art/BeltMesh.h"
#include "support/TestWorld.h"

namespace belt_mesh_test {

using game::BeltShape;
using engine::Mesh;

constexpr BeltShape kShapes[] = {BeltShape::Straight, BeltShape::Left, BeltShape::Right, BeltShape::Start,
                                 BeltShape::End};

// Lower-cases the first letter of the enum name, so the name Left gives models/belt-left.
std::string PathOf(BeltShape shape) {
  std::string name = engine::EnumNames<BeltShape>::Name(shape);
  name[0] = static_cast<char>(std::tolower(name[0]));
  return "models/belt-" + name;
}

// Returns vertex indices. The comparison is exact, so a colour must equal the given constant in
// all four channels.
std::vector<size_t> Painted(const Mesh& m, const glm::vec4& color) {
  std::vector<size_t> out;
  for (size_t i = 0; i < m.colors.size(); ++i)
    if (m.colors[i] == color) out.push_back(i);
  return out;
}

TEST(BeltMesh, EachShapeIsItsOwnSmallModelOnItsCell) {
  engine::WorldConfig config = testing_support::QuietConfig();
  // Has to be set before the world is constructed from this config.
  config.types = game::GameTypeRegistry();
  engine::World world(config);
  // Holds the meshes checked so far; comparing each new one with all of them covers every pair.
  std::vector<const Mesh*> made;
  for (BeltShape shape : kShapes) {
    SCOPED_TRACE(PathOf(shape));
    Mesh* mesh = world.Assets().Load<Mesh>(PathOf(shape));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(world.Assets().Load<Mesh>(PathOf(shape)), mesh) << "made once per world";
    EXPECT_EQ(mesh->Validate(), "");
    EXPECT_EQ(mesh->colors.size(), mesh->vertices.size());
    EXPECT_GT(mesh->TriangleCount(), 0u);
    EXPECT_LT(mesh->VertexCount(), 200u);
    const engine::Bounds& b = mesh->GetBounds();
    EXPECT_GE(b.min.y, -1e-5f);
    EXPECT_LE(b.max.y, 0.1f);
    // These are the ground axes x and z: the model must fit a unit cell centred on the origin.
    for (int axis : {0, 2}) {
      EXPECT_GE(b.min[axis], -0.5f - 1e-5f);
      EXPECT_LE(b.max[axis], 0.5f + 1e-5f);
    }
    for (const Mesh* other : made) EXPECT_NE(other->vertices, mesh->vertices);
    made.push_back(mesh);
  }
  EXPECT_EQ(world.Assets().Load<Mesh>("models/belt-diagonal"), nullptr);
}

TEST(BeltMesh, ChevronsRollersAndTurnsShowTheTravel) {
  for (BeltShape shape : kShapes) {
    SCOPED_TRACE(PathOf(shape));
    Mesh m;
    game::MakeBeltMesh(m, shape);
    const std::vector<size_t> surface = Painted(m, game::kBeltSurfaceColor);
    const std::vector<size_t> marks = Painted(m, game::kBeltMarkColor);
    const std::vector<size_t> rollers = Painted(m, game::kBeltRollerColor);
    ASSERT_FALSE(surface.empty());
    ASSERT_FALSE(marks.empty());

    // The belt leaves across +Z, or the side it turns to; it enters across -Z in every shape.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (size_t i : surface) {
      lo = glm::min(lo, m.vertices[i]);
      hi = glm::max(hi, m.vertices[i]);
    }
    const bool right = shape == BeltShape::Right, left = shape == BeltShape::Left;
    // The start's surface begins at -0.43, short of the cell edge; the other shapes reach -0.5.
    EXPECT_NEAR(lo.z, shape == BeltShape::Start ? -0.43f : -0.5f, 1e-4f);
    EXPECT_EQ(hi.z > 0.42f, !right && !left);  // a turn's outer edge stops short of +Z
    EXPECT_EQ(hi.x > 0.45f, right);
    EXPECT_EQ(lo.x < -0.45f, left);

    // Stripes scroll with v: 0 where a piece comes in, 1 where it leaves.
    if (shape != BeltShape::Start && shape != BeltShape::End)
      for (size_t i : surface) {
        // Only faces pointing up are held to the rule for v.
        if (m.normals[i].y < 0.99f) continue;
        const glm::vec3 p = m.vertices[i];
        if (p.z < -0.499f) {
          EXPECT_NEAR(m.uvs[i].y, 0.0f, 1e-4f);
        }
        if (p.z > 0.499f || std::abs(p.x) > 0.499f) {
          EXPECT_NEAR(m.uvs[i].y, 1.0f, 1e-4f);
        }
      }

    if (!right && !left) {
      // Chevron tips lead: the further from the middle line, the further back.
      float meanAcross = 0, meanAlong = 0;
      for (size_t i : marks) {
        meanAcross += std::abs(m.vertices[i].x) / static_cast<float>(marks.size());
        meanAlong += m.vertices[i].z / static_cast<float>(marks.size());
      }
      // Comes out negative when vertices far from the middle line lie further back. With a tip at
      // |x| = 0, z = 0.1 and an end at |x| = 0.2, z = 0, the products are -0.1 x 0.05 and 0.1 x
      // -0.05, both negative.
      float covariance = 0;
      for (size_t i : marks) covariance += (std::abs(m.vertices[i].x) - meanAcross) * (m.vertices[i].z - meanAlong);
      EXPECT_LT(covariance, 0.0f);
    }

    // A roller on the entry edge of a chain's start, on the exit edge of its end.
    EXPECT_EQ(rollers.empty(), shape != BeltShape::Start && shape != BeltShape::End);
    for (size_t i : rollers) {
      EXPECT_EQ(m.vertices[i].z > 0, shape == BeltShape::End);
      EXPECT_GT(std::abs(m.vertices[i].z), 0.35f);
    }
  }
}

}  // namespace belt_mesh_test
