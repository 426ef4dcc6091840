// The reward panels' looks: each daily day plays its skeleton's look and opens the reward view partway
// through "Claim"; the seventh day and a chest show the skin they give in a render zone.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/GalleryItem.h"
#include "game/meta/KeysAndChests.h"
#include "game/meta/UIShowReward.h"
#include "game/meta/UISkeletonAnimator.h"
#include "support/TestWorld.h"

namespace reward_looks_test {

class RewardLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Claim's 0.8 s is what the click test measures against: the reward view must open before it
    // ends, and Opened must follow it.
    dir.Write("day.json", R"({"type": "SkeletonData", "animations": [{"name": "Locked", "duration": 0.1},
        {"name": "Unlocked", "duration": 1}, {"name": "Claim", "duration": 0.8}, {"name": "Opened", "duration": 0.2}]})");
    dir.Write("model.json", R"({"type": "Template", "root": {"name": "Model"}})");
    // The first skin is already owned and the second names no lock state, which the tests rely on
    // as locked. The pack's first locked skin is therefore items/b, though items/a stands before
    // it.
    dir.Write("items/a.json", R"({"type": "SkinData", "galleryImage": "x.png", "lockState": "Owned",
                                  "renderData": {"modelTemplate": "model"}})");
    dir.Write("items/b.json", R"({"type": "SkinData", "galleryImage": "x.png", "renderData": {"modelTemplate": "model"}})");
    dir.Write("pack.json", R"({"type": "GalleryItemsPack", "data": ["items/a", "items/b"]})");
    dir.Write("open.json", R"({"type": "UIRenderZoneDataEvent"})");
    dir.Write("close.json", R"({"type": "VoidEventChannel"})");
    // Reward 0 gives the pack's next skin; reward 1 has no elements, so it stands for a day with
    // no skin to show.
    dir.Write("rewards.json", R"({"type": "DailyRewards", "rewards": [
        {"elements": [{"type": "ItemFromPack", "itemPack": "pack"}]}, {"elements": []}]})");
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = dir.Path();
    config.types = game::GameTypeRegistry();
    world = std::make_unique<engine::World>(config);
    world->CreateScene("test");
  }
  template <class T>
  T* Load(const std::string& path) {
    T* asset = world->Assets().template Load<T>(path);
    EXPECT_NE(asset, nullptr) << path;
    return asset;
  }
  game::Reward& RewardOf(int day) { return Load<game::DailyRewards>("rewards")->rewards[static_cast<size_t>(day)]; }

  // Declared before the world and so destroyed after it: the content files outlast the world that
  // reads them.
  testing_support::TempDir dir;
  std::unique_ptr<engine::World> world;
};

TEST_F(RewardLooksTest, EachStatePlaysItsLookAndAClaimOpensTheRewardPartwayThenShowsOpened) {
  engine::Object* o = world->CreateObject("day");
  auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
  skeleton->skeletonData = Load<engine::SkeletonData>("day");
  skeleton->unscaledTime = true;
  auto* animator = o->AddComponent<game::UISkeletonAnimator>();
  animator->skeleton = skeleton;
  auto* day = o->AddComponent<game::UIDailyRewardButton>();
  day->skeletonAnimation = animator;
  day->button = o->AddComponent<engine::Button>();
  world->RunFrames(1);
  int rewardsShown = 0;
  std::vector<int> collected;
  day->onCollectReward = [&](int i) { collected.push_back(i); };
  auto shown = [&](glm::vec3, const game::Reward&, float seconds) {
    EXPECT_FLOAT_EQ(seconds, 1);
    ++rewardsShown;
  };

  day->Show("DAY 1", false, false, &RewardOf(0), shown);
  EXPECT_EQ(skeleton->CurrentAnimation(0), "Locked");
  day->Click();  // a locked day is not collected
  EXPECT_TRUE(collected.empty());
  day->Show("DAY 1", true, false, &RewardOf(0), shown);
  EXPECT_EQ(skeleton->CurrentAnimation(0), "Unlocked");
  // An unlocked day may wait for its click much longer than the 1 s animation lasts, so the look
  // has to loop.
  EXPECT_TRUE(skeleton->GetCurrent(0)->Loop());

  day->Click();
  day->Click();  // once only
  // The claim is reported inside Click, before a frame runs, and the second click adds nothing, so
  // the list holds a single 0.
  EXPECT_EQ(collected, (std::vector<int>{0}));
  EXPECT_EQ(skeleton->CurrentAnimation(0), "Claim");
  world->RunFrames(30);  // half a second: the box is still opening
  EXPECT_EQ(rewardsShown, 0);
  // 42 frames in all, 0.7 s at 60 frames a second: the view has opened while Claim, 0.8 s long, is
  // still playing.
  world->RunFrames(12);
  EXPECT_EQ(rewardsShown, 1);
  // 72 frames are 1.2 s, past the end of Claim at 0.8 s and of the 0.2 s Opened after it; Opened
  // stays current and the view isn't opened again.
  world->RunFrames(30);
  EXPECT_EQ(skeleton->CurrentAnimation(0), "Opened");
  EXPECT_EQ(rewardsShown, 1);
}

