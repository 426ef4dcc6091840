/*
 * Builds a reward view by hand over a small content directory and drives it in 0.05 s frames,
 * checking how it opens, pops in, sends drops, closes and calls back. The fixture gives each test
 * a fresh world with an inactive view, and gathers the values of the drops sent. Tests open the
 * view directly or through a best-reward panel that holds it, then run time past the skeleton's
 * animations to see what is left. Lock states decide which item of a pack is previewed, so they
 * are set before the view opens.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "framework/sequences/VL_Sequence.h"
#include "game/GameTypes.h"
#include "game/meta/UIShowReward.h"
#include "game/meta/UISkeletonAnimator.h"
#include "support/TestWorld.h"

namespace reward_view_test {

// A reward view as the panels author it: a skeleton that pops it in, an amount layout with a
// text and an icon, an item layout with a name.
class RewardViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("drops.json", R"({"type": "VL_DropSpawnDataEvent"})");
    // The coins send their drops to the channel the fixture listens to, which is how the tests see
    // them.
    dir.Write("coins.json", R"({"type": "VL_Currency", "icon": "sprites/hud/dot.png", "dropSpawnEvent": "drops", "dropPool": "drops"})");
    // No lock state is given, and the tests rely on these items starting locked. The pack offers
    // Ranger before Scout; Solo is in no pack and is reached only when named directly.
    dir.Write("items/a.json", R"({"type": "GalleryItem", "displayName": "Ranger"})");
    dir.Write("items/b.json", R"({"type": "GalleryItem", "displayName": "Scout"})");
    dir.Write("items/solo.json", R"({"type": "GalleryItem", "displayName": "Solo"})");
    dir.Write("pack.json", R"({"type": "GalleryItemsPack", "data": ["items/a", "items/b"]})");
    dir.Write("skin.json", R"({"type": "GalleryItemVariable"})");
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = dir.Path();
    config.types = game::GameTypeRegistry();
    world = std::make_unique<engine::World>(config);
    coins = world->Assets().Load<Vorlund::VL_Currency>("coins");
    // A fatal failure in SetUp keeps the test body from running, so the tests use the currency
    // without checking it again.
    ASSERT_NE(coins, nullptr);
    world->Assets().Load<Vorlund::VL_DropSpawnDataEvent>("drops")->Register(this, this, [this](const Vorlund::VL_DropSpawnData& d) {
      drops.push_back(d.value);
    });

    auto* data = world->Assets().Create<engine::SkeletonData>("skeletons/pop");
    // The waits in the tests are chosen around these lengths: 0.5 s outlasts Start, and 0.3 s
    // outlasts Close.
    data->animations = {{"Start", 0.4f}, {"Idle", 1.0f}, {"Close", 0.2f}};
    engine::Object* o = world->CreateObject("Reward");
    // Starts hidden, so a test that finds the view active knows that opening it did that.
    o->SetActive(false);
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonData = data;
    auto* animator = o->AddComponent<game::UISkeletonAnimator>();
    animator->skeleton = skeleton;
    view = o->AddComponent<game::UIShowReward>();
    view->panel = animator;
    amountLayout = world->CreateObject("Amount");
    itemLayout = world->CreateObject("ItemLayout");
    for (engine::Object* layout : {amountLayout, itemLayout}) layout->SetParent(o);
    view->panelReward = amountLayout;
    view->panelRewardItem = itemLayout;
    view->textValue = amountLayout->AddComponent<engine::Text>();
    view->icon = amountLayout->AddComponent<engine::Image>();
    view->itemName = itemLayout->AddComponent<engine::Text>();
  }
  game::GalleryItem* Item(const std::string& name) { return world->Assets().Load<game::GalleryItem>("items/" + name); }
  game::RewardElement Coins(float amount) {
    game::RewardElement e;
    e.currency = coins;
    e.amount = amount;
    return e;
  }
  // Turns seconds into whole 0.05 s frames. The added half rounds to the nearest count: a division
  // that lands just under 3 for 0.15 s would otherwise be cut to 2 frames.
  void Run(float seconds) { world->RunFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

  testing_support::TempDir dir;
  std::unique_ptr<engine::World> world;
  Vorlund::VL_Currency* coins = nullptr;
  game::UIShowReward* view = nullptr;
  engine::Object* amountLayout = nullptr;
  engine::Object* itemLayout = nullptr;
  std::vector<float> drops;
};

TEST_F(RewardViewTest, CoinsShowTheAmountPopInAndSendSevenEmptyDropsThenCloseByThemselves) {
  game::Reward reward;
  reward.elements.push_back(Coins(50));
  int closed = 0;
  view->Open(reward, 1.0f, [&] { ++closed; });
  EXPECT_TRUE(view->GetObject().ActiveSelf());
  EXPECT_TRUE(amountLayout->ActiveSelf());
  EXPECT_FALSE(itemLayout->ActiveSelf());
  EXPECT_EQ(view->textValue->text, "$50");
  EXPECT_EQ(view->icon->sprite, "sprites/hud/dot.png");
  EXPECT_EQ(view->GetObject().GetComponent<engine::SkeletonAnimation>()->CurrentAnimation(0), "Start");
  EXPECT_TRUE(drops.empty()) << "the drops fly once the view has popped in";
  Run(0.5f);
  // Seven drops of value 0: the flight is only for show and carries none of the 50.
  EXPECT_EQ(drops, std::vector<float>(7, 0.0f));
  EXPECT_EQ(view->GetObject().GetComponent<engine::SkeletonAnimation>()->CurrentAnimation(0), "Idle");
  // 1.1 s after opening. Close began at the 1 s given to Open and lasts until about 1.2 s, so it
  // is caught while playing; the next 0.3 s takes the view past its end.
  Run(0.6f);  // closes at 1 s, then plays Close
  EXPECT_EQ(view->GetObject().GetComponent<engine::SkeletonAnimation>()->CurrentAnimation(0), "Close");
  Run(0.3f);
  EXPECT_FALSE(view->GetObject().ActiveSelf());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(drops.size(), 7u);
}

TEST_F(RewardViewTest, AnItemRewardPreviewsThePacksFirstLockedItemThenTheFirstItemElement) {
  game::Reward reward;
  game::RewardElement fromPack;
  fromPack.type = game::RewardElement::Type::ItemFromPack;
  fromPack.itemPack = world->Assets().Load<game::GalleryItemsPack>("pack");
  game::RewardElement solo;
  solo.type = game::RewardElement::Type::Item;
  solo.item = Item("solo");
  // The coins come first but have no item to preview. With both pack items locked the pack gives
  // Ranger; with Ranger owned, Scout; with both owned, the search moves on to Solo.
  reward.elements = {Coins(5), fromPack, solo};
  EXPECT_EQ(game::UIShowReward::PreviewItem(reward), Item("a"));
  Item("a")->SetLockState(game::ItemLockState::Owned);
  view->Open(reward, {});
  EXPECT_TRUE(itemLayout->ActiveSelf());
  EXPECT_FALSE(amountLayout->ActiveSelf());
  EXPECT_EQ(view->itemName->text, "Scout");
  Item("b")->SetLockState(game::ItemLockState::Owned);
  EXPECT_EQ(game::UIShowReward::PreviewItem(reward), Item("solo"));
  // Without Solo only coins and a spent pack remain, and the preview is null.
  reward.elements.pop_back();
  EXPECT_EQ(game::UIShowReward::PreviewItem(reward), nullptr);
  Run(0.5f);
  EXPECT_TRUE(drops.empty()) << "an item view sends no coins";
}

TEST_F(RewardViewTest, EquipSelectsTheItemAfterTheClosingAnimationAndCloseDoesNot) {
  auto* skin = world->Assets().Load<engine::Variable<game::GalleryItem*>>("skin");
  ASSERT_NE(skin, nullptr);
  // Equipping is observed through this variable, so each item shown here needs it set. It starts
  // as null, which is what shows that Close has selected nothing.
  for (const char* name : {"a", "solo"}) Item(name)->targetVariable = skin;
  engine::Object* o = world->CreateObject("Best");
  auto* best = o->AddComponent<game::UIBestReward>();
  best->showReward = view;
  int closed = 0;
  // No sequences are set on this panel, so it opens and closes the reward view itself. Show takes
  // a single item here and a whole reward further down.
  best->Show(Item("solo"), [&] { ++closed; });
  EXPECT_EQ(view->itemName->text, "Solo");
  best->Close();
  Run(0.3f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(skin->Value(), nullptr);

  game::Reward reward;
  game::RewardElement e;
  e.type = game::RewardElement::Type::Item;
  e.item = Item("a");
  reward.elements = {e};
  best->Show(reward, [&] { ++closed; });
  EXPECT_TRUE(o->ActiveSelf());
  best->Equip();
  EXPECT_EQ(skin->Value(), nullptr) << "selected once the closing animation ends";
  Run(0.3f);
  EXPECT_EQ(skin->Value(), Item("a"));
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(RewardViewTest, AnimatorPlaysMappedNamesAndCallsEachTimedActionOnce) {
  auto* animator = view->panel.Get();
  // Pop is played as the skeleton's Start; Idle and Close have no entry and are played under their
  // own names.
  animator->animations = {{"Pop", "Start"}};
  view->GetObject().SetActive(true);
  int shine = 0, ended = 0;
  animator->PlayAnimation("Pop", [&] { ++shine; }, 0.2f, false);
  auto* skeleton = view->GetObject().GetComponent<engine::SkeletonAnimation>();
  EXPECT_EQ(skeleton->CurrentAnimation(0), "Start");
  // The action is due at 0.2 s: three frames reach 0.15 s and don't call it, two more reach 0.25 s
  // and do.
  Run(0.15f);
  EXPECT_EQ(shine, 0);
  Run(0.1f);
  EXPECT_EQ(shine, 1);
  animator->AddAnimation("Idle", [&] { ++ended; }, 0, false);
  // Longer than the 0.15 s left of Start and the 1 s of Idle together, so a repeated call of
  // either action would show in the counts.
  Run(2.0f);
  EXPECT_EQ(shine, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(skeleton->CurrentAnimation(0), "Idle");
  // Its action is due at 0.1 s, but the object is disabled before a frame runs, so the count must
  // still be 1 after 0.5 s.
  animator->PlayAnimation("Close", [&] { ++shine; }, 0.1f, false);
  view->GetObject().SetActive(false);  // disabled: its pending calls stop
  Run(0.5f);
  EXPECT_EQ(shine, 1);
}

}  // namespace reward_view_test

namespace reward_view_test {

// An item is shown by its model in the render zone, standing still whatever its preview data
// says, and the model leaves when the view closes.
TEST_F(RewardViewTest, AnItemRewardShowsTheItemsModelInTheRenderZoneUntilTheViewCloses) {
  auto* zoneOpen = world->Assets().Create<game::UIRenderZoneDataEvent>("zoneOpen");
  auto* zoneClose = world->Assets().Create<engine::VoidEventChannel>("zoneClose");
  std::vector<engine::Template*> shown;
  int cleared = 0;
  zoneOpen->Register(this, nullptr, [&](const game::UIRenderZoneData& d) {
    shown.push_back(d.modelTemplate);
    EXPECT_TRUE(d.disableRotate);
  });
  zoneClose->RegisterNoPayload(this, nullptr, [&] { ++cleared; });
  view->requestRenderZoneOpen = zoneOpen;
  view->requestRenderZoneClose = zoneClose;
  auto* model = world->Assets().Create<engine::Template>("models/scout");
  model->CreateRoot(*world, "scout");
  // Only Scout gets a model, and Ranger is owned below so that the pack previews Scout.
  Item("b")->renderData.modelTemplate = model;
  Item("a")->SetLockState(game::ItemLockState::Owned);
  game::Reward reward;
  game::RewardElement fromPack;
  fromPack.type = game::RewardElement::Type::ItemFromPack;
  fromPack.itemPack = world->Assets().Load<game::GalleryItemsPack>("pack");
  reward.elements = {fromPack};
  view->Open(reward, {});
  EXPECT_EQ(shown, std::vector<engine::Template*>{model});
  EXPECT_EQ(view->itemName->text, "Scout");
  view->Close();
  // No frame runs in this test: the zone is asked for inside Open and cleared inside Close,
  // without waiting for the closing animation.
  EXPECT_EQ(cleared, 1);

  // Coins, or an item without a model, leave the zone alone.
  reward.elements = {Coins(5)};
  view->Open(reward, {});
  view->Open(Item("solo")->PreviewData(), {});
  // The last view put no model in the zone, so closing it must not raise the clear event; the
  // count stays at the 1 from before.
  view->Close();
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(cleared, 1);
}

// The best-reward view's authored sequences: the start one brings the reward view in, the end
// one takes it away before OnClose, and only Equip wears the item.
TEST_F(RewardViewTest, TheBestRewardViewRunsItsStartAndEndSequences) {
  auto* skin = world->Assets().Load<engine::Variable<game::GalleryItem*>>("skin");
  Item("solo")->targetVariable = skin;
  engine::Object* o = world->CreateObject("Best");
  o->SetActive(false);
  auto* best = o->AddComponent<game::UIBestReward>();
  best->showReward = view;
  // Makes three steps: the first acts at once, the second waits 0.5 s, and the third acts after
  // that. Tests attach listeners to the outer two.
  auto sequence = [&](const char* name) {
    auto* s = world->CreateObject(name, o)->AddComponent<Vorlund::VL_Sequence>();
    s->steps.resize(3);
    s->steps[1].type = Vorlund::VL_Sequence::Step::Type::Delay;
    s->steps[1].delay = 0.5f;
    return s;
  };
  Vorlund::VL_Sequence* start = sequence("start");
  start->steps[0].onStep.AddListener([best] { best->ShowReward(); });
  Vorlund::VL_Sequence* end = sequence("end");
  // The view needs only its 0.2 s Close animation, while OnClose comes after the 0.5 s delay. This
  // leaves a gap in which the view has gone but the panel is still up.
  end->steps[0].onStep.AddListener([this] { view->Close(); });
  end->steps[2].onStep.AddListener([best] { best->OnClose(); });
  best->startSequenceReward = start;
  best->endSequenceReward = end;
  int closed = 0;
  // Closing comes before equipping because the variable keeps its item once set; in the other
  // order the null check in the second round would fail.
  for (bool equip : {false, true}) {
    best->Show(Item("solo"), [&] { ++closed; });
    EXPECT_TRUE(view->GetObject().ActiveSelf());
    EXPECT_EQ(view->itemName->text, "Solo");
    Run(0.6f);
    if (equip) best->Equip();
    else best->Close();
    // 0.3 s into the end sequence falls in that gap, when the item must not be selected yet. The
    // next 0.3 s passes the delay, and OnClose hides the panel and calls back.
    Run(0.3f);
    EXPECT_FALSE(view->GetObject().ActiveSelf()) << "the reward view has gone";
    EXPECT_TRUE(o->ActiveSelf()) << "OnClose waits for the end of the sequence";
    EXPECT_EQ(skin->Value(), nullptr);
    Run(0.3f);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(closed, equip ? 2 : 1);
    EXPECT_EQ(skin->Value(), equip ? Item("solo") : nullptr);
  }
}

}  // namespace reward_view_test
