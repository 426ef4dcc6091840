/*
 * Covers static helpers for logging, stored bools, names, the object hierarchy, transforms and
 * plain maths. Helpers that need the log, the store or the object tree are handed a world or an
 * object from it, so their tests use the fixture and start with a fresh world each. The pure
 * number and text helpers are tested without one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "framework/utility/VL_Utility.h"
#include "support/TestWorld.h"

namespace vl_utility_test {

using Vorlund::VL_Rect;
using Vorlund::VL_Utility;
using LogType = VL_Utility::LogType;

class VLUtilityTest : public ::testing::Test {
 protected:
  engine::World world{testing_support::QuietConfig()};
};

TEST_F(VLUtilityTest, LogWritesPrefixedLinesAtTheLevelOfItsType) {
  struct Case {
    LogType type;
    // Number of lines the call should write; with 0 the level below is not compared.
    int lines;
    engine::LogLevel level;
  };
  const Case cases[] = {{LogType::Error, 1, engine::LogLevel::Error},
                        {LogType::Assert, 0, engine::LogLevel::Info},
                        {LogType::Warning, 1, engine::LogLevel::Warning},
                        {LogType::Log, 1, engine::LogLevel::Info},
                        {LogType::Exception, 1, engine::LogLevel::Error}};
  for (const Case& c : cases) {
    engine::LogCapture log(world.GetLog());
    VL_Utility::Log(world, "hello", glm::vec4(1, 0, 0, 1), c.type);
    // Stops the test on a mismatch, since the first line is indexed below.
    ASSERT_EQ(static_cast<int>(log.Lines().size()), c.lines) << static_cast<int>(c.type);
    if (c.lines) {
      EXPECT_EQ(log.Lines()[0].text, "[VL] hello");
      EXPECT_EQ(log.Lines()[0].level, c.level);
    }
  }
}

TEST_F(VLUtilityTest, StoredBoolsAreOneForTrueAndNothingElse) {
  EXPECT_TRUE(VL_Utility::GetStoredBool(world, "missing", true));
  EXPECT_FALSE(VL_Utility::GetStoredBool(world, "missing", false));
  VL_Utility::SetStoredBool(world, "flag", true);
  EXPECT_EQ(world.Store().GetInt("flag"), 1);
  EXPECT_TRUE(VL_Utility::GetStoredBool(world, "flag", false));
  // False is stored as 0 rather than removed, so the default of true does not win below.
  VL_Utility::SetStoredBool(world, "flag", false);
  EXPECT_EQ(world.Store().GetInt("flag"), 0);
  EXPECT_FALSE(VL_Utility::GetStoredBool(world, "flag", true));
  // An integer other than 1 reads as false, and the default is not used because the key exists.
  world.Store().SetInt("two", 2);
  EXPECT_FALSE(VL_Utility::GetStoredBool(world, "two", true));
  world.Store().SetString("text", "1");  // not an integer: the default
  EXPECT_TRUE(VL_Utility::GetStoredBool(world, "text", true));
}

TEST_F(VLUtilityTest, NamesWithoutClone) {
  EXPECT_EQ(VL_Utility::GetNameWithoutClone("Box(Clone)(Clone)"), "Box");
  EXPECT_EQ(VL_Utility::GetNameWithoutClone("Box"), "Box");
  EXPECT_EQ(VL_Utility::GetNameWithoutClone("(Clone)"), "");
  EXPECT_EQ(VL_Utility::GetNameWithoutClone("Box (clone)"), "Box (clone)");  // ordinal: case matters
  auto* t = world.Assets().Create<engine::Template>("box");
  t->CreateRoot(world, "Box");
  // Each instantiation appends (Clone) to the name it copies, so a copy of this copy carries the
  // suffix twice.
  engine::Object* copy =
      VL_Utility::InstantiateTemplate(world, t, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  engine::Object* copyOfCopy = world.Instantiate(*copy);
  EXPECT_EQ(copyOfCopy->Name(), "Box(Clone)(Clone)");
  VL_Utility::StripCloneFromName(*copyOfCopy);
  EXPECT_EQ(copyOfCopy->Name(), "Box");
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(VL_Utility::InstantiateTemplate(world, nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
}

TEST(VLUtility, AppendNonAllocWritesDecimalDigits) {
  struct Case {
    int value;
    const char* text;
  };
  // INT_MIN is the edge case: its positive value does not fit in an int, so the digits cannot be
  // taken from a simple negation.
  const Case cases[] = {{-305, "-305"}, {0, "0"}, {7, "7"}, {1000, "1000"}, {INT_MAX, "2147483647"},
                        {INT_MIN, "-2147483648"}};
  for (const Case& c : cases) {
    std::string builder = "x=";
    VL_Utility::AppendNonAlloc(builder, c.value);
    EXPECT_EQ(builder, std::string("x=") + c.text);
  }
}

TEST_F(VLUtilityTest, HierarchyHelpers) {
  engine::Object* root = world.CreateObject("root");
  engine::Object* a = world.CreateObject("a", root);
  engine::Object* a1 = world.CreateObject("a1", a);
  engine::Object* b = world.CreateObject("b", root);
  a->SetTag("Enemy");
  a1->SetTag("Enemy");
  b->SetTag("Enemy");
  root->SetTag("Board");
  // The order is depth first: a1 comes before b because it sits under a. A match does not stop the
  // search below it.
  EXPECT_EQ(VL_Utility::FindObjectsWithTag(*root, "Enemy"), (std::vector<engine::Object*>{a, a1, b}));
  EXPECT_EQ(VL_Utility::FindParentWithTag(*a1, "Board"), root);
  EXPECT_EQ(VL_Utility::FindParentWithTag(*a1, "Enemy"), a);  // the nearest ancestor, not itself
  EXPECT_EQ(VL_Utility::FindParentWithTag(*root, "Board"), nullptr);
  VL_Utility::AssignLayerToHierarchy(*root, 5);
  EXPECT_EQ(a1->Layer(), 5);
  // Reaches direct children only; a1 keeps its own active flag though its parent is now off.
  VL_Utility::DisableAllChildren(*root);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_TRUE(a1->ActiveSelf());
  VL_Utility::DestroyAllChildren(*root);
  // The count is read after a step, so the test allows destruction to be deferred within the
  // frame.
  world.Step(1.0f / 60);
  EXPECT_EQ(root->ChildCount(), 0u);
  EXPECT_FALSE(VL_Utility::HasElements<int>(nullptr));
  std::vector<int> none, some{1};
  EXPECT_FALSE(VL_Utility::HasElements(&none));
  EXPECT_TRUE(VL_Utility::HasElements(&some));
}

TEST_F(VLUtilityTest, TransformHelpers) {
  engine::Object* parent = world.CreateObject("parent");
  parent->GetTransform().SetLocalScale(glm::vec3(2, 4, 0));
  engine::Object* child = world.CreateObject("child", parent);
  engine::Transform& t = child->GetTransform();
  // The local scale is the wanted world scale divided by the parent's: 1/2 and 2/4 give 0.5 on x
  // and y, while z would divide by zero and comes out as 1.
  VL_Utility::SetLossyScale(t, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(t.LocalScale(), glm::vec3(0.5f, 0.5f, 1));  // a zero parent axis cannot be matched
  // Each axis is optional; the empty x and the omitted z stay as they were.
  VL_Utility::SetLocalPosition(t, {}, 7.0f);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(0, 7, 0));

  engine::Transform& s = world.CreateObject("s")->GetTransform();
  s.SetLocalPosition(glm::vec3(3, 0, 0));
  s.SetLocalScale(glm::vec3(1));
  // The offset from the pivot grows with the scale: x = 3 is 2 away from the pivot at 1, doubling
  // makes it 4, so x ends at 5.
  VL_Utility::ScaleAround(s, glm::vec3(1, 0, 0), glm::vec3(2));
  EXPECT_EQ(s.LocalPosition(), glm::vec3(5, 0, 0));
  EXPECT_EQ(s.LocalScale(), glm::vec3(2));
  s.SetLocalScale(glm::vec3(0));
  VL_Utility::ScaleAround(s, glm::vec3(0), glm::vec3(1));  // from a zero scale: no NaN position
  EXPECT_EQ(s.LocalPosition(), glm::vec3(5, 0, 0));
}

TEST(VLUtility, NumbersVectorsAndRectangles) {
  EXPECT_FLOAT_EQ(VL_Utility::SmootherStep(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(VL_Utility::SmootherStep(1), 1);
  EXPECT_FLOAT_EQ(VL_Utility::Remap(5, 0, 10, 100, 200), 150);
  EXPECT_NEAR(VL_Utility::RotateDeg({1, 0}, 90).y, 1, 1e-6);
  EXPECT_NEAR(VL_Utility::GetAngleDeg({0, 2}), 90, 1e-4);
  // Bit 8 gives layer 8; a mask with no bit set gives -1.
  EXPECT_EQ(VL_Utility::LayerMaskToInt(1 << 8), 8);
  EXPECT_EQ(VL_Utility::LayerMaskToInt(0), -1);
  EXPECT_TRUE(VL_Utility::ContainsLayer(0b1010, 3));
  EXPECT_FALSE(VL_Utility::ContainsLayer(0b1010, 2));
  // Layer 40 is beyond the 32 bits of the mask, so it is refused although every bit of -1 is set;
  // shifting a 32-bit int that far would be undefined.
  EXPECT_FALSE(VL_Utility::ContainsLayer(-1, 40));

  // A 90 degree turn about Y clamped to 30 degrees.
  const glm::quat clamped = VL_Utility::ClampRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
                                                      glm::vec3(180, 30, 180));
  EXPECT_NEAR(glm::degrees(glm::angle(clamped)), 30, 1e-3);

  const VL_Rect rect{0, 0, 10, 4};
  // For Contains the padding shrinks the rectangle, here to 1..9 by 1..3, so x = 0.5 is out. For
  // Clamp2 and RandomPosition it grows the rectangle instead, to -1..11 by -1..5.
  EXPECT_TRUE(VL_Utility::Contains(rect, {5, 2}, 1));
  EXPECT_FALSE(VL_Utility::Contains(rect, {0.5f, 2}, 1));
  EXPECT_FALSE(VL_Utility::Contains(rect, {10, 2}));  // strictly inside
  EXPECT_EQ(VL_Utility::Clamp2(rect, {-5, 9}, 1), glm::vec2(-1, 5));
  EXPECT_EQ(VL_Utility::Clamp3(rect, {20, 1, 7}), glm::vec3(10, 1, 7));
  EXPECT_EQ(VL_Utility::GetCornerPoints(rect)[2], glm::vec2(10, 4));
  engine::Random random(3);
  for (int i = 0; i < 50; ++i) {
    // The width of 3 fits and is kept; the height of 9 exceeds the rectangle and is cut to 4.
    const VL_Rect sub = VL_Utility::RandomSubRect(random, rect, 3, 9);
    EXPECT_EQ(sub.width, 3);
    EXPECT_EQ(sub.height, 4);
    EXPECT_GE(sub.XMin(), 0);
    EXPECT_LE(sub.XMax(), 10);
    const glm::vec2 p = VL_Utility::RandomPosition(random, rect, 1);
    EXPECT_TRUE(p.x >= -1 && p.x <= 11 && p.y >= -1 && p.y <= 5);
    EXPECT_NEAR(glm::length(VL_Utility::RandomOnUnitCircle(random)), 1, 1e-5);
  }
}

}  // namespace vl_utility_test
