/*
 * Loads JSON content through real worlds and checks what comes out, then exercises two containers
 * on their own. The first two tests write files to a temporary directory, point the world's config
 * at it and read back the built objects and the asset errors. In the first, a tap must also travel
 * from input to a button, whose authored responses drive an animator and a particle system. The
 * container tests change a list while it is being walked.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/EnabledList.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ResponseList.h"
#include "engine/rig/TargetGroup.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

namespace engine_types_test {

using engine::Object;
using engine::World;

// Content can author every engine service; the wiring between them works once loaded.
TEST(EngineTypes, AuthoredServicesLoadAndWorkTogether) {
  testing_support::TempDir dir;
  dir.Write("anim/door.json", R"({"type": "AnimatorController",
    "parameters": [{"name": "Open"}],
    "states": [{"name": "Closed", "loop": true}, {"name": "Opened"}],
    "transitions": [{"from": "Closed", "to": "Opened", "conditions": [{"parameter": "Open"}]}]})");
  dir.Write("skeletons/key.json", R"({"type": "SkeletonData", "image": "ui/key.png",
    "animations": [{"name": "Idle", "duration": 1}]})");
  dir.Write("materials/spark.json", R"({"type": "Material", "shader": "Particles", "renderQueue": 3000})");
  dir.Write("scenes/main.json", R"({"type": "Scene", "objects": [
    {"name": "Door", "components": [
      {"type": "Animator", "controller": "anim/door"},
      {"type": "BoxCollider", "size": [1, 2, 0.2], "isTrigger": true},
      {"type": "ParticleSystem", "playOnAwake": false, "startSpeed": [1, 2], "startLifetime": 3,
       "bursts": [{"time": 0, "count": 4}], "shape": "Sphere", "material": "materials/spark"}]},
    {"name": "Crate", "position": [3, 5, 0], "components": [
      {"type": "Rigidbody", "mass": 2, "isKinematic": true},
      {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2}]},
    {"name": "Targets", "components": [
      {"type": "TargetGroup", "members": [{"target": "/Door", "radius": 1.5}, {"target": "/Crate", "weight": 2}]}]},
    {"name": "Rig", "components": [
      {"type": "VirtualCamera", "priority": 15, "lookAt": "/Targets", "followOffset": [0, 8, -6]},
      {"type": "CameraNoise", "amplitudeGain": 0}]},
    {"name": "Canvas", "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960]}],
     "children": [
      {"name": "Open", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [0, -100]},
        {"type": "Image", "sprite": "ui/button.png", "color": "#FFCC00"},
        {"type": "Button", "onClick": [
          {"target": "/Door:Animator", "call": "SetTrigger", "args": ["Open"]},
          {"target": "/Door:ParticleSystem", "call": "Play"}]}]},
      {"name": "Key", "components": [
        {"type": "RectTransform"},
        {"type": "SkeletonAnimation", "skeletonData": "skeletons/key", "startingAnimation": "Idle",
         "startingLoop": true}]}]}]})");
  auto config = testing_support::QuietConfig();
  config.contentDir = dir.Path();
  // The files are written and contentDir is set before the world is built from the config.
  World world(config);
  ASSERT_TRUE(world.LoadSceneNow("main"));
  // Comparing with an empty vector, not asking empty(), makes a failure print the messages
  // themselves.
  ASSERT_EQ(world.Assets().Errors(), std::vector<std::string>{});
  engine::Scene& scene = *world.ActiveScene();

  auto* animator = scene.Find("Door")->GetComponent<engine::Animator>();
  auto* sparks = scene.Find("Door")->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(sparks->startSpeed.min, 1.0f);
  EXPECT_EQ(sparks->startSpeed.max, 2.0f);
  EXPECT_EQ(scene.Find("Crate")->GetComponent<engine::CapsuleCollider>()->direction, 2);
  EXPECT_EQ(scene.Find("Targets")->GetComponent<engine::TargetGroup>()->members[1].weight, 2.0f);
  EXPECT_EQ(scene.Find("Canvas/Key")->GetComponent<engine::SkeletonAnimation>()->CurrentAnimation(0), "Idle");
  // CC is 204 and 204 / 255 = 0.8; a six-digit colour gets an alpha of 1.
  EXPECT_EQ(scene.Find("Canvas/Open")->GetComponent<engine::Image>()->color, glm::vec4(1, 0.8f, 0, 1));
  EXPECT_EQ(scene.Find("Rig")->GetComponent<engine::VirtualCamera>()->lookAt.Get(), scene.Find("Targets"));

  // Tapping the authored button opens the door and plays its effect.
  world.Step(1.0f / 60);
  // Pins the starting state, so that "Opened" further down can only come from the tap.
  EXPECT_TRUE(animator->IsInState("Closed"));
  // The centre of the 540 x 960 reference, (270, 480), moved by the button's anchored position (0,
  // -100): (270, 380) at one pixel per canvas unit.
  const glm::vec2 button(270, 480 - 100);
  world.GetInput().PointerDown(0, button);
  world.Step(1.0f / 60);
  world.GetInput().PointerUp(0, button);
  world.RunFrames(2);
  EXPECT_TRUE(animator->IsInState("Opened"));
  // With playOnAwake off, the burst of 4 at time 0 comes from the button's Play call. The lifetime
  // of 3 seconds outlasts the few frames run here.
  EXPECT_EQ(sparks->ParticleCount(), 4u);
}

TEST(EngineTypes, BadAuthoredValuesAreReported) {
  testing_support::TempDir dir;
  dir.Write("templates/bad.json", R"({"type": "Template", "root": {"name": "Fx", "components": [
    {"type": "ParticleSystem", "startSpeed": [3, 1], "shape": "Star"},
    {"type": "Renderer"},
    {"type": "Image", "fillAmount": 4}]}})");
  auto config = testing_support::QuietConfig();
  config.contentDir = dir.Path();
  World world(config);
  // Faults inside the template do not make the load itself fail; they are listed as errors, each
  // with the JSON path of the value.
  auto* t = world.Assets().Load<engine::Template>("templates/bad");
  ASSERT_TRUE(t);
  t->Root();  // built, and checked, when first asked for
  const auto& errors = world.Assets().Errors();
  // Matches a part of a message, so the checks need not repeat the file name in front of the path.
  auto has = [&](const std::string& text) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("/root/components/0/startSpeed: a range [min, max] needs min <= max"));
  EXPECT_TRUE(has("/root/components/0/shape: unknown value 'Star' (one of Sphere Hemisphere Cone Box)"));
  EXPECT_TRUE(has("/root/components/1")) << "the abstract renderer cannot be made";
  // The two rejected values and the unmakeable component do not stop the rest: the root still
  // exists and carries its Image.
  Object* root = t->Root();
  ASSERT_TRUE(root);
  auto* image = root->GetComponent<engine::Image>();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->fillAmount, 1.0f) << "loaded through its setter";
}

TEST(ResponseList, ListenersCanBeRemovedByTheirId) {
  engine::ResponseList<int> list;
  std::vector<std::string> heard;
  // Captured by reference, because the first listener needs an id that exists only once the second
  // has been added.
  int second = 0;
  // Appended, not "a" + std::to_string(v): GCC 12 warns falsely about that sum once inlined.
  list.AddListener([&](const int& v) {
    heard.push_back(std::string("a").append(std::to_string(v)));
    list.RemoveListener(second);  // removed during the invoke: not called any more
  });
  second = list.AddListener([&](const int& v) { heard.push_back(std::string("b").append(std::to_string(v))); });
  // Here "a" runs first and removes "b" before its turn. The next invoke makes "a" remove the same
  // id again, which must do no harm.
  list.Invoke(1);
  list.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(list.Count(), 1u);
}

TEST(EnabledList, MembersLeavingOrJoiningDuringAWalk) {
  int a = 1, b = 2, c = 3, d = 4;
  engine::EnabledList<int> list;
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  list.Add(&a);  // already in
  std::vector<int> seen;
  // The walk sees 1, drops b before reaching it, sees 3 and appends d. The new member waits for a
  // later walk, so 4 is not seen although the snapshot already holds &d.
  list.ForEach([&](int& v) {
    seen.push_back(v);
    if (v == 1) list.Remove(&b);
    if (v == 3) list.Add(&d);
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  EXPECT_EQ(list.Snapshot(), (std::vector<int*>{&a, &c, &d}));
  EXPECT_EQ(list.Size(), 3u);
}

}  // namespace engine_types_test
