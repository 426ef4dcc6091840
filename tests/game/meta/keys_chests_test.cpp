// Keys picked up on the board, the chest prizes and the chest panel of the shipped content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "framework/economy/VL_Currency.h"
#include "game/GameTypes.h"
#include "game/meta/KeysAndChests.h"
#include "game/meta/UIShowReward.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace keys_chests_test {

using game::ChestRewards;
using game::KeyCollectible;

class ChestRewardsTest : public ::testing::Test {
 protected:
  testing_support::TempDir content;
  std::unique_ptr<engine::World> world;

  // Eight ordinary rewards of 1..8 coins; the best prize is the first locked item of a pack.
  ChestRewards* Make(const std::string& chances, bool packSpent = false) {
    std::string base;
    for (int i = 1; i <= 8; ++i)
      base += std::string(i > 1 ? "," : "") + R"({"elements": [{"type": "Currency", "currency": "coins", "amount": )" +
              std::to_string(i) + "}]}";
    content.Write("coins.json", R"({"type": "VL_Currency"})");
    content.Write("skin.json", std::string(R"({"type": "SkinData", "lockState": )") + (packSpent ? "\"Owned\"" : "\"Locked\"") + "}");
    content.Write("pack.json", R"({"type": "GalleryItemsPack", "data": ["skin"]})");
    content.Write("id.json", R"({"type": "StringVariable"})");
    content.Write("resource.json", R"({"type": "VoidEventChannel"})");
    content.Write("chests.json", R"({"type": "ChestRewards", "chances": )" + chances +
                                     R"(, "bestPrize": {"elements": [{"type": "ItemFromPack", "itemPack": "pack"}]},
        "bestPrizeBackup": {"elements": [{"type": "Currency", "currency": "coins", "amount": 100}]},
        "gaResourceEvent": "resource", "gaResourceId": "id", "baseRewards": [)" + base + "]}");
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = content.Path();
    config.types = game::GameTypeRegistry();
    world = std::make_unique<engine::World>(config);
    auto* chests = world->Assets().Load<ChestRewards>("chests");
    EXPECT_NE(chests, nullptr) << (world->Assets().Errors().empty() ? "" : world->Assets().Errors()[0]);
    return chests;
  }
};

// Each sequence holds every ordinary reward once and the best prize once; the prize's place
// follows the chance steps: 0.1 for each of the first four chests, 0.5 from the fifth on, and
// the last place when no roll placed it before.
TEST_F(ChestRewardsTest, TheBestPrizeComesOnceMoreLikelyTheMoreChestsAreOpened) {
  ChestRewards* chests = Make(R"([{"chance": 0.1, "openedChests": 0}, {"chance": 0.5, "openedChests": 4}])");
  ASSERT_NE(chests, nullptr);
  const int rounds = 4000;
  std::vector<int> places(9, 0);
  for (int r = 0; r < rounds; ++r) {
    chests->GenerateNewSequence();
    const auto& sequence = chests->RewardSequence();
    ASSERT_EQ(sequence.size(), 9u);
    int best = 0;
    std::vector<int> seen(8, 0);
    for (const game::Reward* reward : sequence) {
      if (reward == &chests->bestPrize) {
        ++best;
        continue;
      }
      const auto k = reward - chests->baseRewards.data();
      ASSERT_TRUE(k >= 0 && k < 8);
      ++seen[static_cast<size_t>(k)];
    }
    ASSERT_EQ(best, 1);
    ASSERT_EQ(seen, std::vector<int>(8, 1));
    ++places[static_cast<size_t>(chests->BestPrizePlace())];
  }
  const auto share = [&](int place) { return static_cast<double>(places[static_cast<size_t>(place)]) / rounds; };
  EXPECT_NEAR(share(0), 0.1, 0.02);
  EXPECT_NEAR(share(3), 0.1 * 0.9 * 0.9 * 0.9, 0.02);
  EXPECT_NEAR(share(4), 0.9 * 0.9 * 0.9 * 0.9 * 0.5, 0.03);
  EXPECT_NEAR(share(8), 0.9 * 0.9 * 0.9 * 0.9 * 0.5 * 0.5 * 0.5 * 0.5, 0.02);

  // Remote percentages replace the steps' chances in order.
  chests->SetChancesFromRemoteConfigs("5,x,40,77");
  EXPECT_FLOAT_EQ(chests->chances[0].chance, 0.05f);
  EXPECT_FLOAT_EQ(chests->chances[1].chance, 0.4f);
}

// A pack with nothing locked left gives the backup, which analytics counts as an ordinary chest.
TEST_F(ChestRewardsTest, ASpentBestPrizeIsReplacedByTheBackup) {
  ChestRewards* chests = Make(R"([{"chance": 1, "openedChests": 0}])", true);
  ASSERT_NE(chests, nullptr);
  chests->GenerateNewSequence();
  EXPECT_EQ(chests->BestPrizePlace(), 0);
  EXPECT_EQ(chests->RewardSequence()[0], &chests->bestPrizeBackup);
  chests->OnCollect(0);
  chests->OnCollect(9);  // outside the sequence: nothing
  EXPECT_FLOAT_EQ(world->Assets().Load<Vorlund::VL_Currency>("coins")->Value(), 100);
  EXPECT_EQ(world->Assets().Load<engine::Variable<std::string>>("id")->Value(), "chestOpened");
}

