/*
 * Checks a currency asset's arithmetic together with its side effects: what is written to the
 * key-value store, which channels are raised and in what order, and what is logged. The fixture
 * writes the asset as JSON, builds worlds over one content folder and one save folder, and turns
 * channel notifications into short texts such as "earned 5". Loading the currency already stores
 * and announces an amount, so tests interested in later changes load it first and then clear the
 * list. A test that needs other settings must rewrite the asset before it makes its world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/store/KeyValueStore.h"
#include "framework/economy/VL_Currency.h"
#include "framework/events/VL_ValueReference.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace vl_currency_test {

using Vorlund::VL_Currency;
using Vorlund::VL_CurrencyTransactionEvent;

// Content with a currency "coins" whose four notifications go to channels.
class CurrencyTest : public ::testing::Test {
 protected:
  testing_support::TempDir content;
  // Outlives the worlds made in a test, so a second world reads what the first one saved, as a
  // restarted game would.
  testing_support::TempDir save;
  std::vector<std::string> heard;

  void SetUp() override {
    for (const char* c : {"changed", "earned", "spent", "insufficient"})
      content.Write(std::string("channels/") + c + ".json", R"({"type": "VL_CurrencyTransactionEvent"})");
    WriteCoins(R"("startAmount": 10, "integerValues": false)");
  }
  // The fields are pasted into the JSON as they are, with a comma added after them, so pass at
  // least one field and no trailing comma. Calling this again replaces the file written by SetUp.
  void WriteCoins(const std::string& fields) {
    content.Write("currencies/coins.json", R"({"type": "VL_Currency", )" + fields +
                                               R"(, "onAmountChangedEvent": "channels/changed",
        "onEarnedEvent": "channels/earned", "onSpentEvent": "channels/spent",
        "onInsufficientAmountEvent": "channels/insufficient"})");
  }
  std::unique_ptr<engine::World> MakeWorld() {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = content.Path();
    config.saveDir = save.Path();
    config.types = game::GameTypeRegistry();
    auto world = std::make_unique<engine::World>(config);
    // Listen before the currency loads, to hear its first announcement.
    for (const char* c : {"changed", "earned", "spent", "insufficient"}) {
      auto* channel = world->Assets().Load<VL_CurrencyTransactionEvent>(std::string("channels/") + c);
      // The name is copied into the handler, which is called long after this loop has ended. The
      // address of the list serves as the owner key.
      channel->Register(&heard, nullptr, [this, name = std::string(c)](const float& v) {
        char text[64];
        // %g drops trailing zeros and float noise, so 13.6f is heard as "13.6" and 10 as "10".
        std::snprintf(text, sizeof text, "%s %g", name.c_str(), static_cast<double>(v));
        heard.push_back(text);
      });
    }
    return world;
  }
  // The first call in a world loads the currency, with its announcement. Later calls are expected
  // to return the same object.
  static VL_Currency* Coins(engine::World& world) { return world.Assets().Load<VL_Currency>("currencies/coins"); }
  using Heard = std::vector<std::string>;
};

TEST_F(CurrencyTest, FirstLoadStoresTheStartAmountAndLaterRunsReadTheStoredOne) {
  {
    // The inner scope destroys this world before the next one opens the same save folder.
    auto world = MakeWorld();
    VL_Currency* coins = Coins(*world);
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(world->Assets().Errors().empty());
    EXPECT_FLOAT_EQ(coins->Value(), 10);
    // The key is a fixed prefix plus the asset's file name without its folder. Renaming the asset
    // would therefore leave a stored amount behind under the old key.
    EXPECT_EQ(coins->StoreKey(), "VL_currency_coins");
    EXPECT_TRUE(world->Store().HasKey("VL_currency_coins"));
    EXPECT_FLOAT_EQ(world->Store().GetFloat("VL_currency_coins"), 10);
    EXPECT_EQ(heard, (Heard{"changed 10"}));
    coins->Earn(2.5f);
    ASSERT_TRUE(world->Store().Save());
  }
  heard.clear();
  auto world = MakeWorld();
  // 10 + 2.5 from the first run. The start amount in the file is ignored once the key exists.
  EXPECT_FLOAT_EQ(Coins(*world)->Value(), 12.5f);
  EXPECT_EQ(heard, (Heard{"changed 12.5"}));
}

TEST_F(CurrencyTest, EarnAndPayStoreAndNotifyInOrder) {
  auto world = MakeWorld();
  VL_Currency* coins = Coins(*world);
  heard.clear();

  coins->Earn(5);
  // The transaction is announced before the new total, and listeners may depend on that order.
  EXPECT_EQ(heard, (Heard{"earned 5", "changed 15"}));
  EXPECT_FLOAT_EQ(world->Store().GetFloat("VL_currency_coins"), 15);

  heard.clear();
  coins->Earn(-1.5f, false);  // negative lowers; no amount announcement
  EXPECT_EQ(heard, (Heard{"earned -1.5"}));
  // Leaving out the amount announcement does not leave out storing: 15 - 1.5 is in the store all
  // the same.
  EXPECT_FLOAT_EQ(world->Store().GetFloat("VL_currency_coins"), 13.5f);

  heard.clear();
  EXPECT_FALSE(coins->Pay(13.6f, true));  // more than the total by a fraction: refused
  // The refusal reports the amount asked for, not the total, and sends no "changed" even though
  // the flag asks for it.
  EXPECT_EQ(heard, (Heard{"insufficient 13.6"}));
  EXPECT_FLOAT_EQ(coins->Value(), 13.5f);
  EXPECT_FLOAT_EQ(world->Store().GetFloat("VL_currency_coins"), 13.5f);

  heard.clear();
  EXPECT_TRUE(coins->Pay(13.5f, true));  // all of it
  EXPECT_EQ(heard, (Heard{"spent 13.5", "changed 0"}));
  EXPECT_FLOAT_EQ(world->Store().GetFloat("VL_currency_coins"), 0);

  // A silent reset to a known amount: 4 - 1 leaves the 3 read below.
  coins->SetValue(4, false);
  heard.clear();
  EXPECT_TRUE(coins->Pay(1, false));
  EXPECT_EQ(heard, (Heard{"spent 1"}));
  EXPECT_EQ(coins->IntValue(), 3);

  // The shared-value overloads earn the value when set and nothing when not.
  auto* bonus = world->Assets().Create<engine::Variable<int>>("bonus");
  bonus->value = 2;
  coins->Earn(bonus);
  // The cast gives the null pointer a type, which the overload needs. It adds nothing, so the
  // total is 3 + 2 = 5.
  coins->Earn(static_cast<engine::Constant<float>*>(nullptr));
  EXPECT_FLOAT_EQ(coins->Value(), 5);
}

TEST_F(CurrencyTest, WholeNumberCurrenciesRoundHalvesToEven) {
  WriteCoins(R"("startAmount": 2, "integerValues": true)");
  auto world = MakeWorld();
  VL_Currency* coins = Coins(*world);
  heard.clear();
  coins->Earn(0.5f);  // 2.5 -> 2
  EXPECT_FLOAT_EQ(coins->Value(), 2);
  EXPECT_EQ(heard, (Heard{"earned 0.5", "changed 2"}));  // the amount as passed
  coins->SetValue(3);
  // Rounding applies to the new total, not to the amount. If 0.5 were rounded first it would
  // become 0 and the total would stay at 3.
  coins->Earn(0.5f);  // 3.5 -> 4
  EXPECT_FLOAT_EQ(coins->Value(), 4);
  EXPECT_TRUE(coins->Pay(1.5f));  // 2.5 -> 2
  EXPECT_FLOAT_EQ(coins->Value(), 2);
  // SetValue accepts a negative total, and the half goes to the even neighbour below zero too. The
  // store receives the rounded -2, not the -2.5 passed in.
  coins->SetValue(-2.5f);
  EXPECT_FLOAT_EQ(coins->Value(), -2);
  EXPECT_FLOAT_EQ(world->Store().GetFloat("VL_currency_coins"), -2);

  // Halves go to the even neighbour on both sides of zero, other values to the nearest whole
  // number. For -0.5 a result of negative zero would pass as well, since it compares equal to 0.
  const std::vector<std::pair<float, float>> table = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2},
                                                      {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {7, 7}};
  for (auto [in, out] : table) EXPECT_FLOAT_EQ(VL_Currency::RoundHalfToEven(in), out) << in;
}

TEST_F(CurrencyTest, LogsEveryChangeWhenAsked) {
  WriteCoins(R"("startAmount": 10, "showLogs": true)");
  auto world = MakeWorld();
  // Attached before the currency loads, so the exact list below also shows that loading writes no
  // line of its own.
  engine::LogCapture log(world->GetLog());
  VL_Currency* coins = Coins(*world);
  coins->Earn(0.5f);
  coins->Pay(20);
  coins->Pay(5);
  // Large amounts keep all their digits.
  coins->Earn(100000);
  // With six significant digits this would print as 1.23457e+06, and the total of 100005.5 would
  // lose its half.
  coins->Pay(1234567);
  std::vector<std::string> lines;
  for (auto& l : log.Lines()) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"[VL] Economy: Earned 0.5 coins (Tot: 10.5)",
                                             "[VL] Economy: Insufficient coins 10.5/20",
                                             "[VL] Economy: Spent 5 coins (Tot: 5.5)",
                                             "[VL] Economy: Earned 100000 coins (Tot: 100005.5)",
                                             "[VL] Economy: Insufficient coins 100005.5/1234567"}));
}

TEST_F(CurrencyTest, NonFiniteAmountsAreRefusedSoTheSaveStaysReadable) {
  auto world = MakeWorld();
  VL_Currency* coins = Coins(*world);
  engine::LogCapture log(world->GetLog());
  coins->Earn(NAN);
  coins->SetValue(INFINITY);
  // Comparisons with NaN are false, so a plain "is it more than the total" test would let this
  // payment through. It needs a check of its own.
  EXPECT_FALSE(coins->Pay(NAN));
  EXPECT_FLOAT_EQ(coins->Value(), 10);
  // One warning for each refused call: the earning, the setting and the payment.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 3);
  ASSERT_TRUE(world->Store().Save());
  // Reads the file back from disk, so the next check is about what was saved and not about what is
  // still in memory.
  world->Store().Reload();
  EXPECT_FLOAT_EQ(world->Store().GetFloat("VL_currency_coins"), 10);
}

TEST_F(CurrencyTest, SpawnDropNeedsBothTheChannelAndThePool) {
  content.Write("channels/drops.json", R"({"type": "VL_DropSpawnDataEvent"})");
  content.Write("pools/coins.json", R"({"type": "VoidEventChannel"})");  // stands in for a pool asset
  WriteCoins(R"("startAmount": 1, "dropSpawnEvent": "channels/drops")");
  auto world = MakeWorld();
  VL_Currency* coins = Coins(*world);
  auto* drops = world->Assets().Load<Vorlund::VL_DropSpawnDataEvent>("channels/drops");
  std::vector<Vorlund::VL_DropSpawnData> requests;
  drops->Register(&requests, nullptr, [&](const Vorlund::VL_DropSpawnData& d) { requests.push_back(d); });
  // The currency has its spawn channel but no pool yet, so the request is dropped without being
  // raised.
  coins->SpawnDrop(3, {1, 2, 3});
  EXPECT_TRUE(requests.empty());
  // Loaded without naming a type, so the pool field takes any asset. The currency passes the
  // pointer on in the request without needing a real pool here.
  coins->dropPool = world->Assets().Load("pools/coins");
  coins->SpawnDrop(3, {1, 2, 3});
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].dropPool, coins->dropPool);
  EXPECT_EQ(requests[0].position, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(requests[0].value, 3);
  EXPECT_FLOAT_EQ(coins->Value(), 1);  // the drop earns when collected, not here
}

// A currency is a float shared variable: what reads or writes one (a value reference, a
// variable's SetValue) reads the amount and goes through the currency's own storing and rounding.
TEST_F(CurrencyTest, ServesAsAFloatVariable) {
  WriteCoins(R"("startAmount": 10, "integerValues": true)");
  auto world = MakeWorld();
  // Used only through its base type from here on, so the currency's behaviour has to come from
  // virtual calls.
  engine::Variable<float>* asVariable = Coins(*world);
  Vorlund::VL_FloatReference ref;
  ref.mode = Vorlund::ValueReferenceMode::Variable;
  ref.variable = asVariable;
  EXPECT_FLOAT_EQ(ref.Value(), 10);
  heard.clear();
  // Written through the reference, yet rounded from 2.5 to 2, stored and announced just as if
  // SetValue had been called on the currency.
  ref.SetValue(2.5f);
  EXPECT_FLOAT_EQ(asVariable->Value(), 2);
  EXPECT_FLOAT_EQ(world->Store().GetFloat("VL_currency_coins"), 2);
  EXPECT_EQ(heard, (Heard{"changed 2"}));
}

}  // namespace vl_currency_test
