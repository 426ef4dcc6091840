// The utility animations: pops, punches, fades and custom animations on real time.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/VL_UtilityAnimations.h"
#include "support/TestWorld.h"

namespace utility_animations_test {

using Vorlund::VL_UtilityAnimations;

// Each test gets one panel with an image, a button and the animations under test. Members
// initialise in the order written, so the world must stay first and the object must come before
// its components.
struct Fixture {
  engine::World world{testing_support::QuietConfig()};
  engine::Object* object = world.CreateObject("Panel");
  engine::Image* image = object->AddComponent<engine::Image>();
  engine::Button* button = object->AddComponent<engine::Button>();
  VL_UtilityAnimations* anim = object->AddComponent<VL_UtilityAnimations>();
  // Turns seconds into whole frames at 60 per second. The added half rounds to the nearest frame,
  // so 0.35 s gives 21 frames even if the float product lands just below 21.
  void Run(float seconds) { world.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST(UtilityAnimations, PopInOfAnInactiveObjectActivatesItAndCallsBackOnceWhenInteractable) {
  Fixture f;
  f.world.RunFrames(1);
  f.object->SetActive(false);
  f.button->SetInteractable(false);
  int calls = 0;
  f.anim->PopIn([&] { ++calls; });
  EXPECT_TRUE(f.object->ActiveSelf());
  // The scale is zero before a frame has run, so the panel cannot show at full size first.
  EXPECT_FLOAT_EQ(f.object->GetTransform().LocalScale().x, 0);
  f.Run(0.2f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(f.button->interactable);
  // 24 frames have now run since the call. The pop in was still going after 12 and is over here,
  // which puts its length between 0.2 and 0.4 s.
  f.Run(0.2f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(f.button->interactable);
  EXPECT_FLOAT_EQ(f.object->GetTransform().LocalScale().x, 1);
  f.Run(0.5f);
  EXPECT_EQ(calls, 1);
}

TEST(UtilityAnimations, PopOutShrinksWithInBackOnRealTimeAndThenDeactivates) {
  Fixture f;
  f.world.RunFrames(30);  // the pop in on enable ends
  f.world.GetTime().timeScale = 0;  // paused game: the interface keeps moving
  bool done = false;
  f.anim->PopOut([&] { done = true; });
  EXPECT_FALSE(f.button->interactable) << "not clickable while it goes";
  f.Run(0.1f);
  // InBack dips below the start before it shrinks.
  EXPECT_GT(f.object->GetTransform().LocalScale().x, 1.0f);
  f.Run(0.1f);
  const float midway = f.object->GetTransform().LocalScale().x;
  EXPECT_LT(midway, 1.0f);
  EXPECT_GT(midway, 0.0f);
  // This makes 21 frames since the call, so the shrink ends between 0.2 and 0.35 s of real time.
  f.Run(0.15f);
  EXPECT_TRUE(done);
  EXPECT_FALSE(f.object->ActiveSelf());
  EXPECT_FLOAT_EQ(f.object->GetTransform().LocalScale().x, 0);
}

TEST(UtilityAnimations, DurationHasAFloorAndACustomAnimationEndsWithItsLastElement) {
  Fixture f;
  f.anim->SetDuration(0);
  EXPECT_FLOAT_EQ(f.anim->Duration(), 0.01f);

  VL_UtilityAnimations::Animation a;
  a.duration = 0.5f;
  VL_UtilityAnimations::AnimationElement fade;
  fade.type = VL_UtilityAnimations::AnimationType::Fade;
  fade.startFloatValue = 0;
  fade.endFloatValue = 1;
  VL_UtilityAnimations::AnimationElement move;
  move.type = VL_UtilityAnimations::AnimationType::Move;
  move.mode = VL_UtilityAnimations::AnimationMode::Relative;
  move.axis = 2;  // y only
  move.startValue = {0, -100, 0};
  // The end is wherever the object stands when the animation is played, so the position set below
  // must come first: (5, 7) with a start offset of -100 on y begins at (5, -93) and returns to (5,
  // 7).
  move.endToCurrent = true;
  f.anim->customAnimations = {a};
  f.anim->customAnimations[0].elements = {fade, move};
  f.world.RunFrames(30);
  f.object->GetTransform().SetLocalPosition({5, 7, 0});

  bool done = false;
  f.anim->PlayCustomAnimation(0, 0, 0, [&] { done = true; });
  EXPECT_EQ(f.object->GetTransform().LocalPosition(), glm::vec3(5, -93, 0)) << "only y starts off";
  EXPECT_FLOAT_EQ(f.image->color.a, 0);
  f.Run(0.55f);
  EXPECT_TRUE(done);
  EXPECT_EQ(f.object->GetTransform().LocalPosition(), glm::vec3(5, 7, 0));
  EXPECT_FLOAT_EQ(f.image->color.a, 1);

  done = false;
  // The list has one entry, so index 3 is out of range, and the callback is dropped rather than
  // called at once.
  f.anim->PlayCustomAnimation(3, 0, 0, [&] { done = true; });  // no such animation
  f.Run(0.1f);
  EXPECT_FALSE(done);
}

TEST(UtilityAnimations, PunchAndShakeReturnToRestAndStopKillsWithoutCallbacks) {
  Fixture f;
  f.world.RunFrames(30);
  f.object->GetTransform().SetLocalPosition({1, 2, 3});
  bool punched = false;
  f.anim->Punch(0, 0, [&] { punched = true; });
  f.Run(0.35f);
  EXPECT_TRUE(punched);
  EXPECT_NEAR(f.object->GetTransform().LocalScale().x, 1, 1e-4);

  f.anim->Shake();
  f.Run(0.1f);
  EXPECT_NE(f.object->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  // With the 6 frames above this makes 21, enough for the shake to settle back on its rest
  // position.
  f.Run(0.25f);
  EXPECT_NEAR(glm::distance(f.object->GetTransform().LocalPosition(), glm::vec3(1, 2, 3)), 0, 1e-4);

  bool faded = false;
  f.anim->FadeOut(0.3f, [&] { faded = true; });
  f.anim->Stop();
  // This outlasts the 0.3 s fade, so a fade that survived Stop would have called back by now.
  f.Run(0.5f);
  EXPECT_FALSE(faded);
}

}  // namespace utility_animations_test
