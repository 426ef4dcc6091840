/*
 * Checks how the level manager picks, swaps and stores levels. A request writes the stored level
 * at once, then a routine does the rest over several frames: end the old level, fade out, unload,
 * make the new one, fade in and raise onLevelStart. Only one load runs at a time, and steps with
 * nothing to act on are left out. The stored key and the current-level variable can differ for a
 * while, so the tests look at both at chosen moments.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FlowFixture.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/TestWorld.h"

namespace level_manager_test {

using flow_testing::Flow;
using Strings = std::vector<std::string>;

// There is no old level to leave, so onLevelEnd, fadeOut and beforeUnloading are absent.
TEST(VLLevelManager, FirstRunStoresLevelOneAndLoadsItWithoutAFadeOut) {
  Flow f;
  auto& lm = f.MakeLevelManager();
  lm.Initialize();
  // The load runs at once up to its first wait: the level stands already.
  EXPECT_EQ(f.StoredLevel(), 1);
  EXPECT_EQ(f.currentLevelIndex->Value(), 1);
  EXPECT_EQ(f.CurrentLevelName(), "L1(Clone)");
  EXPECT_TRUE(lm.IsLoading());
  // afterLoading is missing here because the routine is held at its first wait; one step lets it
  // go on.
  EXPECT_EQ(f.events, (Strings{"beforeLoading"}));
  f.world.Step(1.0f / 60);
  EXPECT_EQ(f.events, (Strings{"beforeLoading", "afterLoading", "fadeIn(100ms)"}));
  ASSERT_TRUE(f.RunUntilLoaded());
  EXPECT_EQ(f.events, (Strings{"beforeLoading", "afterLoading", "fadeIn(100ms)", "onLevelStart"}));
}

// Covers the choice between the tutorial, the stored level and level 1.
TEST(VLLevelManager, InitializeChoosesTheStartingLevel) {
  struct Case {
    const char* name;
    bool tutorialFirst;
    bool hasStored;
    int stored;
    int expectedLevel;
    int expectedStored;
    const char* expectedInstance;
  };
  // Stored 5 is kept as it is and gives L2, which is what three levels looping from the first
  // give: (5 - 1) mod 3 = 1, the second level. A negative value is replaced by 1 in the store.
  const Case cases[] = {
      {"new player, tutorial first", true, false, 0, 0, 0, "T(Clone)"},
      {"stored level", false, true, 3, 3, 3, "L3(Clone)"},
      {"stored tutorial", false, true, 0, 0, 0, "T(Clone)"},
      {"stored past the end loops", false, true, 5, 5, 5, "L2(Clone)"},
      {"stored negative starts afresh", false, true, -4, 1, 1, "L1(Clone)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flow f;
    f.settings->startWithTutorialLevel = c.tutorialFirst;
    // The key is left absent for a new player, since a stored 0 is a valid choice and means the
    // tutorial.
    if (c.hasStored) f.world.Store().SetInt("vl_current_level", c.stored);
    auto& lm = f.MakeLevelManager();
    lm.Initialize();
    EXPECT_EQ(f.currentLevelIndex->Value(), c.expectedLevel);
    EXPECT_EQ(f.StoredLevel(), c.expectedStored);
    EXPECT_EQ(f.CurrentLevelName(), c.expectedInstance);
  }
}

// A value of the wrong type counts as no usable level: it is overwritten with 1 and logged once.
TEST(VLLevelManager, StoredTextInsteadOfANumberStartsAfreshWithAWarning) {
  Flow f;
  f.world.Store().SetString("vl_current_level", "seven");
  auto& lm = f.MakeLevelManager();
  engine::LogCapture log(f.world.GetLog());
  lm.Initialize();
  EXPECT_EQ(f.StoredLevel(), 1);
  EXPECT_EQ(f.CurrentLevelName(), "L1(Clone)");
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 1);
}

TEST(VLLevelManager, ReplacingALevelFadesOutWaitsThenSwapsInOneFrame) {
  Flow f;
  auto& lm = f.MakeLevelManager();
  lm.Initialize();
  ASSERT_TRUE(f.RunUntilLoaded());
  // A handle turns false when its object is destroyed, so it can be tested afterwards where a raw
  // pointer would dangle.
  engine::Handle<engine::Object> old = lm.currentLevel;
  f.events.clear();

  lm.LoadNextLevel();
  // The key is written before the fade begins, so leaving the game during the fade still resumes
  // at level 2.
  EXPECT_EQ(f.StoredLevel(), 2);
  EXPECT_EQ(f.events, (Strings{"onLevelEnd", "fadeOut(100ms)"}));
  EXPECT_EQ(f.currentLevelIndex->Value(), 1);  // set only once the old level goes
  // The fade-out wait is game time.
  ASSERT_TRUE(f.world.RunUntil([&] { return f.events.size() > 2; }, 30));
  EXPECT_EQ(f.events, (Strings{"onLevelEnd", "fadeOut(100ms)", "beforeUnloading", "beforeLoading"}));
  EXPECT_EQ(f.currentLevelIndex->Value(), 2);
  EXPECT_EQ(f.CurrentLevelName(), "L2(Clone)");
  // The old level went at the end of the frame in which the new one appeared.
  EXPECT_FALSE(old);
  EXPECT_EQ(f.LevelInstances("L1"), 0);
  EXPECT_EQ(f.LevelInstances("L2"), 1);
  ASSERT_TRUE(f.RunUntilLoaded());
  EXPECT_EQ(f.events, (Strings{"onLevelEnd", "fadeOut(100ms)", "beforeUnloading", "beforeLoading", "afterLoading",
                               "fadeIn(100ms)", "onLevelStart"}));
}

// Level 3 is still fading the old one out when three more requests arrive; they are dropped, not
// queued.
TEST(VLLevelManager, ALoadRequestDuringALoadIsIgnored) {
  Flow f;
  auto& lm = f.MakeLevelManager();
  lm.Initialize();
  ASSERT_TRUE(f.RunUntilLoaded());
  lm.LoadLevel(3);
  EXPECT_EQ(f.StoredLevel(), 3);
  lm.LoadNextLevel();
  lm.LoadPreviousLevel();
  lm.LoadLevel(0);
  EXPECT_EQ(f.StoredLevel(), 3);  // the key is not written either
  ASSERT_TRUE(f.RunUntilLoaded());
  // Runs on after the load, so that a request kept for later would have time to replace L3.
  f.world.RunFrames(30);
  EXPECT_EQ(f.currentLevelIndex->Value(), 3);
  EXPECT_EQ(f.LevelInstances("L3"), 1);
  EXPECT_EQ(f.LevelInstances("L1") + f.LevelInstances("L2") + f.LevelInstances("T"), 0);
}

// An index with no template still passes through the same steps, so whoever waits for onLevelStart
// is not left hanging.
TEST(VLLevelManager, ALevelWithoutTemplateStillRunsTheWholeLoad) {
  Flow f;
  f.settings->tutorialLevel = nullptr;
  // Without fades wired, the two fade entries drop out and the remaining order stays the same.
  auto& lm = f.MakeLevelManager(/*withFades=*/false);
  lm.Initialize();
  ASSERT_TRUE(f.RunUntilLoaded());
  f.events.clear();
  lm.LoadLevel(0);
  ASSERT_TRUE(f.RunUntilLoaded());
  EXPECT_EQ(f.events, (Strings{"onLevelEnd", "beforeUnloading", "beforeLoading", "afterLoading", "onLevelStart"}));
  EXPECT_FALSE(lm.currentLevel);
  EXPECT_EQ(f.currentLevelIndex->Value(), 0);
  // Nothing to unload next time: no end-of-level channel.
  f.events.clear();
  // Level -2 has no template either, so nothing stands before or after this load.
  lm.LoadLevel(-2);
  ASSERT_TRUE(f.RunUntilLoaded());
  EXPECT_EQ(f.events, (Strings{"beforeLoading", "afterLoading", "onLevelStart"}));
}

