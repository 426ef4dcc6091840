// The level's own settings: a soldier sheet shown before play holds the turn loop back.
#include <gtest/gtest.h>

#include "framework/themes/VL_ThemeData.h"
#include "framework/themes/VL_ThemeManager.h"
#include "game/levels/KVRLevelData.h"
#include "game/pieces/SoldierSheetData.h"
#include "game/turns/LevelFixture.h"

namespace level_data_test {

using turns_test::LevelTest;

class LevelSheet : public LevelTest {
 protected:
  // Every sheet the level asked to have shown, in order, as heard on the request channel.
  std::vector<game::SoldierSheetData*> requested;

  void SetUp() override {
    content.Write("sheets/jumper.json", R"({"type": "SoldierSheetData", "title": "Jumper"})");
    // Differs from the jumper sheet in its condition, which is off, so a level that names it
    // should start without showing anything.
    content.Write("sheets/hidden.json", R"({"type": "SoldierSheetData", "title": "Walker", "showCondition": false})");
    Asset<engine::EventChannel<game::SoldierSheetData*>>("channels/turns/requestSoldierSheet")
        ->Register(this, this, [this](game::SoldierSheetData* const& s) { requested.push_back(s); });
    FollowTurns();
  }
  void TearDown() override {
    // The listener captures this fixture, so it is taken off the channel before the base class
    // tears down.
    Asset<engine::EventChannel<game::SoldierSheetData*>>("channels/turns/requestSoldierSheet")->UnregisterAllOf(this);
    LevelTest::TearDown();
  }
  // Text of the smallest level that can be played: one row with the player's soldier on the left
  // and an enemy facing it. The sheet is given by its asset path without the file ending.
  static std::string WithSheet(const std::string& sheet) {
    return "sheet: " + sheet + "\nboard:\n  . .\nend\npieces:\n  P E\nend\nlegend:\n  P = soldier/player\n"
           "  E = soldier/enemy facing=W\nend\n";
  }
};

TEST_F(LevelSheet, HoldsTheLoopUntilTheSheetCloses) {
  ASSERT_NE(Play(WithSheet("sheets/jumper")), nullptr);
  EXPECT_FALSE(Loop()->CanStart());
  // The request is due after frame 25 and by frame 35, so the two runs bracket the delay.
  World().RunFrames(25);
  EXPECT_TRUE(requested.empty());  // after the sheet delay
  World().RunFrames(10);
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0], Asset<game::SoldierSheetData>("sheets/jumper"));
  // The loop counts as playing while it is held back, so the empty list of turns is what shows
  // that it waits. Only the close event below lets it start.
  World().RunFrames(120);
  EXPECT_TRUE(Loop()->Playing());
  EXPECT_TRUE(turns.empty());
  Asset<engine::VoidEventChannel>("channels/turns/onSoldierSheetClose")->Raise();
  EXPECT_TRUE(Loop()->CanStart());
  EXPECT_TRUE(RunUntilPlayerTurn(5));
}

// A retry of the level starts at once: its sheet was seen on the first try.
TEST_F(LevelSheet, ShowsOnceForALevelAndNotOnItsRetries) {
  ASSERT_NE(Play(WithSheet("sheets/jumper")), nullptr);
  World().RunFrames(40);
  ASSERT_EQ(requested.size(), 1u);
  World().Destroy(level);
  World().RunFrames(1);
  ASSERT_NE(Play(WithSheet("sheets/jumper")), nullptr);
  EXPECT_TRUE(Loop()->CanStart());
  World().RunFrames(40);
  EXPECT_EQ(requested.size(), 1u);
  EXPECT_TRUE(RunUntilPlayerTurn(60));
}

TEST_F(LevelSheet, IsSkippedWhenItsConditionOrThePlayersSwitchIsOff) {
  ASSERT_NE(Play(WithSheet("sheets/hidden")), nullptr);
  EXPECT_TRUE(Loop()->CanStart());
  EXPECT_TRUE(RunUntilPlayerTurn(60));
  World().Destroy(level);
  World().RunFrames(1);
  // Forgets the turns of the first level, so that the last check speaks for the second level
  // alone.
  turns.clear();

  // The jumper sheet's condition is not switched off, so this variable is what must hold it back.
  Asset<engine::Variable<bool>>("variables/useTutorialSheets")->SetValue(false);
  ASSERT_NE(Play(WithSheet("sheets/jumper")), nullptr);
  EXPECT_TRUE(Loop()->CanStart());
  World().RunFrames(60);
  EXPECT_TRUE(requested.empty());
  EXPECT_FALSE(turns.empty());
}

// A level with a theme manager applies its own theme when it starts, or the manager's choice.
TEST_F(LevelSheet, ALevelAppliesItsThemeWhenItStarts) {
  auto* manager = Asset<Vorlund::VL_ThemeManager>("themes/themeManager");
  auto* desert = Asset<Vorlund::VL_ThemeData>("themes/desert");
  Asset<engine::Variable<int>>("variables/currentLevelIndex")->SetValue(1);
  ASSERT_NE(Play(WithSheet("sheets/hidden"), false), nullptr);
  auto* data = Find<game::KVRLevelData>();
  // Set after the level is made but before its first frame, because the theme is applied when the
  // level starts.
  data->themeManager = manager;
  data->themeOverride = desert;
  World().RunFrames(1);
  EXPECT_EQ(manager->CurrentTheme(), desert);

  // A fresh copy of the same template has no override, as that was set on the first copy and not
  // on the template. The manager then chooses by the level index, 1.
  engine::Object* other = World().Instantiate(*built.back());
  other->GetComponentInChildren<game::KVRLevelData>()->themeManager = manager;
  World().RunFrames(1);
  EXPECT_EQ(manager->CurrentTheme(), manager->GetThemeFromlevelIndex(1));
  // Makes sure the manager's choice is a different theme, or the check above would also pass with
  // the desert simply left in place.
  EXPECT_NE(manager->CurrentTheme(), desert);
}

}  // namespace level_data_test