// The shipped key: picked up below three keys, flying off and announcing the count; a fourth
// key on the board stays where it is while three are held.
TEST(KeyCollectible, AFourthKeyStaysOnTheBoard) {
  engine::World world(testing_support::ShippedContentConfig());
  auto* keys = world.Assets().Load<Vorlund::VL_Currency>("currencies/keys");
  auto* key = world.Assets().Load<engine::Template>("templates/pieces/key");
  auto* announced = world.Assets().Load<engine::EventChannel<int>>("channels/meta/onKeyCollected");
  ASSERT_TRUE(keys && key && announced);
  std::vector<int> counts;
  announced->Register(&counts, nullptr, [&](const int& n) { counts.push_back(n); });
  world.CreateScene("board");
  for (int held : {2, 3}) {
    SCOPED_TRACE(std::to_string(held) + " keys held");
    keys->SetValue(static_cast<float>(held));
    engine::Object* made = world.Instantiate(*key);
    auto* piece = made->GetComponent<KeyCollectible>();
    ASSERT_NE(piece, nullptr);
    piece->Collect();
    world.RunFrames(60);
    EXPECT_EQ(piece->Collected(), held < 3);
    EXPECT_EQ(made->ActiveSelf(), held >= 3);
    EXPECT_FLOAT_EQ(keys->Value(), 3);
  }
  EXPECT_EQ(counts, std::vector<int>{3});
}

// The shipped chest panel: three keys open three chests, then the others wait for a video,
// which gives three more; the ninth reward's view closing closes the panel.
TEST(UIPanelChest, ThreeKeysThenAVideoForEachThreeMore) {
  engine::World world(testing_support::ShippedContentConfig());
  auto* keys = world.Assets().Load<Vorlund::VL_Currency>("currencies/keys");
  auto* coins = world.Assets().Load<Vorlund::VL_Currency>("currencies/coins");
  ASSERT_TRUE(keys && coins);
  world.CreateScene("meta");
  engine::Object* counter = world.Instantiate(*world.Assets().Load<engine::Template>("templates/hud/keyCounter"));
  engine::Object* made = world.Instantiate(*world.Assets().Load<engine::Template>("templates/meta/chestPanel"));
  world.RunFrames(2);
  auto* adapter = counter->GetComponent<game::KeyChestPanelAdapter>();
  auto* panel = made->GetComponent<game::UIPanelChest>();
  ASSERT_TRUE(adapter && panel);
  keys->SetValue(2);
  adapter->CheckKeyValue();  // two keys open nothing
  world.RunFrames(30);
  EXPECT_FALSE(panel->IsShown());
  keys->SetValue(3);
  adapter->CheckKeyValue();
  world.RunFrames(60);
  ASSERT_TRUE(panel->IsShown());
  ASSERT_EQ(panel->chests.size(), 9u);
  const float coinsBefore = coins->Value();
  auto open = [&](int chest) {
    panel->chests[static_cast<size_t>(chest)]->Click();
    world.RunFrames(150);
  };
  for (int i = 0; i < 3; ++i) open(i);
  EXPECT_EQ(panel->AmountOpened(), 3);
  EXPECT_FLOAT_EQ(keys->Value(), 0);
  open(3);  // no key left: the chest stays shut
  EXPECT_EQ(panel->AmountOpened(), 3);
  EXPECT_FALSE(panel->chests[3]->Opened());
  for (int round = 0; round < 2; ++round) {
    panel->ReceiveRV("chest_keys");
    for (int i = 3 + 3 * round; i < 6 + 3 * round; ++i) open(i);
  }
  EXPECT_EQ(panel->AmountOpened(), 9);
  world.RunFrames(240);
  // The best prize waits on its view until the player equips it or leaves it for later.
  auto* best = made->GetComponentInChildren<game::UIBestReward>(true);
  ASSERT_NE(best, nullptr);
  if (best->GetObject().ActiveSelf()) {
    EXPECT_TRUE(panel->IsShown());
    best->Close();
    world.RunFrames(60);
  }
  EXPECT_FALSE(panel->IsShown());
  EXPECT_GT(coins->Value(), coinsBefore);
  EXPECT_FLOAT_EQ(keys->Value(), 0);  // the videos' keys open chests, they are never stored
}

// Two changes within the shown time keep the counter up until that long after the second.
TEST(UIGameKeysCollected, StaysUpUntilTheTimeAfterTheLastChange) {
  engine::World world(testing_support::ShippedContentConfig());
  world.CreateScene("hud");
  engine::Object* made = world.Instantiate(*world.Assets().Load<engine::Template>("templates/hud/keyCounter"));
  auto* counter = made->GetComponent<game::UIGameKeysCollected>();
  ASSERT_NE(counter, nullptr);
  world.RunFrames(1);
  counter->UpdateKeyCollected(1);
  world.RunFrames(120);  // 2 s
  counter->UpdateKeyCollected(2);
  engine::Object* shown = counter->panelAnimation.Get();
  ASSERT_NE(shown, nullptr);
  world.RunFrames(150);  // 4.5 s after the first, 2.5 after the second
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_TRUE(counter->keys[1]->ActiveSelf());
  EXPECT_FALSE(counter->keys[2]->ActiveSelf());
  world.RunFrames(60);
  EXPECT_FALSE(shown->ActiveSelf());
}

}  // namespace keys_chests_test