// Unlocking moves the stored level alone, while loading moves the stored level and the current one
// together.
TEST(VLLevelManager, UnlockAndRequestedLevels) {
  Flow f;
  auto& lm = f.MakeLevelManager();
  lm.Initialize();
  ASSERT_TRUE(f.RunUntilLoaded());
  lm.UnlockNextLevel();
  EXPECT_EQ(f.StoredLevel(), 2);
  EXPECT_EQ(f.currentLevelIndex->Value(), 1);  // nothing loads, the variable stays
  lm.requestLevel = 3;
  lm.LoadRequestedLevel();
  ASSERT_TRUE(f.RunUntilLoaded());
  EXPECT_EQ(f.CurrentLevelName(), "L3(Clone)");
  // Counts back from the level that stands: 3 - 1 = 2.
  lm.LoadPreviousLevel();
  ASSERT_TRUE(f.RunUntilLoaded());
  EXPECT_EQ(f.CurrentLevelName(), "L2(Clone)");
  EXPECT_EQ(f.StoredLevel(), 2);
}

// A won level is written to the save file at once, not only when the next level loads.
TEST(VLLevelManager, UnlockingTheNextLevelSavesItAtOnce) {
  testing_support::TempDir dir;
  engine::WorldConfig config = testing_support::QuietConfig();
  config.saveDir = dir.Path();
  Flow f(std::move(config));
  auto& lm = f.MakeLevelManager();
  lm.Initialize();
  ASSERT_TRUE(f.RunUntilLoaded());
  lm.UnlockNextLevel();
  engine::Log log;
  log.SetConsole(false);
  // A second store reads the directory while the first world is still alive, so the 2 must already
  // be on disk and not just in memory.
  EXPECT_EQ(engine::KeyValueStore(log, dir.Path()).GetInt("vl_current_level"), 2);
}

TEST(VLLevelManager, ALoadStoppedHalfWayDoesNotBlockLaterLoads) {
  Flow f;
  auto& lm = f.MakeLevelManager();
  lm.Initialize();
  ASSERT_TRUE(lm.IsLoading());
  lm.GetObject().SetActive(false);  // stops its routines
  // Deactivating stops the routine before its last step, so IsLoading has to notice that. If it
  // stayed true, the LoadLevel below would be refused.
  EXPECT_FALSE(lm.IsLoading());
  lm.GetObject().SetActive(true);
  lm.LoadLevel(2);
  ASSERT_TRUE(f.RunUntilLoaded());
  EXPECT_EQ(f.CurrentLevelName(), "L2(Clone)");
}

TEST(VLLevelManager, SavesTheStoreWhenDestroyed) {
  testing_support::TempDir save;
  {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.saveDir = save.Path();
    Flow f(config);
    auto& lm = f.MakeLevelManager();
    lm.Initialize();
    // Loading alone does not write the file, which makes its later appearance meaningful.
    EXPECT_FALSE(std::filesystem::exists(save.Path() / "settings.json"));
    f.world.Destroy(&lm.GetObject());
    f.world.Step(1.0f / 60);
    // Checked inside the block, before the world goes, so the save comes from destroying the
    // manager and not from tearing down the world.
    EXPECT_TRUE(std::filesystem::exists(save.Path() / "settings.json"));
  }
  engine::Log log;
  log.SetConsole(false);
  engine::KeyValueStore store(log, save.Path());
  EXPECT_EQ(store.GetInt("vl_current_level"), 1);
}

}  // namespace level_manager_test