TEST_F(RewardLooksTest, TheSeventhDayShowsItsSkinStandingStillAndClearsTheZoneWhenHidden) {
  std::vector<std::string> shown;
  int closes = 0;
  Load<game::UIRenderZoneDataEvent>("open")->Register(this, nullptr, [&](const game::UIRenderZoneData& d) {
    shown.push_back(d.modelTemplate ? d.modelTemplate->Path() + (d.disableRotate ? " still" : " turning") : "none");
  });
  Load<engine::VoidEventChannel>("close")->RegisterNoPayload(this, nullptr, [&] { ++closes; });
  engine::Object* o = world->CreateObject("day7");
  auto* day7 = o->AddComponent<game::UIDailyRewardDay7>();
  day7->requestRenderZoneOpen = Load<game::UIRenderZoneDataEvent>("open");
  day7->requestRenderZoneClose = Load<engine::VoidEventChannel>("close");
  day7->Init({true, false, &RewardOf(0)}, {}, 6);
  // The pack's first locked skin; once it is owned there is nothing left to show.
  Load<game::GalleryItem>("items/b")->SetLockState(game::ItemLockState::Owned);
  day7->Init({true, false, &RewardOf(0)}, {}, 6);
  day7->Init({true, false, &RewardOf(1)}, {}, 6);
  // Each of the three Init calls raises a request, even with nothing to show: first items/b is
  // locked, then it is owned, then the reward is empty. The requests without a model tell the zone
  // to drop the skin shown before.
  EXPECT_EQ(shown, (std::vector<std::string>{"model still", "none", "none"}));
  o->SetActive(false);
  EXPECT_EQ(closes, 1);
}

// Collecting owns the pack's skin, after which the pack offers its next one (here none): the
// reward view must still be handed the skin that was given.
TEST_F(RewardLooksTest, AClaimedDayPresentsTheSkinItGaveNotThePacksNextOne) {
  game::GalleryItem* given = Load<game::GalleryItem>("items/b");
  std::vector<game::GalleryItem*> presented;
  // The skin is looked up when the view is asked to open, not when the day is set up. A day that
  // passed on the pack reward as it stands after collecting would yield null here, since items/b
  // was the last locked skin.
  auto present = [&](glm::vec3, const game::Reward& r, float) { presented.push_back(game::UIShowReward::PreviewItem(r)); };
  auto collect = [&](int) { RewardOf(0).Collect(); };
  engine::Object* o = world->CreateObject("days");
  auto* day7 = o->AddComponent<game::UIDailyRewardDay7>();
  day7->Init({true, false, &RewardOf(0)}, present, 6);
  day7->onCollectReward = collect;
  day7->Click();
  EXPECT_EQ(given->LockState(), game::ItemLockState::Owned);

  // Locked again so that the second day also has a skin to give; with the pack spent, its claim
  // would have nothing to present.
  given->SetLockState(game::ItemLockState::Locked);
  auto* day = o->AddComponent<game::UIDailyRewardButton>();
  day->Show("DAY 1", true, false, &RewardOf(0), present);
  day->onCollectReward = collect;
  day->Click();
  world->RunFrames(60);  // the view opens partway through the claim
  EXPECT_EQ(given->LockState(), game::ItemLockState::Owned);
  EXPECT_EQ(presented, (std::vector<game::GalleryItem*>{given, given}));
}

TEST_F(RewardLooksTest, AChestShowsItsSkinInItsOwnPanelAtOnceOrWhenToldAndClearsItWhenHidden) {
  std::vector<engine::RectTransform*> drawnIn;
  int closes = 0;
  Load<game::UIRenderZoneDataEvent>("open")->Register(this, nullptr, [&](const game::UIRenderZoneData& d) {
    // Checked inside the listener, so a request without a model fails the test: unlike the seventh
    // day, a chest with nothing to show must send none.
    EXPECT_TRUE(d.disableRotate);
    EXPECT_NE(d.modelTemplate, nullptr);
    drawnIn.push_back(d.zoneRect.Get());
  });
  Load<engine::VoidEventChannel>("close")->RegisterNoPayload(this, nullptr, [&] { ++closes; });
  engine::Object* o = world->CreateObject("chest");
  auto* chest = o->AddComponent<game::UIButtonChest>();
  chest->panelRewardItem = world->CreateObject("item", o);
  auto* model = world->CreateObject("model", chest->panelRewardItem.Get())->AddComponent<engine::RectTransform>();
  chest->previewRect = model;
  chest->renderRequest = Load<game::UIRenderZoneDataEvent>("open");
  chest->renderClose = Load<engine::VoidEventChannel>("close");
  chest->ShowReward(RewardOf(1));  // coins: no model
  // False holds the model back until ShowModel; the later ShowReward without the flag draws at
  // once. Each way sends one request, for the rect inside the chest's own item panel.
  chest->ShowReward(RewardOf(0), false);
  EXPECT_TRUE(drawnIn.empty());
  chest->ShowModel();
  chest->ShowReward(RewardOf(0));
  EXPECT_EQ(drawnIn, (std::vector<engine::RectTransform*>{model, model}));
  o->SetActive(false);
  o->SetActive(true);
  // The first hiding has already cleared the zone. Hiding again with no new model drawn mustn't
  // raise the close event a second time.
  o->SetActive(false);
  EXPECT_EQ(closes, 1);
}

}  // namespace reward_looks_test
