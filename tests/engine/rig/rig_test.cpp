/*
 * Steps a small world frame by frame and checks what the rendering camera shows when virtual
 * cameras, target groups and noise feed it. The fixture puts a Camera and a CameraBrain on one
 * object; a test adds virtual cameras, runs some frames, then reads the picture back through
 * Shown() or the camera itself. A changed setting reaches the screen when a frame runs, so Run
 * comes between a change and the check of the picture. Objects come from the world and are held
 * here as plain pointers that the tests do not delete.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraNoise.h"
#include "engine/rig/CameraRigSystem.h"
#include "engine/rig/TargetGroup.h"
#include "engine/rig/VirtualCamera.h"
#include "support/TestWorld.h"

namespace rig_test {

using engine::CameraBrain;
using engine::Object;
using engine::TargetGroup;
using engine::VirtualCamera;
using engine::World;

// A sixteenth is exact in binary, so eight steps add up to exactly 0.5 and the step brings no
// rounding into blend fractions.
constexpr float kStep = 1.0f / 16;

class RigTest : public ::testing::Test {
 protected:
  World world{testing_support::QuietConfig()};
  engine::Camera* camera = nullptr;
  CameraBrain* brain = nullptr;

  void SetUp() override {
    Object* o = world.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    camera = o->AddComponent<engine::Camera>();
    brain = o->AddComponent<CameraBrain>();
    // With a linear blend of one second, n frames of kStep are n/16 of the way, which the expected
    // positions rely on.
    brain->blendTime = 1;
    brain->blendStyle = engine::CameraBlendStyle::Linear;
  }
  VirtualCamera* Vcam(const std::string& name, glm::vec3 at, int priority) {
    Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(at);
    auto* v = o->AddComponent<VirtualCamera>();
    v->priority = priority;
    return v;
  }
  glm::vec3 Shown() const { return camera->GetTransform().Position(); }
  // Rounds to whole frames: 0.5 s gives 8.5, cut to 8, and kStep gives 1. Without the added half,
  // a quotient just under a whole number would lose a frame.
  void Run(float seconds) { world.RunFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
};

TEST_F(RigTest, TheBrainShowsTheHighestPriorityAndBlendsWhenItChanges) {
  VirtualCamera* board = Vcam("Board", {0, 10, -10}, 10);
  VirtualCamera* follow = Vcam("Follow", {4, 2, 0}, 5);
  follow->fieldOfView = 40;
  Run(kStep);
  EXPECT_EQ(brain->ActiveVirtualCamera(), board);
  EXPECT_FALSE(brain->IsBlending()) << "the first camera cuts in";
  EXPECT_EQ(Shown(), glm::vec3(0, 10, -10));

  follow->SetPriority(15);
  Run(0.5f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
  EXPECT_TRUE(follow->IsLive());
  EXPECT_TRUE(brain->IsBlending());
  // Eight of sixteen frames is half way, so x is 2 between 0 and 4. The field of view is 50
  // because Board's default of 60 is blending to Follow's 40. The frame that notices the new
  // priority already counts towards the blend.
  EXPECT_NEAR(Shown().x, 2.0f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-3f);
  Run(0.5f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(Shown(), glm::vec3(4, 2, 0));

  // Leaving mid-blend starts from what was on screen.
  follow->SetPriority(5);
  Run(0.25f);
  // A quarter of the way back from (4, 2, 0) to (0, 10, -10), about (3, 4, -2.5).
  const glm::vec3 midway = Shown();
  follow->SetPriority(15);
  Run(kStep);
  // Follow is about 3.4 units from midway, so one frame moves the view about 0.2. Starting again
  // from Board's own position would put it some 10 units off.
  EXPECT_NEAR(glm::distance(Shown(), midway), 0.0f, 0.5f);
  brain->blendStyle = engine::CameraBlendStyle::Cut;
  world.Destroy(&follow->GetObject());
  Run(kStep);
  EXPECT_EQ(brain->ActiveVirtualCamera(), board);
  EXPECT_EQ(Shown(), glm::vec3(0, 10, -10)) << "a cut has no blend";
}

TEST_F(RigTest, EqualPrioritiesGoToTheLatestEnabled) {
  VirtualCamera* a = Vcam("A", {1, 0, 0}, 10);
  VirtualCamera* b = Vcam("B", {2, 0, 0}, 10);
  Run(kStep);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  // Enabling again makes A the latest, although B was created after it.
  a->SetEnabled(false);
  a->SetEnabled(true);
  Run(kStep);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
}

TEST_F(RigTest, FollowOffsetAndLookAt) {
  Object* bullet = world.CreateObject("Bullet");
  bullet->GetTransform().SetPosition({3, 0, 3});
  VirtualCamera* cam = Vcam("Follow", {0, 0, 0}, 10);
  cam->SetFollow(bullet);
  cam->followOffset = {0, 4, -4};
  cam->SetLookAt(bullet);
  Run(kStep);
  // The bullet at (3, 0, 3) plus the offset (0, 4, -4). From there the bullet lies along (0, -4,
  // 4), the direction checked next.
  EXPECT_EQ(Shown(), glm::vec3(3, 4, -1));
  const glm::vec3 toTarget = glm::normalize(glm::vec3(0, -4, 4));
  EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), toTarget), 1.0f, 1e-5f);
  EXPECT_EQ(cam->GetTransform().Position(), glm::vec3(3, 4, -1)) << "the virtual camera's object moves too";

  // The goal for z is now 8 - 4 = 4, and the camera starts from -1.
  bullet->GetTransform().SetPosition({3, 0, 8});
  cam->damping = 1;
  Run(kStep);
  EXPECT_GT(Shown().z, -1.0f);
  EXPECT_LT(Shown().z, 4.0f) << "damping takes it there over time";
  Run(2);
  EXPECT_NEAR(Shown().z, 4.0f, 1e-2f);
}

TEST_F(RigTest, TargetGroupBoundsAndCentre) {
  Object* groupObject = world.CreateObject("Targets");
  groupObject->GetTransform().SetPosition({7, 7, 7});
  auto* group = groupObject->AddComponent<TargetGroup>();
  EXPECT_TRUE(group->IsEmpty());
  EXPECT_EQ(group->BoundingBox().Center(), glm::vec3(7, 7, 7)) << "an empty group sits where it is";

  auto corner = [&](const std::string& name, glm::vec3 at) {
    Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(at);
    return o;
  };
  Object* sw = corner("sw", {0, 0, 0});
  Object* ne = corner("ne", {4, 0, 2});
  Object* ignored = corner("off", {100, 0, 0});
  Object* gone = corner("gone", {-50, 0, 0});
  // The arguments after the object are weight and radius. The far members at x = 100 and x = -50
  // would stretch the box visibly if a zero weight or a destroyed object still counted.
  group->AddMember(sw, 1, 1.5f);
  group->AddMember(ne, 3, 1.5f);
  group->AddMember(ignored, 0, 1);
  group->AddMember(gone, 1, 1);
  group->AddMember(ne, 1, 1.5f);  // again: updated, not added
  EXPECT_EQ(group->members.size(), 4u);
  world.Destroy(gone);
  Run(kStep);

  const engine::Bounds box = group->BoundingBox();
  // Each corner grows by its radius of 1.5: x runs from 0 - 1.5 to 4 + 1.5, and z from 0 - 1.5 to
  // 2 + 1.5.
  EXPECT_EQ(box.min, glm::vec3(-1.5f, -1.5f, -1.5f));
  EXPECT_EQ(box.max, glm::vec3(5.5f, 1.5f, 3.5f));
  EXPECT_EQ(group->Center(), glm::vec3(2, 0, 1));
  EXPECT_EQ(groupObject->GetTransform().Position(), glm::vec3(2, 0, 1)) << "the rig moves the group to its centre";
  group->positionMode = engine::GroupPositionMode::GroupAverage;
  group->AddMember(ne, 3, 1.5f);
  // The weighted mean: x = (0 * 1 + 4 * 3) / 4 = 3 and z = (2 * 3) / 4 = 1.5. No frame runs in
  // between, so Center() answers from the present members.
  EXPECT_EQ(group->Center(), glm::vec3(3, 0, 1.5f));
  group->RemoveMember(ne);
  EXPECT_EQ(group->FindMember(ne), -1);
}

TEST_F(RigTest, AGroupIsFramedWholeInTheView) {
  // A portrait screen makes the width the tight side: with the radii the group is 11 units wide
  // and 11 deep, and the tilted view shortens the depth.
  world.GetInput().SetScreenSize({540, 960});
  Object* groupObject = world.CreateObject("Targets");
  auto* group = groupObject->AddComponent<TargetGroup>();
  std::vector<glm::vec3> points = {{-3, 0, -2}, {5, 0, -2}, {-3, 0, 6}, {5, 0, 6}};
  for (size_t i = 0; i < points.size(); ++i) {
    Object* o = world.CreateObject("c" + std::to_string(i));
    o->GetTransform().SetPosition(points[i]);
    group->AddMember(o, 1, 1.5f);
  }
  VirtualCamera* cam = Vcam("Board", {0, 0, 0}, 10);
  cam->GetTransform().SetEulerAngles({60, 0, 0});
  cam->SetLookAt(groupObject);
  cam->framingPadding = 0.1f;
  Run(kStep);
  float widest = 0;
  for (glm::vec3 p : points)
    for (glm::vec3 d : {glm::vec3(1.5f, 0, 0), glm::vec3(-1.5f, 0, 0), glm::vec3(0, 0, 1.5f), glm::vec3(0, 0, -1.5f)}) {
      const glm::vec3 s = camera->WorldToScreenPoint(p + d);
      // A positive z means the point is in front of the camera; one behind it could still project
      // to x and y inside the screen.
      EXPECT_GT(s.z, 0);
      EXPECT_GE(s.x, 0);
      EXPECT_LE(s.x, 540);
      EXPECT_GE(s.y, 0);
      EXPECT_LE(s.y, 960);
      // Distance from the middle column as a share of the half width of 270, so 1 is the screen's
      // edge.
      widest = std::max(widest, std::fabs(s.x - 270) / 270);
    }
  EXPECT_GT(widest, 0.75f) << "framed closely, not from afar";
  EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), cam->GetTransform().Forward()), 1.0f, 1e-5f);
}

TEST_F(RigTest, NoiseShakesAroundTheStateAndStopsAtZeroGain) {
  VirtualCamera* cam = Vcam("Board", {0, 5, 0}, 10);
  auto* noise = cam->GetObject().AddComponent<engine::CameraNoise>();
  noise->positionAmplitude = glm::vec3(0.5f);
  float farthest = 0;
  for (int i = 0; i < 40; ++i) {
    Run(kStep);
    farthest = std::max(farthest, glm::distance(Shown(), glm::vec3(0, 5, 0)));
  }
  EXPECT_GT(farthest, 0.1f);
  // The amplitude holds for each axis, so the farthest point is a corner of the cube, 0.5 *
  // sqrt(3), about 0.87 away.
  EXPECT_LE(farthest, 0.5f * std::sqrt(3.0f));
  EXPECT_EQ(cam->GetTransform().Position(), glm::vec3(0, 5, 0)) << "the virtual camera itself holds still";
  noise->SetAmplitudeGain(0);
  Run(kStep);
  EXPECT_EQ(Shown(), glm::vec3(0, 5, 0));
}

}  // namespace rig_test
