/*
 * Checks how a level number is turned into a template and into a place in a pack. Packs are read
 * as one list numbered from 1, level 0 is the tutorial, and numbers past the end loop back to a
 * chosen level. The fixture builds ten named levels, so a result can be compared by name.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "framework/levels/VL_LevelsSettings.h"
#include "support/TestWorld.h"

namespace levels_settings_test {

using Vorlund::VL_LevelPack;
using Vorlund::VL_LevelsSettings;

// Ten levels "1".."10" in packs of 3, (unset), 7, and a tutorial "T".
class VLLevelsSettingsTest : public ::testing::Test {
 protected:
  VLLevelsSettingsTest() {
    auto& a = world.Assets();
    settings = a.Create<VL_LevelsSettings>("settings");
    auto* first = a.Create<VL_LevelPack>("first");
    auto* third = a.Create<VL_LevelPack>("third");
    // Levels 1 to 3 go to the first pack and 4 to 10 to the third.
    for (int i = 1; i <= 10; ++i) (i <= 3 ? first : third)->levels.push_back(Level(std::to_string(i)));
    // The unset pack sits in the middle to show that it adds no levels but keeps its position: the
    // pack after it has index 2.
    settings->levelPacks = {first, nullptr, third};
    settings->tutorialLevel = Level("T");
  }
  // The root carries the level's name, which is how LevelName tells the templates apart.
  engine::Template* Level(const std::string& name) {
    auto* t = world.Assets().Create<engine::Template>("levels/" + name);
    t->CreateRoot(world, name);
    return t;
  }
  std::string LevelName(int index) const {
    engine::Template* t = settings->GetLevel(index);
    return t ? t->Root()->Name() : "none";
  }

  engine::World world{testing_support::QuietConfig()};
  VL_LevelsSettings* settings = nullptr;
};

// Past the end, the level is start + (index - count - 1) mod (count - start + 1). With start 5 and
// index 17 that is 5 + (6 mod 6) = 5; index 16 gives 5 + (5 mod 6) = 10.
TEST_F(VLLevelsSettingsTest, GetLevelAppliesTheLoopRule) {
  struct Case {
    int loopFrom;
    int index;
    const char* level;
  };
  const Case cases[] = {
      {1, 0, "T"},    {1, 1, "1"},    {1, 3, "3"},    {1, 4, "4"},   {1, 10, "10"},  // unset pack counts as empty
      {1, 11, "1"},   {1, 20, "10"},  {1, 21, "1"},                                    // loop from the start
      {5, 11, "5"},   {5, 16, "10"},  {5, 17, "5"},                                    // loop from level 5
      {20, 11, "10"}, {20, 50, "10"},                                                  // past the count: the last level
      {0, 11, "1"},   {-3, 12, "2"},                                                   // below 1 counts as 1
      {1, -1, "none"},
  };
  EXPECT_EQ(settings->LevelCount(), 10);
  for (const Case& c : cases) {
    settings->loopFromLevel = c.loopFrom;
    EXPECT_EQ(LevelName(c.index), c.level) << "loopFromLevel " << c.loopFrom << ", level " << c.index;
  }
}

// Looping is applied before the pack is looked up. Level 13 with a loop from 5 becomes 5 + (2 mod
// 6) = 7, the fourth entry of the pack that begins at level 4, so indexInPack is 3.
TEST_F(VLLevelsSettingsTest, GetPackFromLevelIndexReportsPackPositionAndLooping) {
  struct Case {
    int loopFrom;
    int index;
    int pack;
    int inPack;
    bool looping;
  };
  const Case cases[] = {
      {1, 1, 0, 0, false},  {1, 3, 0, 2, false}, {1, 4, 2, 0, false}, {1, 10, 2, 6, false},
      {1, 11, 0, 0, true},  {5, 13, 2, 3, true}, {20, 99, 2, 6, true},
      {1, 0, -1, -1, false},  // the tutorial belongs to no pack
      {1, -5, -1, -1, false},
  };
  for (const Case& c : cases) {
    settings->loopFromLevel = c.loopFrom;
    const auto where = settings->GetPackFromLevelIndex(c.index);
    SCOPED_TRACE("loopFromLevel " + std::to_string(c.loopFrom) + ", level " + std::to_string(c.index));
    EXPECT_EQ(where.packIndex, c.pack);
    EXPECT_EQ(where.indexInPack, c.inPack);
    EXPECT_EQ(where.looping, c.looping);
    // The negative case is tested first, because -1 cast to size_t would index far outside the
    // list.
    EXPECT_EQ(where.pack, c.pack < 0 ? nullptr : settings->levelPacks[static_cast<size_t>(c.pack)]);
  }
}

TEST_F(VLLevelsSettingsTest, EmptyListsAndUnsetEntries) {
  // An unset level keeps its number, so level 5 does not slide down into its place.
  settings->levelPacks[2]->levels[0] = nullptr;  // level 4 unset: counted, loads nothing
  EXPECT_EQ(settings->LevelCount(), 10);
  EXPECT_EQ(LevelName(4), "none");
  EXPECT_EQ(LevelName(5), "5");

  settings->levelPacks.clear();
  EXPECT_EQ(settings->LevelCount(), 0);
  EXPECT_EQ(LevelName(1), "none");
  // The tutorial is held apart from the packs and is found even when there are none.
  EXPECT_EQ(LevelName(0), "T");
  EXPECT_EQ(settings->GetPackFromLevelIndex(1).packIndex, -1);
  // Unset packs alone also give a count of 0, so there is no range to loop over and no level to
  // return.
  settings->levelPacks = {nullptr, nullptr};
  EXPECT_EQ(settings->LevelCount(), 0);
  EXPECT_EQ(LevelName(3), "none");
}

}  // namespace levels_settings_test
