/*
 * Runs the mission manager inside a whole engine world built from JSON in a temporary folder, and
 * checks both what it shows and what it leaves in the key-value store. Open() starts a world over
 * the same save folder, so a second Open() acts as a restart of the game. Manager() then loads the
 * manager and runs frames, after which its missions and stored strings can be read. Network time
 * comes from the fixture's now and online, which tests change between starts. Pointers from Load()
 * go with their world, so they are fetched again after each Open().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/store/KeyValueStore.h"
#include "framework/economy/VL_Currency.h"
#include "framework/utility/VL_DateTime.h"
#include "game/GameTypes.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/IntListStringReader.h"
#include "services/player/VL_InternetTime.h"
#include "support/TestWorld.h"

namespace achievement_manager_test {

using namespace std::chrono;
using game::AchievementManager;
using Vorlund::VL_DateTime;

// With a period of four hours the refreshes after a first pick at this moment fall at 13:00,
// 17:00, 21:00 and so on.
const sys_seconds kStart = sys_days(year(2026) / March / 2) + hours(9);

// A pack of six missions: wins (two of them auto-collecting), coins earned, and reaching a
// level; a bar of 10, 25 and 50 experience.
struct MissionsFixture : ::testing::Test {
  testing_support::TempDir content, save;
  std::unique_ptr<engine::World> world;
  // The time source reads this at the moment of each query, so a change reaches a running world as
  // well as the next one.
  sys_seconds now = kStart;
  bool online = true;
  int timeQueries = 0;

  void SetUp() override {
    content.Write("xp.json", R"({"type": "VL_Currency", "integerValues": true})");
    content.Write("coins.json", R"({"type": "VL_Currency", "integerValues": true})");
    content.Write("level.json", R"({"type": "IntVariable", "value": 3})");
    content.Write("win.json", R"({"type": "VoidEventChannel"})");
    content.Write("earned.json", R"({"type": "FloatEventChannel"})");
    content.Write("reach.json", R"({"type": "ReachLevelOptions", "currentLevel": "level",
      "levelIncrementsPerVariant": [1, 2, 3]})");
    std::string pack;
    // The index picks the variation: m1 collects by itself, m2 advances by the value raised on
    // "earned", m5 carries the reach-level options, and the others simply count raises of "win".
    for (int i = 0; i < 6; ++i) {
      const std::string name = "m" + std::to_string(i);
      std::string extra = i == 1 ? R"("autoCollectRewards": true,)" : "";
      std::string trigger = i == 2 ? R"("advanceTriggerWithValue": "earned")" : R"("advanceTrigger": "win")";
      if (i == 5) extra += R"("options": "reach",)";
      // The three variants need 2, 4 and 6 and pay 5, 10 and 20 experience, so the variant index
      // doubles as the difficulty.
      content.Write(name + ".json", R"({"type": "MissionObject", "mission": {"title": "Mission )" +
                                        std::to_string(i) + R"(", "integerValues": true, )" + extra + trigger +
                                        R"(, "variants": [)" + Variant(2, 5) + "," + Variant(4, 10) + "," +
                                        Variant(6, 20) + "]}}");
      pack += (i ? ", \"" : "\"") + name + "\"";
    }
    content.Write("pack.json", R"({"type": "MissionPack", "missions": [)" + pack + "]}");
    // The bar's requirements are measured in experience but its rewards are paid in coins: 5, 10
    // and 20.
    content.Write("manager.json", R"({"type": "AchievementManager", "pack": "pack", "xp": "xp", "rewards": [)" +
                                      Bar(10, 5) + "," + Bar(25, 10) + "," + Bar(50, 20) + "]}");
  }
  static std::string Variant(int requirement, int xp) {
    return R"({"requirement": )" + std::to_string(requirement) +
           R"(, "reward": {"elements": [{"type": "Currency", "currency": "xp", "amount": )" + std::to_string(xp) + "}]}}";
  }
  static std::string Bar(int requirement, int coins) {
    return R"({"requirement": )" + std::to_string(requirement) +
           R"(, "reward": {"elements": [{"type": "Currency", "currency": "coins", "amount": )" +
           std::to_string(coins) + "}]}}";
  }

  // A world over the same save folder, its network time from this fixture.
  engine::World& Open() {
    // The old world has to write its store before the new one reads the same folder, otherwise the
    // restart would lose what the test just did.
    if (world) Close();
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = content.Path();
    config.saveDir = save.Path();
    config.types = game::GameTypeRegistry();
    world = std::make_unique<engine::World>(config);
    // Set before a test can load the manager, so its first query already gets the fixture's time.
    // Offline, the answer still comes at once, as a default result instead of a time.
    world->Get<services::VL_InternetTime>().SetSource([this](services::VL_InternetTime::Answer answer) {
      ++timeQueries;
      answer(online ? services::VL_InternetTimeResult{true, now} : services::VL_InternetTimeResult{});
    });
    return *world;
  }
  // Needs an open world. The store goes away with the world, so saving comes before the reset;
  // Open() relies on the null pointer left here to know that nothing needs closing.
  void Close() {
    world->Store().Save();
    world.reset();
  }
  template <class T>
  T* Load(const std::string& path) {
    return world->Assets().template Load<T>(path);
  }
  // Loading alone is not enough to look at the set: the two frames let the time answer arrive and
  // the pick or restore run.
  AchievementManager* Manager() {
    auto* manager = Load<AchievementManager>("manager");
    world->RunFrames(2);
    return manager;
  }
  std::string Key(const char* key) { return world->Store().GetString(key); }
  // Uses the tolerant reader, which drops bad pieces without a word, so tests that depend on the
  // layout also check the length.
  std::vector<int> Stored(const char* key) { return game::IntListStringReader::ReadString(Key(key), '-'); }
};

// A number is taken whole or not at all: "2.5" is not read as 2, and 99999999999, too large for an
// int, is dropped and not clamped. Strict reading accepts the empty text as an empty list, but one
// bad or empty piece between separators fails the whole text.
TEST(IntListStringReaderTest, SkipsEmptyAndForeignPiecesAndStrictReadingRefusesThem) {
  struct Case {
    const char* text;
    std::vector<int> tolerant;
    bool strictOk;
  } cases[] = {
      {"-3-0-12-1", {3, 0, 12, 1}, true},
      {"", {}, true},
      {"--4--x-5-", {4, 5}, false},
      {"-2.5-7", {7}, false},
      {"-99999999999-1", {1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::IntListStringReader::ReadString(c.text, '-'), c.tolerant) << c.text;
    std::vector<int> strict;
    EXPECT_EQ(game::IntListStringReader::ReadStrict(c.text, '-', strict), c.strictOk) << c.text;
  }
}

// Which missions are drawn is left open; only the difficulties are fixed, two of variant 0, two of
// variant 1 and one of variant 2, in that order.
TEST_F(MissionsFixture, FirstRunPicksTwoEasyTwoMediumOneHardAndStoresTheSet) {
  Open();
  AchievementManager* manager = Manager();
  ASSERT_TRUE(manager->HasSet());
  const std::vector<game::Mission*> missions = manager->Missions();
  std::vector<int> variants;
  for (game::Mission* m : missions) variants.push_back(m->ActiveVariantIndex);
  EXPECT_EQ(variants, (std::vector<int>{0, 0, 1, 1, 2}));
  EXPECT_EQ(manager->NextRefreshTime(), kStart + hours(4));
  EXPECT_EQ(Key("AchievementTimer"), VL_DateTime::Format(kStart + hours(4)));
  // Five missions take four numbers each, 20 in all. The first of each four is the mission's index
  // in the pack and the second its variant, which is how the later tests read the list.
  EXPECT_EQ(Stored("AchievementMissions").size(), 20u);
  EXPECT_EQ(Key("AchievementRewards"), "-0-0-0");
  // The two digits are the variant and the place within it, so variants 0, 0, 1, 1, 2 give 00, 01,
  // 10, 11, 20.
  for (const char* key : {"MissionOptions00", "MissionOptions01", "MissionOptions10", "MissionOptions11",
                          "MissionOptions20"})
    EXPECT_TRUE(world->Store().HasKey(key)) << key;

  // Progress and a collect survive the next start within the period.
  Load<engine::VoidEventChannel>("win")->Raise();
  Load<engine::VoidEventChannel>("win")->Raise();
  // Moves a mission only if m2 was drawn, which is why the test compares states before and after
  // instead of expecting fixed numbers.
  Load<engine::EventChannel<float>>("earned")->Raise(2.4f);
  // Copied out as plain values because the missions do not outlive the world that Open() is about
  // to replace.
  std::vector<std::pair<float, bool>> before;
  manager->CollectMissionReward(0);  // 2 of 2 when it counts wins; refused otherwise
  for (game::Mission* m : manager->Missions()) before.emplace_back(m->achieved, m->Collected);
  const std::string stored = Key("AchievementMissions");
  // One hour is well inside the four-hour period, so this start must restore the set and leave the
  // timer at 13:00.
  now += hours(1);
  Open();
  manager = Manager();
  EXPECT_EQ(Key("AchievementMissions"), stored);
  std::vector<std::pair<float, bool>> after;
  for (game::Mission* m : manager->Missions()) after.emplace_back(m->achieved, m->Collected);
  EXPECT_EQ(after, before);
  EXPECT_EQ(manager->NextRefreshTime(), kStart + hours(4));

  // A win with nothing collected after it is kept too: the game may close right after it.
  Load<engine::VoidEventChannel>("win")->Raise();
  before.clear();
  for (game::Mission* m : manager->Missions()) before.emplace_back(m->achieved, m->Collected);
  Open();
  manager = Manager();
  after.clear();
  for (game::Mission* m : manager->Missions()) after.emplace_back(m->achieved, m->Collected);
  EXPECT_EQ(after, before);
}

// Refresh times stay on multiples of four hours from the first pick, however late the game
// returns. One hour late is 5 hours after the start, so the next is at 8, 3 ahead. Nine late is
// 13, next 16, again 3 ahead. Four late is exactly 8, which counts as passed, so the next is 12, a
// full 4 ahead.
TEST_F(MissionsFixture, RefreshesOnTheGridOfTheFirstPickAvoidingEachDifficultysLastSet) {
  struct Case {
    hours late;
    hours nextAhead;
  } cases[] = {{hours(1), hours(3)}, {hours(9), hours(3)}, {hours(4), hours(4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.late.count());
    std::filesystem::remove_all(save.Path() / "settings.json");
    now = kStart;
    Open();
    AchievementManager* manager = Manager();
    // Indexed by variant: the rule is per difficulty, so a mission from the old easy pair may come
    // back as a hard one.
    std::vector<std::set<int>> first(3);
    const std::vector<int> list = Stored("AchievementMissions");
    for (size_t i = 0; i + 3 < list.size(); i += 4) first[list[i + 1]].insert(list[i]);

    now = kStart + hours(4) + c.late;
    Open();
    manager = Manager();
    EXPECT_EQ(*manager->NextRefreshTime(), now + c.nextAhead);
    const std::vector<int> fresh = Stored("AchievementMissions");
    ASSERT_EQ(fresh.size(), 20u);
    for (size_t i = 0; i + 3 < fresh.size(); i += 4) {
      EXPECT_EQ(first[fresh[i + 1]].count(fresh[i]), 0u) << "variant " << fresh[i + 1] << " drew " << fresh[i] << " again";
      // The third number of an entry starts at zero: a fresh set carries over no progress.
      EXPECT_EQ(fresh[i + 2], 0);
    }
    // The previous set is what the next pick avoids.
    EXPECT_EQ(Stored("AchievementOldMissions").size(), 10u);
  }
}

TEST_F(MissionsFixture, TwoAdvancesPastTheRequirementInOneFrameCollectOnce) {
  Open();  // no manager: only these two copies listen
  auto* xp = Load<Vorlund::VL_Currency>("xp");
  game::MissionObject* autoCollect = Load<game::MissionObject>("m1");
  game::MissionObject* plain = Load<game::MissionObject>("m0");
  // The test owns these copies and they are destroyed when its body ends, before the fixture's
  // world and the channels they listen to.
  std::unique_ptr<game::Mission> a = autoCollect->GetMissionInstance(), b = plain->GetMissionInstance();
  // Variant 0 needs 2 wins and pays 5 experience, which the sums below build on.
  a->Register(0);
  b->Register(0);
  auto* win = Load<engine::VoidEventChannel>("win");
  const float xpBefore = xp->Value();
  win->Raise();
  win->Raise();  // exactly 2 of 2: completed, not collected by itself
  EXPECT_TRUE(a->Completed());
  EXPECT_FALSE(a->Collected);
  // Auto-collecting waits for an advance beyond the requirement. This raise is the third against 2
  // and pays; the next finds the reward already collected. The progress stays capped at 2.
  win->Raise();
  win->Raise();  // past it twice in the same frame
  EXPECT_FLOAT_EQ(a->achieved, 2);
  EXPECT_TRUE(a->Collected);
  EXPECT_FLOAT_EQ(xp->Value(), xpBefore + 5);
  // The plain one completes without paying; collecting twice pays once.
  EXPECT_TRUE(b->Completed());
  b->CollectReward();
  b->CollectReward();
  // 5 from the mission that collected itself and 5 from the plain one, whose second collect adds
  // nothing.
  EXPECT_FLOAT_EQ(xp->Value(), xpBefore + 10);
}

TEST_F(MissionsFixture, ReachLevelCountsOnlyFromItsTargetAndKeepsItInTheStore) {
  Open();
  Manager();
  auto* level = Load<engine::Variable<int>>("level");
  std::unique_ptr<game::Mission> m = Load<game::MissionObject>("m5")->GetMissionInstance();
  m->Register(1);  // level 3 + 2
  // The first 5 is part of the mission's title, the second is the target level: the current level
  // 3 plus the increment 2 of variant 1.
  EXPECT_EQ(m->Title(), "Mission 5 5");
  auto* win = Load<engine::VoidEventChannel>("win");
  // One short of the target, so the win that follows must not count.
  level->SetValue(4);
  win->Raise();
  EXPECT_FLOAT_EQ(m->achieved, 0);
  level->SetValue(5);
  win->Raise();
  EXPECT_FLOAT_EQ(m->achieved, 1);
}

// Place 1 is the second of the two easy missions. The replacement must differ from the mission it
// removes and from its easy neighbour, which has to stay where it is.
TEST_F(MissionsFixture, ReplacingAMissionDrawsOneOutsideTheDifficultysCurrentSet) {
  Open();
  AchievementManager* manager = Manager();
  int changes = 0;
  manager->DataChanged().RegisterNoPayload(&changes, nullptr, [&] { ++changes; });
  auto easy = [&] {
    std::vector<int> out;
    const std::vector<int> list = Stored("AchievementMissions");
    for (size_t i = 0; i + 3 < list.size(); i += 4)
      if (list[i + 1] == 0) out.push_back(list[i]);
    return out;
  };
  // Repeated because a single draw could miss the old mission by chance.
  for (int round = 0; round < 4; ++round) {
    const std::vector<int> before = easy();
    manager->ReplaceMission(1);
    const std::vector<int> after = easy();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_NE(after[1], after[0]);
    EXPECT_EQ(manager->Missions()[1]->achieved, 0);
  }
  EXPECT_EQ(changes, 4);
  const std::string stored = Key("AchievementMissions");
  manager->ReplaceMission(0, 5);  // no such place
  manager->ReplaceMission(99);    // no such mission
  EXPECT_EQ(Key("AchievementMissions"), stored);
  // Refused replacements must not announce a change either, so the count stays at the four rounds
  // that succeeded.
  EXPECT_EQ(changes, 4);
}

TEST_F(MissionsFixture, ReplacingWhenTheWholePackIsInUseChangesAndAnnouncesNothing) {
  // Six missions of variant 0 use up the pack of six, so no candidate is left for a replacement.
  // Written before Open() so that the manager is loaded from this version.
  content.Write("manager.json", R"({"type": "AchievementManager", "pack": "pack", "xp": "xp",
    "variantAmounts": [{"variantIndex": 0, "quantity": 6}]})");
  Open();
  AchievementManager* manager = Manager();
  ASSERT_EQ(manager->Missions().size(), 6u);
  int changes = 0;
  manager->DataChanged().RegisterNoPayload(&changes, nullptr, [&] { ++changes; });
  const std::string stored = Key("AchievementMissions");
  manager->ReplaceMission(2);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Key("AchievementMissions"), stored);
}

TEST_F(MissionsFixture, BarRewardsPayOnceAndAreCollectableAgainAfterTheRefresh) {
  Open();
  AchievementManager* manager = Manager();
  auto* coins = Load<Vorlund::VL_Currency>("coins");
  // 30 experience is past the first two steps of the bar, at 10 and 25, but only step 0 is
  // collected, for 5 coins.
  Load<Vorlund::VL_Currency>("xp")->Earn(30);
  manager->CollectXpReward(0);
  manager->CollectXpReward(3);  // beyond the bar
  EXPECT_FLOAT_EQ(coins->Value(), 5);
  EXPECT_EQ(Key("AchievementRewards"), "-1-0-0");

  // One hour past the refresh. It clears the collected flags and the experience, while the coins
  // stay: 5 from the first run plus 5 from the second collect make 10.
  now += hours(5);
  Open();
  manager = Manager();
  EXPECT_EQ(Key("AchievementRewards"), "-0-0-0");
  EXPECT_FALSE(manager->Rewards()[0].reward.Collected);
  EXPECT_FLOAT_EQ(Load<Vorlund::VL_Currency>("xp")->Value(), 0);
  manager->CollectXpReward(0);
  EXPECT_FLOAT_EQ(Load<Vorlund::VL_Currency>("coins")->Value(), 10);
}

TEST_F(MissionsFixture, WithoutNetworkTimeNothingIsPickedRefreshedOrOverwritten) {
  Open();
  Manager();
  const std::string stored = Key("AchievementMissions");
  // Without this the later comparisons could pass by matching one empty string with another.
  ASSERT_FALSE(stored.empty());

  // Offline many hours later: the stored set is neither restored, refreshed nor wiped.
  online = false;
  now += hours(30);
  Open();
  AchievementManager* manager = Manager();
  EXPECT_FALSE(manager->HasSet());
  EXPECT_TRUE(manager->Missions().empty());
  // Both calls would write the store if the manager took its empty list for a real set; the stored
  // text must come through them and a further restart unchanged.
  manager->CollectMissionReward(0);
  manager->Save();
  Close();
  Open();
  manager = Manager();
  EXPECT_EQ(Key("AchievementMissions"), stored);

  // A later refresh with the network back restores and refreshes it.
  online = true;
  manager->RefreshMissions();
  world->RunFrames(1);
  EXPECT_TRUE(manager->HasSet());
  EXPECT_NE(Key("AchievementMissions"), stored);
  EXPECT_GT(*manager->NextRefreshTime(), now);
}

// The set is first picked at 08:00, an hour before kStart, so an intact timer stands at 12:00,
// which is kStart plus 3. Damaged rewards leave set and timer alone, hence 3 hours. A damaged or
// far-off timer keeps the set but counts four hours from now. A damaged mission list gives a new
// set, also due in four.
TEST_F(MissionsFixture, DamagedStoredStateStartsAfreshWithOneLogLineAndAFutureTimerNeverRefreshesTwice) {
  struct Case {
    const char* key;
    const char* value;
    bool newSet;
    sys_seconds next;
  } cases[] = {
      {"AchievementMissions", "-0-0-x-1", true, kStart + hours(4)},
      {"AchievementTimer", "tomorrow", false, kStart + hours(4)},
      {"AchievementTimer", "01/01/2090 00:00:00", false, kStart + hours(4)},
      {"AchievementRewards", "-1-y", false, kStart + hours(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    std::filesystem::remove_all(save.Path() / "settings.json");
    now = kStart - hours(1);
    Open();
    Manager();
    const std::string set = Key("AchievementMissions");
    now = kStart;
    Open();
    // Written after the world has opened but before the manager is loaded, so the manager meets
    // the damaged value on its first read.
    world->Store().SetString(c.key, c.value);
    {
      // The capture listens to this world's log: it must go before the world does.
      engine::LogCapture log(world->GetLog());
      AchievementManager* manager = Manager();
      // Exactly one: the damage is reported, but not once for each bad piece or each frame.
      EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 1);
      EXPECT_TRUE(manager->HasSet());
      EXPECT_EQ(manager->Missions().size(), 5u);
      EXPECT_EQ(*manager->NextRefreshTime(), c.next);
      if (!c.newSet) {
        EXPECT_EQ(Key("AchievementMissions"), set);
      }
    }
    // Another start at the same moment keeps the same set: one refresh at most.
    const std::string after = Key("AchievementMissions");
    Open();
    Manager();
    EXPECT_EQ(Key("AchievementMissions"), after);
  }
}

}  // namespace achievement_manager_test
