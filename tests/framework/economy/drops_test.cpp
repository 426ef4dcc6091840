// Drops from spawn to collection, pay buttons and the wallet panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "framework/economy/VL_DropCollector.h"
#include "framework/economy/VL_PayButton.h"
#include "framework/economy/VL_WalletPanel.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace drops_test {

using Vorlund::VL_DropCollector;

// Holds the content folder, the world and the totals heard from the currency. The world is
// declared after the folder and so is destroyed before it, while the files still exist. SetUp only
// writes files and each test calls Start itself, which leaves room to replace a file before the
// world is built.
class DropsTest : public ::testing::Test {
 protected:
  testing_support::TempDir content;
  std::unique_ptr<engine::World> world;
  VL_DropCollector* collector = nullptr;
  std::vector<float> announced;

  void SetUp() override {
    content.Write("currencies/coins.json", R"({"type": "VL_Currency", "startAmount": 10})");
    // Half a second of growing. A drop cannot be collected before that, and the run times in the
    // tests are measured against it.
    content.Write("anims/grow.json", R"({"type": "VL_DropAnimationScale", "duration": 0.5})");
    content.Write("templates/coin.json", R"({"type": "Template", "root": {"name": "Coin", "components": [
        {"type": "VL_CurrencyDrop", "currency": "currencies/coins", "spawnAnimation": "anims/grow"}]}})");
    content.Write("pools/coins.json", R"({"type": "VL_PoolObject", "template": "templates/coin"})");
    content.Write("channels/spawn.json", R"({"type": "VL_DropSpawnDataEvent"})");
  }
  // Builds the world from whatever files are there, then the camera, the currency listener and the
  // collector. Spawn, Coins and Pool need the world, so call this first.
  void Start() {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = content.Path();
    config.types = game::GameTypeRegistry();
    world = std::make_unique<engine::World>(config);
    engine::Object* camera = world->CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    // Ten up, ten back and pitched 45 degrees, which aims the camera at the origin, where drops
    // appear by default.
    camera->GetTransform().SetPositionAndRotation({0, 10, -10}, engine::EulerDegrees({45, 0, 0}));
    camera->AddComponent<engine::Camera>();
    // Coins() loads the currency before the listener is added, so anything announced during
    // loading stays out of the list.
    Coins()->AmountChangedEvent().Register(this, this, [this](const float& v) { announced.push_back(v); });
    engine::Object* o = world->CreateObject("Collector");
    collector = o->AddComponent<VL_DropCollector>();
    collector->spawnRequestListener = world->Assets().Load<Vorlund::VL_DropSpawnDataEvent>("channels/spawn");
    collector->SetEnabled(false);  // listens from its next enable
    collector->SetEnabled(true);
  }
  // The listener captures the fixture, and the list it writes to is destroyed before the world, so
  // it has to be removed first. Without a world there is no currency to ask.
  void TearDown() override {
    if (world) Coins()->AmountChangedEvent().UnregisterAllOf(this);
  }
  // Loads by name at each call. The tests rely on getting the same object back, since the listener
  // and the running total live on it.
  Vorlund::VL_Currency* Coins() { return world->Assets().Load<Vorlund::VL_Currency>("currencies/coins"); }
  Vorlund::VL_PoolObject* Pool() { return world->Assets().Load<Vorlund::VL_PoolObject>("pools/coins"); }
  // Only raises the request on the channel. The collector has to hear it and take the drop from
  // the pool.
  void Spawn(float value, glm::vec3 at = {0, 0, 0}) {
    world->Assets().Load<Vorlund::VL_DropSpawnDataEvent>("channels/spawn")->Raise({Pool(), at, value});
  }
  // Rounds to the nearest frame: 0.55 s gives 33 frames even if the float product falls just short
  // of 33. This counts on the default frame of RunFrames being a sixtieth of a second.
  void Run(float seconds) { world->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(DropsTest, AnAutomaticDropEarnsWhenItsSpawnAnimationEndsAndAnnouncesWhenItGoes) {
  Start();
  Spawn(5);
  Run(0.3f);
  EXPECT_FLOAT_EQ(Coins()->Value(), 10) << "still growing";
  Run(0.3f);
  EXPECT_FLOAT_EQ(Coins()->Value(), 15);
  EXPECT_EQ(announced, (std::vector<float>{15})) << "announced once, as it disappears";
  EXPECT_EQ(Pool()->Count(), 0) << "back in its pool";
}

TEST_F(DropsTest, TravellingDropsCurveToTheTargetAndPayInOnArrival) {
  Start();
  engine::Object* target = world->CreateObject("Wallet");
  target->GetTransform().SetPosition({4, 2, 0});
  collector->onCollectBehavior = VL_DropCollector::OnCollectBehavior::TravelToTarget;
  collector->travelTarget = Vorlund::VL_SceneObjectReference(engine::Handle<engine::Object>(target));
  Spawn(3);
  Spawn(0);  // a coin for show: flies, earns nothing
  // Both coins finish growing at 0.5 s, so at 0.55 s they have just been collected and are on
  // their way. At 0.95 s they must still be flying, and by 1.45 s they must have landed.
  Run(0.55f);
  ASSERT_EQ(collector->TravellingCount(), 2u);
  EXPECT_FLOAT_EQ(Coins()->Value(), 13) << "earned at collection";
  EXPECT_TRUE(announced.empty()) << "the wallet waits for the coin";
  Run(0.4f);
  engine::Object* coin = Pool()->ActiveObjects().at(0);
  const glm::vec3 p = coin->GetTransform().Position();
  // Each side is the share of the way covered on that axis, towards a target at (4, 2). On a
  // straight line the two would be equal.
  EXPECT_GT(p.x / 4, p.y / 2) << "across faster than up: a curved path";
  Run(0.5f);
  EXPECT_EQ(collector->TravellingCount(), 0u);
  // Each arrival announces the total of that moment. Both coins were earned before either landed,
  // so 10 + 3 = 13 is heard twice, once for the coin worth nothing.
  EXPECT_EQ(announced, (std::vector<float>{13, 13}));
  EXPECT_EQ(Pool()->Count(), 0);

  collector->travelTime = Vorlund::VL_FloatReference(0.0f);
  Spawn(1);
  Run(0.55f);
  // The frame that collects the drop only sets it off, so its arrival may need one more.
  world->RunFrames(1);
  EXPECT_EQ(collector->TravellingCount(), 0u) << "no travel time: there on the next frame";
}

TEST_F(DropsTest, CollectionModesTakeOnlyWhatIsInReachAndDelaysLetDropsGo) {
  // The same coin without a spawn animation, so that drops can be collected within a frame of
  // spawning.
  content.Write("templates/coin.json", R"({"type": "Template", "root": {"name": "Coin", "components": [
      {"type": "VL_CurrencyDrop", "currency": "currencies/coins"}]}})");
  Start();
  collector->collectMode = VL_DropCollector::CollectMode::Tap;
  Spawn(1, {0, 0, 0});
  Spawn(2, {3, 0, 0});
  world->RunFrames(1);
  ASSERT_EQ(collector->WaitingCount(), 2u);
  const glm::vec2 screen(engine::Camera::Main(*world)->WorldToScreenPoint({0, 0, 0}));
  const float width = world->GetInput().ScreenSize().x;
  // Offsets are shares of the screen width, which keeps the test independent of the resolution.
  // The reach must lie between 4 and 6 percent.
  world->GetInput().PointerDown(0, screen + glm::vec2(width * 0.06f, 0));
  world->RunFrames(1);
  EXPECT_EQ(collector->WaitingCount(), 2u) << "6 % of the width away is out of reach";
  // The pointer has to go up first, or the next press would not be a new tap.
  world->GetInput().PointerUp(0, screen);
  world->GetInput().PointerDown(0, screen + glm::vec2(width * 0.04f, 0));
  world->RunFrames(1);
  world->GetInput().PointerUp(0, screen);
  EXPECT_EQ(collector->WaitingCount(), 1u);
  // 10 + 1: the drop at the origin was taken, not the one worth 2 at x = 3.
  EXPECT_FLOAT_EQ(Coins()->Value(), 11);

  collector->collectMode = VL_DropCollector::CollectMode::Proximity;
  engine::Object* hero = world->CreateObject("Hero");
  collector->collector = Vorlund::VL_SceneObjectReference(engine::Handle<engine::Object>(hero));
  // 0.6 from the remaining drop at x = 3, which is too far. At 3.4 the distance is 0.4 and the
  // drop is taken, adding its 2 to 11.
  hero->GetTransform().SetPosition({3.6f, 0, 0});
  world->RunFrames(1);
  EXPECT_EQ(collector->WaitingCount(), 1u);
  hero->GetTransform().SetPosition({3.4f, 0, 0});
  world->RunFrames(1);
  EXPECT_EQ(collector->WaitingCount(), 0u);
  EXPECT_FLOAT_EQ(Coins()->Value(), 13);

  // With no collector in proximity mode nothing can pick up the next drop, so only the delay
  // decides what happens to it.
  collector->collector = {};
  collector->delayBehavior = VL_DropCollector::DelayBehavior::DisappearAfterDelay;
  Spawn(4);
  // The default delay must end between 0.9 s and 1.1 s after spawning.
  Run(0.9f);
  EXPECT_EQ(Pool()->Count(), 1);
  Run(0.2f);
  EXPECT_EQ(Pool()->Count(), 0);
  EXPECT_FLOAT_EQ(Coins()->Value(), 13) << "a drop that disappears is never earned";
}

