// The framework's collider and interface helpers.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/VL_UtilityAnimations.h"
#include "framework/utility/VL_Utility.h"
#include "support/TestWorld.h"

namespace utility_geometry_test {

using Vorlund::VL_Utility;

TEST(VL_UtilityGeometry, CombinesColliderBoundsAndScalesCapsules) {
  engine::World world(testing_support::QuietConfig());
  engine::Object* a = world.CreateObject("A");
  a->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
  engine::Object* b = world.CreateObject("B");
  b->GetTransform().SetPosition({5, 0, 0});
  b->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  // The null in the middle is skipped. The box covers -1 to 1 on each axis and the sphere 4.5 to
  // 5.5 on x, so the union runs from -1 to 5.5 on x while the box alone sets y and z.
  const engine::Bounds both =
      VL_Utility::CombineColliderBounds({a->GetComponent<engine::Collider>(), nullptr, b->GetComponent<engine::Collider>()});
  EXPECT_EQ(both.min, glm::vec3(-1, -1, -1));
  EXPECT_EQ(both.max, glm::vec3(5.5f, 1, 1));
  EXPECT_TRUE(VL_Utility::CombineColliderBounds({}).IsEmpty());

  engine::Object* c = world.CreateObject("Capsule");
  // The radius takes the larger of x and z, 0.5 x 2 = 1, and the height takes y, 2 x 3 = 6. Half
  // of 6 less the radius leaves 2, so the end points sit at 10 + 2 and 10 - 2.
  c->GetTransform().SetLocalScale({2, 3, 1});
  auto* capsule = c->AddComponent<engine::CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 2;
  glm::vec3 top, bottom;
  float radius = 0;
  VL_Utility::GetCapsuleCastData(*capsule, {0, 10, 0}, top, bottom, radius);
  EXPECT_FLOAT_EQ(radius, 1);  // the wider of x and z
  EXPECT_NEAR(top.y, 12, 1e-5);  // half of 2 x 3, less the radius
  EXPECT_NEAR(bottom.y, 8, 1e-5);

  // The lookup starts from another component and finds the animations on the same object; until
  // they are added it gives null.
  EXPECT_EQ(Vorlund::VL_UtilityAnimationsExtensions::VLAnimations(*capsule), nullptr);
  auto* anim = c->AddComponent<Vorlund::VL_UtilityAnimations>();
  EXPECT_EQ(Vorlund::VL_UtilityAnimationsExtensions::VLAnimations(*capsule), anim);
}

TEST(VL_UtilityGeometry, AScreenPointLandsInTheOverlayCanvasLocalUnits) {
  engine::World world(testing_support::QuietConfig());
  world.GetInput().SetScreenSize({200, 100});
  engine::Object* o = world.CreateObject("Canvas");
  auto* rect = o->AddComponent<engine::RectTransform>();
  auto* canvas = o->AddComponent<engine::Canvas>();
  world.RunFrames(1);
  const glm::vec2 centre = VL_Utility::WorldToCanvasPosition(*canvas, *rect, nullptr, {100, 50, 0});
  EXPECT_NEAR(glm::length(centre), 0, 1e-4) << "the screen's middle is the canvas's pivot";
  // This is the corner opposite the origin. Only the signs are checked, so the test does not fix
  // the size of a canvas unit.
  const glm::vec2 corner = VL_Utility::WorldToCanvasPosition(*canvas, *rect, nullptr, {200, 100, 0});
  EXPECT_GT(corner.x, 0);
  EXPECT_GT(corner.y, 0);
}

}  // namespace utility_geometry_test
