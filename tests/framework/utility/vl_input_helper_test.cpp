/*
 * Drives touches through a world and reads them back through the input helper's static calls.
 * MarkUsed hides the touches from later readers in the same frame, and the mark lapses on the next
 * step while the finger stays down. Whether a touch is over the interface depends on a hit test
 * installed on the input. TouchCreator fills in a touch by hand and needs no world.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/utility/VL_InputHelper.h"
#include "support/TestWorld.h"

namespace vl_input_helper_test {

using Vorlund::VL_InputHelper;

// Reads the gate in its update; optionally marks the input used after reading.
struct Reader : engine::Component {
  bool markAfterReading = false;
  // Gets one entry per update, so the index tells which step a count belongs to.
  std::vector<size_t> counts;
  void Update() override {
    counts.push_back(VL_InputHelper::GetTouches(GetWorld()).size());
    if (markAfterReading && counts.back() > 0) VL_InputHelper::MarkUsed(GetWorld());
  }
};

class VLInputHelperTest : public ::testing::Test {
 protected:
  engine::World world{testing_support::QuietConfig()};
  engine::Input& input = world.GetInput();
};

TEST_F(VLInputHelperTest, MarkedUsedHidesTouchesForTheRestOfTheFrame) {
  // The expected counts of 1 and 0 rely on this reader updating before the one created next.
  auto* first = world.CreateObject("collector")->AddComponent<Reader>();
  auto* later = world.CreateObject("army")->AddComponent<Reader>();
  first->markAfterReading = true;
  input.PointerDown(0, {10, 10});
  world.Step(1.0f / 60);
  EXPECT_EQ(first->counts, (std::vector<size_t>{1}));  // before any mark: all touches
  EXPECT_EQ(later->counts, (std::vector<size_t>{0}));
  engine::Touch touch;
  // Starts true so that the check below shows the call clears it even when it finds no touch.
  bool overUI = true;
  EXPECT_FALSE(VL_InputHelper::GetTouch(world, touch, overUI));
  EXPECT_FALSE(overUI);

  first->markAfterReading = false;
  world.Step(1.0f / 60);  // the finger is still down: back next frame
  EXPECT_EQ(later->counts, (std::vector<size_t>{0, 1}));
  EXPECT_TRUE(VL_InputHelper::GetTouch(world, touch, overUI));
  EXPECT_EQ(touch.position, glm::vec2(10, 10));

  // Also while game time stands still.
  world.GetTime().timeScale = 0;
  // Marked between steps. The next step must lift the mark although scaled time does not advance,
  // so the mark cannot be keyed to game time.
  VL_InputHelper::MarkUsed(world);
  EXPECT_TRUE(VL_InputHelper::GetTouches(world).empty());
  world.Step(1.0f / 60);
  EXPECT_EQ(later->counts.back(), 1u);
}

TEST_F(VLInputHelperTest, TouchOverTheInterfaceReportsOverUI) {
  input.PointerDown(0, {100, 50});
  world.Step(1.0f / 60);
  engine::Touch touch;
  bool overUI = true;
  ASSERT_TRUE(VL_InputHelper::GetTouch(world, touch, overUI));
  EXPECT_FALSE(overUI);  // no interface layer: nothing is over it
  // The touch at y = 50 is under 80 and counts as over the interface; the point at y = 200 does
  // not.
  input.SetUiHitTest([](glm::vec2 p) { return p.y < 80; });  // a button bar at the bottom
  ASSERT_TRUE(VL_InputHelper::GetTouch(world, touch, overUI));
  EXPECT_TRUE(overUI);
  EXPECT_FALSE(VL_InputHelper::IsOverUIObject(world, {100, 200}));
}

TEST(VLInputHelper, TouchCreatorBuildsATouch) {
  VL_InputHelper::TouchCreator creator;
  creator.SetFingerId(3);
  creator.SetPhase(engine::TouchPhase::Moved);
  creator.SetPosition({4, 5});
  creator.SetDeltaPosition({1, -1});
  creator.SetTapCount(2);
  const engine::Touch touch = creator.Get();
  EXPECT_EQ(touch.fingerId, 3);
  EXPECT_EQ(touch.phase, engine::TouchPhase::Moved);
  EXPECT_EQ(touch.position, glm::vec2(4, 5));
  EXPECT_EQ(touch.deltaPosition, glm::vec2(1, -1));
  EXPECT_EQ(creator.TapCount(), 2);
}

}  // namespace vl_input_helper_test
