/*
 * Feeds pointer events into a world's input and checks which touch phases each frame reports, then
 * the camera's screen rays and the hit test for the user interface. Pointer calls show in the
 * touches and mouse buttons only after the next step, so the touch checks follow a Step.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

namespace input_test {

using engine::TouchPhase;

TEST(Input, PhasesOfATouchAcrossFrames) {
  engine::World world(testing_support::QuietConfig());
  auto& input = world.GetInput();
  input.PointerDown(0, {10, 10});
  world.Step(0.016f);
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.GetMouseButtonDown());
  world.Step(0.016f);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.PointerMove(0, {30, 10});
  world.Step(0.016f);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The distance since the last frame: 30 - 10 = 20 along x.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, 0));
  input.PointerUp(0, {40, 10});
  world.Step(0.016f);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetMouseButtonUp());
  // An ended touch stays readable for the one frame that reports its end and is gone in the next.
  world.Step(0.016f);
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, ATapBetweenTwoFramesStillBeginsAndEnds) {
  engine::World world(testing_support::QuietConfig());
  auto& input = world.GetInput();
  input.PointerDown(0, {5, 5});
  // Both events come before a single step. The end has to wait a frame, or game code would not see
  // the tap begin.
  input.PointerUp(0, {6, 5});
  world.Step(0.016f);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  world.Step(0.016f);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(Input, WithoutMultiTouchOnlyTheFirstFingerIsRead) {
  engine::World world(testing_support::QuietConfig());
  auto& input = world.GetInput();
  input.SetMultiTouchEnabled(false);
  input.PointerDown(1, {5, 5});
  input.PointerDown(2, {50, 50});
  world.Step(0.016f);
  // The first finger keeps its own id, 1, and the second is left out instead of taking its place.
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST(Input, CameraRayThroughTheScreenCentreFollowsTheView) {
  engine::World world(testing_support::QuietConfig());
  // Half of 540 by 960 gives the centre (270, 480) used for the first ray.
  world.GetInput().SetScreenSize({540, 960});
  auto* o = world.CreateObject("camera");
  o->SetTag("MainCamera");
  auto* camera = o->AddComponent<engine::Camera>();
  o->GetTransform().SetPosition({0, 10, 0});
  o->GetTransform().SetRotation(engine::EulerDegrees({90, 0, 0}));  // looking down
  EXPECT_EQ(engine::Camera::Main(world), camera);
  engine::Ray ray = camera->ScreenPointToRay({270, 480});
  EXPECT_NEAR(ray.direction.y, -1, 1e-4);
  // A point to the right of the centre on screen lies towards +X in the world.
  engine::Ray right = camera->ScreenPointToRay({400, 480});
  EXPECT_GT(right.direction.x, 0);
  // The way back: a point 10 units along the centre ray must land within half a pixel of where the
  // ray was cast.
  const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(10));
  EXPECT_NEAR(back.x, 270, 0.5);
  EXPECT_NEAR(back.y, 480, 0.5);
  // The strip above y = 900 plays the interface, so 950 hits and 100 misses.
  world.GetInput().SetUiHitTest([](glm::vec2 p) { return p.y > 900; });
  EXPECT_TRUE(world.GetInput().IsPointerOverUi({10, 950}));
  EXPECT_FALSE(world.GetInput().IsPointerOverUi({10, 100}));
}

}  // namespace input_test