TEST_F(DropsTest, PayButtonsChargeOrRefuseAndTheWalletShowsIt) {
  Start();
  engine::Object* panel = world->CreateObject("Wallet");
  auto* label = panel->AddComponent<engine::Text>();
  auto* wallet = panel->AddComponent<Vorlund::VL_WalletPanel>();
  wallet->currency = Coins();
  wallet->amountText = engine::Handle<engine::Text>(label);
  // The currency and the label were assigned after creation. Enabling again makes the panel listen
  // to them and show the current amount at once.
  wallet->SetEnabled(false);
  wallet->SetEnabled(true);
  EXPECT_EQ(label->text, "10");

  auto* pay = world->CreateObject("Buy")->AddComponent<Vorlund::VL_PayButton>();
  std::vector<std::string> heard;
  pay->onBuySuccess.AddListener([&](const float& c) { heard.push_back("ok " + std::to_string(int(c))); });
  pay->onBuyFail.AddListener([&](const float& c) { heard.push_back("fail " + std::to_string(int(c))); });
  pay->cost = Vorlund::VL_FloatReference(4.0f);
  EXPECT_TRUE(pay->Pay()) << "no currency: free";
  pay->currency = Coins();
  EXPECT_TRUE(pay->Pay());
  // No frame has run since the payment, so the label follows the currency's change event and is
  // not refreshed by polling.
  EXPECT_EQ(label->text, "6");
  pay->cost = Vorlund::VL_FloatReference(7.0f);
  EXPECT_FALSE(pay->Pay());
  EXPECT_FLOAT_EQ(Coins()->Value(), 6) << "a refused payment changes nothing";
  // Charged as 0, which the listener hears as "ok 0". Taken literally, paying -5 would raise the
  // wallet from 6 to 11.
  pay->cost = Vorlund::VL_FloatReference(-5.0f);
  EXPECT_TRUE(pay->Pay());
  EXPECT_FLOAT_EQ(Coins()->Value(), 6) << "a negative price is no price";
  // The first "ok 4" is the free purchase: the price is reported although no currency was charged.
  EXPECT_EQ(heard, (std::vector<std::string>{"ok 4", "ok 4", "fail 7", "ok 0"}));

  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // The cases cover no separator up to three digits, rounding before grouping, decimals filled
  // with zeros, and a minus sign that disappears when the value rounds to zero.
  for (const Case& c : {Case{0, 0, "0"}, Case{999, 0, "999"}, Case{1234567, 0, "1,234,567"}, Case{12345.6, 0, "12,346"},
                        Case{1234.5, 2, "1,234.50"}, Case{-1500, 0, "-1,500"}, Case{-0.2, 0, "0"}})
    EXPECT_EQ(Vorlund::VL_WalletPanel::FormatAmount(c.value, c.decimals), c.text) << c.value;
}

}  // namespace drops_test
