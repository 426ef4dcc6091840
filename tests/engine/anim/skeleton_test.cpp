/*
 * Plays named animations on a chest built in a quiet test world and checks what the player of
 * those animations reports after a counted number of frames. Events arrive by two ways: the
 * component's own completion event, which the fixture writes into a shared list of lines, and
 * handlers set on single track entries, which some tests write into the same list. The order of
 * that list is then compared with the expected one. The last test builds a second object with
 * child bones and reads the poses straight from their transforms.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/AssetDatabase.h"
#include "support/TestWorld.h"

namespace skeleton_test {

using engine::SkeletonAnimation;
using engine::World;

class SkeletonTest : public ::testing::Test {
 protected:
  World world{testing_support::QuietConfig()};
  SkeletonAnimation* chest = nullptr;
  std::vector<std::string> heard;

  // The object stays inactive until the data, the starting animation and the listener are in
  // place. Activating it is what starts "Start", so the tests find that animation on track 0
  // before a frame has run.
  void SetUp() override {
    auto* data = world.Assets().Create<engine::SkeletonData>("skeletons/chest");
    data->animations = {{"Start", 0.5f}, {"Idle", 1.0f}, {"Open", 0.25f}, {"Blink", 0.1f}};
    engine::Object* o = world.CreateObject("Chest");
    o->SetActive(false);
    chest = o->AddComponent<SkeletonAnimation>();
    chest->skeletonData = data;
    chest->startingAnimation = "Start";
    chest->onComplete.AddListener([this](const std::string& name) { heard.push_back("complete " + name); });
    o->SetActive(true);
  }
  // 0.05 s frames keep the sums exact enough to count frames.
  void Run(float seconds) { world.RunFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
};

TEST_F(SkeletonTest, QueuedAnimationsFollowInTurnWithTheirDelays) {
  EXPECT_EQ(chest->CurrentAnimation(0), "Start");
  auto idle = chest->AddAnimation(0, "Idle", true, 0);   // when Start ends
  auto open = chest->AddAnimation(0, "Open", false, 1.5f);  // 1.5 s after Idle starts
  ASSERT_TRUE(idle && open);
  idle->onStart = [this](engine::TrackEntry& e) { heard.push_back("start " + e.Animation()); };
  idle->onEnd = [this](engine::TrackEntry& e) { heard.push_back("end " + e.Animation()); };
  EXPECT_EQ(chest->QueuedCount(0), 2u);

  // On the clock Start ends at 0.5 s and Open is due at 0.5 + 1.5 = 2.0 s. The runs stop at 0.45,
  // 0.55 and 2.05 s, one frame either side of the first change and one after the second. Idle
  // loops at 1.5 s, hence its single "complete".
  Run(0.45f);
  EXPECT_EQ(chest->CurrentAnimation(0), "Start");
  Run(0.1f);
  EXPECT_EQ(chest->CurrentAnimation(0), "Idle");
  EXPECT_NEAR(chest->GetCurrent(0)->TrackTime(), 0.05f, 1e-4f) << "the overshoot carries over";
  Run(1.5f);
  EXPECT_EQ(chest->CurrentAnimation(0), "Open");
  EXPECT_FALSE(idle) << "a finished entry lets go of its handle";
  Run(1.0f);
  EXPECT_EQ(chest->CurrentAnimation(0), "Open") << "a finished animation holds its end";
  EXPECT_EQ(heard, (std::vector<std::string>{"complete Start", "start Idle", "complete Idle", "end Idle",
                                             "complete Open"}));
}

TEST_F(SkeletonTest, SetReplacesAndDropsTheQueueTracksAreIndependent) {
  chest->AddAnimation(0, "Idle", true, 0);
  chest->SetAnimation(1, "Blink", true);
  auto start = chest->GetCurrent(0);
  bool ended = false;
  start->onEnd = [&](engine::TrackEntry&) { ended = true; };
  // Setting ends the playing entry at once, without a frame, and Start never completes because no
  // time has passed.
  chest->SetAnimation(0, "Open", false);
  EXPECT_TRUE(ended);
  EXPECT_EQ(chest->QueuedCount(0), 0u);
  Run(0.5f);
  EXPECT_EQ(chest->CurrentAnimation(0), "Open");
  EXPECT_EQ(chest->CurrentAnimation(1), "Blink");
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "complete Blink"), 5) << "a loop completes every time round";

  chest->ClearTrack(1);
  EXPECT_EQ(chest->CurrentAnimation(1), "");
  // An empty track waits out the delay of what is added to it.
  chest->AddAnimation(2, "Open", false, 0.3f);
  // The count of 1 is still the Open of track 0. On track 2 Open starts at 0.3 s and ends at 0.55
  // s, so it is missing at 0.25 s and counted at 0.6 s.
  Run(0.25f);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "complete Open"), 1);
  Run(0.35f);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "complete Open"), 2);
}

TEST_F(SkeletonTest, HandlersMayChangeTheAnimationsTheyHearAbout) {
  auto start = chest->GetCurrent(0);
  // The handler replaces the very entry that is calling it, so the player must survive its track
  // changing in the middle of the event.
  start->onComplete = [this](engine::TrackEntry&) { chest->SetAnimation(0, "Idle", true); };
  Run(0.5f);
  EXPECT_EQ(chest->CurrentAnimation(0), "Idle");
  EXPECT_FALSE(start);

  engine::LogCapture log(world.GetLog());
  // An unknown name yields an empty handle and one logged message, and leaves the playing
  // animation as it was.
  EXPECT_FALSE(chest->SetAnimation(0, "Dance", true));
  EXPECT_TRUE(log.Contains("no animation 'Dance' in 'skeletons/chest'"));
  EXPECT_EQ(chest->CurrentAnimation(0), "Idle");

  // A disabled skeleton's clock stands still.
  chest->SetEnabled(false);
  const float before = chest->GetCurrent(0)->TrackTime();
  Run(1.0f);
  EXPECT_EQ(chest->GetCurrent(0)->TrackTime(), before);
}

TEST_F(SkeletonTest, KeysPoseTheirBonesAndBonesGoBackToRestWhenAnotherAnimationPlays) {
  auto* data = world.Assets().Create<engine::SkeletonData>("skeletons/lid");
  // Several bones, so the bone list grows while a pose is taken.
  data->animations = {{"Open", 0.5f, {{"Lid", 0, 0, 0, 0, 1, 1}, {"Lock", 0, 5}, {"Body", 0, 0, 0, 3}, {"Lid", 0.5f, 100, 40, 90, 2, 0}}},
                      {"Still", 1.0f}};
  engine::Object* o = world.CreateObject("Box");
  engine::Object* lid = world.CreateObject("Lid");
  lid->SetParent(o);
  for (const char* name : {"Lock", "Body"}) world.CreateObject(name)->SetParent(o);
  lid->GetTransform().SetLocalPosition({10, 0, 0});
  auto* box = o->AddComponent<SkeletonAnimation>();
  box->skeletonData = data;
  box->SetAnimation(0, "Open", false);
  Run(0.25f);
  // Halfway between the two Lid keys the values are halfway too, and the position is added to
  // where the bone rests: x is 10 + 50 = 60, the turn 45 degrees, the scale 1.5 and the alpha 0.5.
  EXPECT_NEAR(lid->GetTransform().LocalPosition().x, 60, 1e-3);
  EXPECT_NEAR(lid->GetTransform().LocalPosition().y, 20, 1e-3);
  EXPECT_NEAR(lid->GetTransform().LocalEulerAngles().z, 45, 1e-2);
  EXPECT_NEAR(lid->GetTransform().LocalScale().x, 1.5f, 1e-3);
  EXPECT_NEAR(box->BoneAlpha(*lid), 0.5f, 1e-3);
  EXPECT_EQ(box->BoneAlpha(*o), 1);
  Run(1.0f);  // holds the last key
  EXPECT_NEAR(lid->GetTransform().LocalPosition().x, 110, 1e-3);
  EXPECT_NEAR(box->BoneAlpha(*lid), 0, 1e-3);
  // Still has no keys, so whatever Open left on the lid must be undone: x returns from 110 to its
  // resting 10, and scale and alpha to 1.
  box->SetAnimation(0, "Still", true);
  Run(0.05f);
  EXPECT_NEAR(lid->GetTransform().LocalPosition().x, 10, 1e-3);
  EXPECT_NEAR(lid->GetTransform().LocalScale().x, 1, 1e-3);
  EXPECT_EQ(box->BoneAlpha(*lid), 1);
}

}  // namespace skeleton_test
