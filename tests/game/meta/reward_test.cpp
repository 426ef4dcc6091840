/*
 * Rewards are read from JSON, collected, and checked by what they change: currency values, item
 * lock states, perk uses and raised channels. Collect pays the elements in order and tells its
 * callbacks which items and currencies were given. Lock states and their stored numbers are also
 * tested apart from rewards. The fixture writes the content files first and makes the world on
 * first use, with a registry that also knows the test's own holder type.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/events/RegisterEvents.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/store/KeyValueStore.h"
#include "framework/FrameworkTypes.h"
#include "framework/economy/VL_Currency.h"
#include "game/GameTypes.h"
#include "game/meta/Reward.h"
#include "game/perks/Perk.h"
#include "services/ServicesTypes.h"
#include "support/TestWorld.h"

namespace reward_test {

// Holds a reward the way missions, bars and chests author theirs.
class RewardHolder : public engine::Asset {
 public:
  game::Reward reward;
};

std::shared_ptr<const engine::TypeRegistry> Types() {
  // Built on the first call and then shared by the worlds of the tests here.
  static const std::shared_ptr<const engine::TypeRegistry> registry = [] {
    auto r = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*r);
    Vorlund::RegisterFrameworkTypes(*r);
    services::RegisterServicesTypes(*r);
    game::RegisterGameTypes(*r);
    // The name given here is the "type" that reward.json uses, and the field makes reward readable
    // from that file.
    engine::ClassBuilder<RewardHolder>(engine::RegisterClass<RewardHolder, engine::Asset>(*r, "RewardHolder"))
        .Field("reward", &RewardHolder::reward);
    return r;
  }();
  return registry;
}

class RewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("coins.json", R"({"type": "VL_Currency", "startAmount": 10})");
    dir.Write("items/a.json", R"({"type": "GalleryItem", "lockState": "Owned"})");
    dir.Write("items/b.json", R"({"type": "GalleryItem", "availability": false})");
    dir.Write("items/c.json", R"({"type": "GalleryItem"})");
    dir.Write("items/d.json", R"({"type": "GalleryItem"})");
    dir.Write("pack.json", R"({"type": "GalleryItemsPack", "data": ["items/a", null, "items/b", "items/c", "items/d"]})");
    dir.Write("shield.json", R"({"type": "Perk"})");
    dir.Write("bonus.json", R"({"type": "VoidEventChannel"})");
  }
  engine::World& World() {
    // Made on first use, so a test can add its own files, such as reward.json, before the world
    // exists.
    if (!world) {
      engine::WorldConfig config = testing_support::QuietConfig();
      config.contentDir = dir.Path();
      config.types = Types();
      world = std::make_unique<engine::World>(config);
    }
    return *world;
  }
  template <class T>
  T* Load(const std::string& path) {
    T* asset = World().Assets().template Load<T>(path);
    EXPECT_NE(asset, nullptr) << path << (World().Assets().Errors().empty() ? "" : World().Assets().Errors()[0]);
    return asset;
  }
  game::GalleryItem* Item(const std::string& name) { return Load<game::GalleryItem>("items/" + name); }

  testing_support::TempDir dir;
  // Declared after dir so that it is destroyed first, while the content directory still exists.
  std::unique_ptr<engine::World> world;
};

TEST_F(RewardTest, AuthoredElementsPayInOrderAndReportWhatTheyGave) {
  // Only the first element changes the coins, 10 + 25 = 35. The pack gives one item, the first
  // that can be given, which is c; the Item element then gives d.
  dir.Write("reward.json", R"({"type": "RewardHolder", "reward": {"elements": [
    {"type": "Currency", "currency": "coins", "amount": 25},
    {"type": "Currency", "amount": 99},
    {"type": "ItemFromPack", "itemPack": "pack"},
    {"type": "Item", "item": "items/d"},
    {"type": "PerkUses", "perk": "shield", "perkAmount": 3},
    {"type": "Other", "genericCollect": [{"target": "bonus", "call": "Raise"}]}]}})");
  auto* holder = Load<RewardHolder>("reward");
  ASSERT_NE(holder, nullptr);
  int bonus = 0;
  Load<engine::VoidEventChannel>("bonus")->RegisterNoPayload(&bonus, nullptr, [&] { ++bonus; });
  std::vector<std::string> owned, earned;
  holder->reward.Collect([&](game::GalleryItem* item) { owned.push_back(item->Name()); },
                         [&](Vorlund::VL_Currency* c) { earned.push_back(c->Name()); });

  EXPECT_TRUE(holder->reward.Collected);
  EXPECT_FLOAT_EQ(Load<Vorlund::VL_Currency>("coins")->Value(), 35);
  // The element without a currency gave nothing and reported nothing.
  EXPECT_EQ(earned, (std::vector<std::string>{"coins"}));
  // The pack skips the owned item, the null entry and the unavailable one.
  EXPECT_EQ(owned, (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(Item("c")->LockState(), game::ItemLockState::Owned);
  // The new state is in the store as well, as the number 2 for Owned.
  EXPECT_EQ(World().Store().GetInt("ItemLock_d"), 2);
  EXPECT_EQ(Item("b")->LockState(), game::ItemLockState::Locked);
  EXPECT_EQ(Load<game::Perk>("shield")->UsesCount(), 3);
  EXPECT_EQ(bonus, 1);

  // Collecting again pays again; the pack has nothing locked left, so it gives nothing.
  owned.clear();
  // The second callback may be left out. Collected does not block another payment: coins go to 35
  // + 25 = 60 and perk uses to 3 + 3 = 6. The Item element reports d again although it is already
  // owned.
  holder->reward.Collect([&](game::GalleryItem* item) { owned.push_back(item->Name()); });
  EXPECT_FLOAT_EQ(Load<Vorlund::VL_Currency>("coins")->Value(), 60);
  EXPECT_EQ(owned, (std::vector<std::string>{"d"}));
  EXPECT_EQ(Load<game::Perk>("shield")->UsesCount(), 6);
  holder->reward.Reset();
  EXPECT_FALSE(holder->reward.Collected);
}

TEST_F(RewardTest, StoredLockStatesAreReadClampedAndFreshItemsStoreTheirStart) {
  auto& store = World().Store();
  // Written before this test first asks for an item, so that a, c and d start from a stored state.
  store.SetInt("ItemLock_a", 7);
  store.SetInt("ItemLock_c", -3);
  store.SetInt("ItemLock_d", 1);
  EXPECT_EQ(Item("a")->LockState(), game::ItemLockState::Owned);
  EXPECT_EQ(Item("c")->LockState(), game::ItemLockState::Locked);
  // The clamped state is written back: -3 becomes 0. The default 99 would show if the key were
  // absent.
  EXPECT_EQ(World().Store().GetInt("ItemLock_c", 99), 0);
  EXPECT_EQ(Item("d")->LockState(), game::ItemLockState::Unlocked);
  // Never stored: takes its authored start and stores it.
  EXPECT_EQ(Item("b")->LockState(), game::ItemLockState::Locked);
  EXPECT_TRUE(World().Store().HasKey("ItemLock_b"));
}

}  // namespace reward_test
