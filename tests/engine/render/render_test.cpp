/*
 * Checks the data side of rendering: meshes, materials, and the lists a RenderView gathers for a
 * camera. Content tests write files first, open a world on them, and read back assets or the
 * errors they left. View tests place objects in front of a fixed camera, call Build and inspect
 * the resulting items, lines, particles, blobs and lighting; a view reflects the world as it was
 * at its last Build, so it is built again after each change. Nothing here needs a graphics device,
 * as the assertions stop at those lists.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "support/TestWorld.h"

namespace render_test {

using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Object;
using engine::PrimitiveType;
using engine::World;

TEST(Mesh, PrimitivesAreClosedOutwardFacingAndSized) {
  struct Case {
    PrimitiveType type;
    glm::vec3 size;
    glm::vec3 extent;  // expected bounds half size
  };
  // Extents are half the asked size, and flat shapes ignore one axis: a Plane or Disc of {4, 9, 2}
  // has no height, so the 9 vanishes and {2, 0, 1} is left. A Quad drops z in the same way.
  const Case cases[] = {
      {PrimitiveType::Cube, {1, 2, 3}, {0.5f, 1, 1.5f}},     {PrimitiveType::Plane, {4, 9, 2}, {2, 0, 1}},
      {PrimitiveType::Quad, {2, 1, 7}, {1, 0.5f, 0}},        {PrimitiveType::Cylinder, {1, 2, 1}, {0.5f, 1, 0.5f}},
      {PrimitiveType::Sphere, {2, 2, 2}, {1, 1, 1}},         {PrimitiveType::Cone, {1, 1, 1}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Disc, {4, 9, 2}, {2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumNames<PrimitiveType>::Name(c.type));
    Mesh m;
    m.MakePrimitive(c.type, c.size, 16);
    // An empty string from Validate means that no fault was found.
    EXPECT_EQ(m.Validate(), "");
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uvs.size(), m.vertices.size());
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(m.GetBounds().Extents()[static_cast<int>(i)], c.extent[static_cast<int>(i)], 1e-4f);
    const glm::vec3 centre = m.GetBounds().Center();
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
      const glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                      d = m.vertices[m.triangles[t + 2]];
      // The winding order gives this normal: corners taken as a, b, d point it to the visible
      // side.
      const glm::vec3 face = glm::cross(b - a, d - a);
      // The cross product's length is twice the triangle's area. A collapsed triangle, such as one
      // at a pole, has no direction to test.
      if (glm::length(face) < 1e-7f) continue;
      // Flat shapes face their normal; solid ones face away from their centre.
      const glm::vec3 outward = (c.type == PrimitiveType::Plane || c.type == PrimitiveType::Quad || c.type == PrimitiveType::Disc)
                                    ? m.normals[m.triangles[t]]
                                    : (a + b + d) / 3.0f - centre;
      // Only the sign matters, so neither vector is normalised. For the solid shapes, which are
      // convex, an outward face always points away from the centre.
      ASSERT_GT(glm::dot(face, outward), 0) << "triangle " << t / 3 << " faces inwards";
    }
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  }
  // The quad faces a camera behind it (cameras look along +Z).
  Mesh quad;
  quad.MakePrimitive(PrimitiveType::Quad);
  EXPECT_EQ(quad.normals[0], glm::vec3(0, 0, -1));
}

// Gives a test a content directory and a world reading from it. The order is fixed: write the
// files with dir, call Open, then use world, which is null until then. As dir is declared first,
// it is destroyed after the world.
class ContentFixture : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::unique_ptr<World> world;
  // Building the world here and not in SetUp leaves the test body free to write its files first.
  void Open() {
    auto config = testing_support::QuietConfig();
    config.contentDir = dir.Path();
    world = std::make_unique<World>(config);
  }
  // Looks for the text anywhere in the messages so far. It dereferences world, so Open must have
  // been called.
  bool HasError(const std::string& text) const {
    for (auto& e : world->Assets().Errors())
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ContentFixture, MeshesAreAuthoredAsArraysOrPrimitivesAndCheckedOnLoad) {
  // The colours mix hex strings with a number array on purpose, as both spellings are accepted in
  // one list.
  dir.Write("meshes/tri.json", R"({"type": "Mesh", "vertices": [[0,0,0], [0,0,1], [1,0,0]], "triangles": [0, 1, 2],
      "colors": ["#FF0000", [0, 1, 0, 1], "#0000FF"]})");
  dir.Write("meshes/belt.json", R"({"type": "Mesh", "primitive": "Cylinder", "size": [1, 0.2, 1], "segments": 8})");
  dir.Write("meshes/bad.json", R"({"type": "Mesh", "vertices": [[0,0,0], [0,0,1]], "triangles": [0, 1, 5]})");
  dir.Write("meshes/both.json", R"({"type": "Mesh", "primitive": "Cube", "vertices": [[0,0,0]]})");
  dir.Write("meshes/short.json",
            R"({"type": "Mesh", "vertices": [[0,0,0], [0,0,1], [1,0,0]], "normals": [[0,1,0]], "triangles": [0, 1, 2]})");
  dir.Write("meshes/pale.json",
            R"({"type": "Mesh", "vertices": [[0,0,0], [0,0,1], [1,0,0]], "colors": ["#FFFFFF"], "triangles": [0, 1, 2]})");
  Open();
  Mesh* tri = world->Assets().Load<Mesh>("meshes/tri");
  ASSERT_TRUE(tri);
  ASSERT_EQ(tri->normals.size(), 3u);
  // The edges are +Z and +X, and cross((0,0,1), (1,0,0)) = (0,1,0), so this winding faces up.
  EXPECT_NEAR(tri->normals[0].y, 1.0f, 1e-5f) << "normals are worked out when left out";
  ASSERT_EQ(tri->colors.size(), 3u);
  EXPECT_EQ(tri->colors[0], glm::vec4(1, 0, 0, 1));
  Mesh* belt = world->Assets().Load<Mesh>("meshes/belt");
  ASSERT_TRUE(belt);
  EXPECT_NEAR(belt->GetBounds().Size().y, 0.2f, 1e-5f);
  // Asked before the broken meshes are loaded, since their messages go into the same list.
  EXPECT_TRUE(world->Assets().Errors().empty());

  // A broken mesh still loads as an object, so holders get a usable pointer, but its triangles are
  // gone. Drawing it can then never follow a bad index or read a normal or colour that is not
  // there.
  for (const char* path : {"meshes/bad", "meshes/both", "meshes/short", "meshes/pale"}) {
    Mesh* broken = world->Assets().Load<Mesh>(path);
    ASSERT_TRUE(broken) << path;
    EXPECT_TRUE(broken->triangles.empty()) << path << " is drawn as nothing";
  }
  // The messages carry the numbers found in the file: index 5 with only vertices 0 and 1 present,
  // or 1 normal where 3 vertices need 3.
  EXPECT_TRUE(HasError("content/meshes/bad.json: /: the mesh has a triangle index 5 past its 2 vertices"));
  EXPECT_TRUE(HasError("content/meshes/both.json: /: a mesh is either a primitive or vertex arrays"));
  EXPECT_TRUE(HasError("content/meshes/short.json: /: the mesh has 1 normals for 3 vertices"));
  EXPECT_TRUE(HasError("content/meshes/pale.json: /: the mesh has 1 colors for 3 vertices"));
}

TEST_F(ContentFixture, RenderersAuthoredInTemplatesShareTheirMaterialsUntilTheyTakeACopy) {
  dir.Write("materials/red.json", R"({"type": "Material", "color": "#FF0000", "floats": {"_Dither": 10}})");
  dir.Write("meshes/cube.json", R"({"type": "Mesh", "primitive": "Cube"})");
  dir.Write("templates/cell.json", R"({"type": "Template", "root": {"name": "Cell", "children": [
      {"name": "Model", "components": [
        {"type": "MeshFilter", "mesh": "meshes/cube"},
        {"type": "MeshRenderer", "materials": ["materials/red"]}]}]}})");
  Open();
  auto* cell = world->Assets().Load<engine::Template>("templates/cell");
  // A failed load prints the first content error, if there is one, instead of a bare null.
  ASSERT_TRUE(cell) << (world->Assets().Errors().empty() ? "" : world->Assets().Errors()[0]);
  Object* a = world->Instantiate(*cell);
  Object* b = world->Instantiate(*cell);
  auto* ra = a->GetComponentInChildren<MeshRenderer>();
  auto* rb = b->GetComponentInChildren<MeshRenderer>();
  ASSERT_TRUE(ra && rb);
  Material* shared = world->Assets().Load<Material>("materials/red");
  // Same pointer, not equal values: an edit to this material would show on both cells.
  EXPECT_EQ(ra->SharedMaterial(), shared);
  EXPECT_EQ(ra->DrawnMesh(), world->Assets().Load<Mesh>("meshes/cube"));

  // The first GetMaterial gives this renderer a copy of its own and puts it in the slot, so
  // SharedMaterial returns the copy from then on. Code that only reads should ask for
  // SharedMaterial, which makes no copy.
  Material* own = ra->GetMaterial();
  own->SetFloat("_Dither", 2);
  own->SetColor("_Color", glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(ra->SharedMaterial(), own);
  EXPECT_EQ(own->Original(), shared);
  // The edits to the copy, 10 to 2 and red to green, must not reach the asset behind it.
  EXPECT_EQ(shared->GetFloat("_Dither"), 10.0f);
  EXPECT_EQ(shared->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(rb->SharedMaterial(), shared) << "the other cell keeps the shared look";
  EXPECT_EQ(ra->GetMaterial(), own) << "one copy per slot";

  // A clone of a renderer with its own copy starts from the shared material again.
  Object* c = world->Instantiate(*a);
  // Were the copy itself handed on, a and c would share one private material and edits through
  // either would show on both.
  EXPECT_EQ(c->GetComponentInChildren<MeshRenderer>()->SharedMaterial(), shared);
  // Changing the shared material drops the copy from drawing but keeps it alive for holders.
  ra->SetSharedMaterial(shared);
  EXPECT_EQ(ra->SharedMaterial(), shared);
  EXPECT_EQ(own->GetFloat("_Dither"), 2.0f);
  // Reading a name that was never set gives zero, not an error.
  EXPECT_EQ(shared->GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(shared->GetColor("_Missing"), glm::vec4(0));
}

// Holds a world with a camera at z = -10 looking along +Z and the built-in cube that the boxes
// share. Tests add boxes, then build a view. An object at z = 0 is therefore 10 units ahead, and
// one below z = -10 is behind the camera.
class RenderViewTest : public ::testing::Test {
 protected:
  World world{testing_support::QuietConfig()};
  engine::Camera* camera = nullptr;
  Mesh* cube = nullptr;

  void SetUp() override {
    Object* eye = world.CreateObject("Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    camera = eye->AddComponent<engine::Camera>();
    cube = Mesh::Builtin(world, PrimitiveType::Cube);
  }
  // The queue is the only property these tests vary; the path doubles as the material's name in
  // the expected order.
  Material* MakeMaterial(const std::string& path, int queue) {
    Material* m = world.Assets().Create<Material>(path);
    m->renderQueue = queue;
    return m;
  }
  // Makes an object that is ready to draw: a mesh from the filter and one material slot on the
  // renderer. It returns the renderer, through which a test can disable it, add a slot or reach
  // the object.
  MeshRenderer* Box(const std::string& name, glm::vec3 at, Material* m, Object* parent = nullptr) {
    Object* o = world.CreateObject(name, parent);
    o->GetTransform().SetPosition(at);
    o->AddComponent<engine::MeshFilter>()->mesh = cube;
    auto* r = o->AddComponent<MeshRenderer>();
    r->materials = {m};
    return r;
  }
};

TEST_F(RenderViewTest, DrawItemsComeInQueueOrderTransparentBackToFront) {
  Material* opaque = MakeMaterial("m/opaque", 2000);
  Material* glass = MakeMaterial("m/glass", 3000);
  Material* sky = MakeMaterial("m/sky", 1000);
  Box("NearGlass", {0, 0, 0}, glass);
  Box("FarGlass", {0, 0, 5}, glass);
  Box("Wall", {1, 0, 5}, opaque);
  Box("Sky", {0, 2, 20}, sky);
  MeshRenderer* twice = Box("TwoSlots", {-1, 0, 2}, opaque);
  // A second slot makes a second draw item for the same renderer, sorted by its own material's
  // queue and so apart from the first.
  twice->materials.push_back(glass);

  engine::RenderView view;
  view.Build(world, *camera);
  std::vector<std::string> order;
  for (const auto& item : view.Items())
    order.push_back(item.renderer->GetObject().Name() + "/" + item.material->Path());
  // The queues go 1000, 2000, 3000. Within the glass, the depths from the camera are 15, 12 and 10
  // for FarGlass, TwoSlots and NearGlass, so the farthest is blended first.
  EXPECT_EQ(order, (std::vector<std::string>{"Sky/m/sky", "Wall/m/opaque", "TwoSlots/m/opaque", "FarGlass/m/glass",
                                             "TwoSlots/m/glass", "NearGlass/m/glass"}));
  const auto& first = view.Items()[1];
  EXPECT_EQ(first.mesh, cube);
  // Column 3 of the world matrix is the translation, here the position of Wall.
  EXPECT_EQ(glm::vec3(first.world[3]), glm::vec3(1, 0, 5));
  EXPECT_EQ(view.View(), camera->ViewMatrix());
}

TEST_F(RenderViewTest, HiddenCulledAndFilteredRenderersAreLeftOut) {
  Material* m = MakeMaterial("m/plain", 2000);
  Box("Shown", {0, 0, 0}, m);
  // The camera stands at z = -10, so z = -20 lies behind it and falls to culling, not to a flag.
  Box("Behind", {0, 0, -20}, m);
  Box("Disabled", {0, 1, 0}, m)->SetEnabled(false);
  Object* hidden = world.CreateObject("HiddenParent");
  Box("UnderHidden", {0, -1, 0}, m, hidden);
  // The child stays active itself; it is left out because its parent is not.
  hidden->SetActive(false);
  Box("OtherLayer", {1, 1, 0}, m)->GetObject().SetLayer(5);
  // It has a material but no MeshFilter, so there is no mesh to draw.
  Object* noMesh = world.CreateObject("NoMesh");
  noMesh->AddComponent<MeshRenderer>()->materials = {m};
  // Clears bit 5 and leaves the others set, which hides exactly layer 5.
  camera->cullingMask = ~(1 << 5);

  engine::RenderView view;
  view.Build(world, *camera);
  ASSERT_EQ(view.Items().size(), 1u);
  EXPECT_EQ(view.Items()[0].renderer->GetObject().Name(), "Shown");

  // -1 has every bit set, so OtherLayer joins Shown; the other boxes were left out for reasons the
  // mask does not touch.
  camera->cullingMask = -1;
  view.Build(world, *camera);
  EXPECT_EQ(view.Items().size(), 2u);
}

TEST_F(RenderViewTest, LinesAndParticlesAreListedInWorldSpace) {
  Object* holder = world.CreateObject("Trajectory");
  holder->GetTransform().SetPosition({0, 1, 0});
  auto* line = holder->AddComponent<engine::LineRenderer>();
  line->useWorldSpace = false;
  line->SetPositions({{0, 0, 0}, {0, 2, 3}});
  line->SetWidth(0.2f, 0.0f);
  // The capture must exist before the bad call below, whose only trace is a log message. The line
  // keeps its two points.
  engine::LogCapture log(world.GetLog());
  line->SetPosition(7, glm::vec3(1));
  EXPECT_TRUE(log.Contains("position index 7 is out of range"));

  Object* fx = world.CreateObject("Sparks");
  fx->GetTransform().SetPosition({2, 0, 0});
  auto* sparks = fx->AddComponent<engine::ParticleSystem>();
  sparks->Emit(3);

  engine::RenderView view;
  view.Build(world, *camera);
  ASSERT_EQ(view.Lines().size(), 1u);
  // Local points are moved by the holder's position (0, 1, 0), so {0, 2, 3} is listed as {0, 3,
  // 3}.
  EXPECT_EQ(view.Lines()[0].points, (std::vector<glm::vec3>{{0, 1, 0}, {0, 3, 3}}));
  // The width runs from 0.2 to 0, which is 0.1 halfway.
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.1f);
  ASSERT_EQ(view.Particles().size(), 3u);
  // The tolerance leaves room for the emitter's shape; the check is that positions include the
  // emitter's x of 2.
  EXPECT_NEAR(view.Particles()[0].position.x, 2.0f, 1.0f) << "placed around the emitter";
}

TEST(RenderGlobals, GlobalShaderValuesArePerWorld) {
  World a(testing_support::QuietConfig()), b(testing_support::QuietConfig());
  // Two worlds live side by side here, which would expose a value kept in a static. The unset one
  // reads as 0.
  a.Get<engine::RenderGlobals>().SetGlobalFloat("_ConveyorTime", 0.25f);
  EXPECT_EQ(a.Get<engine::RenderGlobals>().GetGlobalFloat("_ConveyorTime"), 0.25f);
  EXPECT_EQ(b.Get<engine::RenderGlobals>().GetGlobalFloat("_ConveyorTime"), 0.0f);
}

TEST_F(RenderViewTest, BlobShadowsAndTheLastEnabledLightingAreListed) {
  Object* piece = world.CreateObject("Piece");
  piece->GetTransform().SetPosition({1, 0.5f, 2});
  auto* blob = piece->AddComponent<engine::BlobShadow>();
  blob->radius = 0.7f;
  // A blob on an inactive object must not be listed, so one entry is expected and not two.
  world.CreateObject("Hidden")->AddComponent<engine::BlobShadow>()->GetObject().SetActive(false);
  engine::RenderView view;
  view.Build(world, *camera);
  ASSERT_EQ(view.Blobs().size(), 1u);
  EXPECT_EQ(view.Blobs()[0].position, glm::vec3(1, 0.5f, 2));
  EXPECT_FLOAT_EQ(view.Blobs()[0].radius, 0.7f);
  EXPECT_EQ(view.Lighting(), nullptr) << "the front end's defaults";

  auto* first = world.CreateObject("Day")->AddComponent<engine::SceneLighting>();
  auto* second = world.CreateObject("Dusk")->AddComponent<engine::SceneLighting>();
  view.Build(world, *camera);
  // With two enabled, the one enabled last wins. Switching it off hands the scene back to the
  // earlier one at the next Build, with no need to touch that one.
  EXPECT_EQ(view.Lighting(), second);
  second->GetObject().SetActive(false);
  view.Build(world, *camera);
  EXPECT_EQ(view.Lighting(), first);
}

TEST(SceneLighting, UpwardLightIsAmbientPlusTheLightsShareOnAnUpFace) {
  World world(testing_support::QuietConfig());
  auto* l = world.CreateObject("Light")->AddComponent<engine::SceneLighting>();
  // The length of 2 must not matter: used as it stands, it would double the light's share below.
  l->lightDirection = {0, -2, 0};  // straight down, not normalised
  l->lightColor = {1, 0.5f, 0, 1};
  l->lightIntensity = 0.5f;
  l->skyColor = {0.2f, 0.2f, 0.2f, 1};
  l->ambientIntensity = 2;
  EXPECT_EQ(l->Direction(), glm::vec3(0, -1, 0));
  const glm::vec3 up = l->UpwardLight();
  // Ambient is 0.2 * 2 = 0.4 per channel. The light adds colour * 0.5 on a face it meets head on:
  // red 0.4 + 0.5 = 0.9, green 0.4 + 0.25 = 0.65, blue 0.4 + 0.
  EXPECT_NEAR(up.r, 0.9f, 1e-5f);
  EXPECT_NEAR(up.g, 0.65f, 1e-5f);
  EXPECT_NEAR(up.b, 0.4f, 1e-5f);
  l->lightDirection = {0, 0, 0};
  // Normalising a zero vector would divide by zero, so a fixed direction stands in.
  EXPECT_EQ(l->Direction(), glm::vec3(0, -1, 0)) << "a zero direction falls straight down";
  l->lightDirection = {1, 0, 0};
  EXPECT_NEAR(l->UpwardLight().r, 0.4f, 1e-5f) << "a grazing light adds nothing to an up face";
}

TEST(Mesh, VersionRisesWithEveryEditSoCopiesNotice) {
  Mesh m;
  uint64_t last = m.Version();
  // Each call also moves last forward, so it reports a rise since the previous call. That is why
  // the final check, with no edit before it, expects false.
  auto rose = [&] {
    const bool r = m.Version() > last;
    last = m.Version();
    return r;
  };
  m.MakePrimitive(PrimitiveType::Cube);
  EXPECT_TRUE(rose()) << "made";
  m.RecalculateNormals();
  EXPECT_TRUE(rose()) << "normals";
  engine::MeshBuilder(m).Vertex({0, 0, 0}, {0, 1, 0}, {0, 0});
  EXPECT_TRUE(rose()) << "built on";
  // Writing straight into the vertices bypasses the mesh's methods, so the caller has to announce
  // it with MarkChanged. Without that call, whoever compares versions would keep an outdated copy.
  m.vertices[0].x += 1;
  m.MarkChanged();
  EXPECT_TRUE(rose()) << "edited in place";
  m.Clear();
  EXPECT_TRUE(rose()) << "cleared";
  EXPECT_FALSE(rose()) << "nothing changed";
}

}  // namespace render_test
