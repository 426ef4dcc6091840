/*
 * Exercises the item unlock progress screen together with what surrounds it: the stored progress
 * and lock states, the loaders for the pack order and the worn skin, a gallery slot and the
 * snapping pager. The fixture writes small JSON assets, loads them by path and wires an
 * ItemUnlockMenu to bare objects, so the tests can drive the menu through its public calls and
 * step the world frame by frame. Progress lives in the key-value store, while purchases show up in
 * the wallet, the item's lock state and the shared "active" variable. Tests therefore seed the
 * store and the variables before they open the screen, then run enough frames to pass the open
 * delay and the fill.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/events/Variable.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "framework/sequences/VL_Sequence.h"
#include "framework/ui/VL_UtilityAnimations.h"
#include "game/GameTypes.h"
#include "game/meta/Gallery.h"
#include "game/meta/ItemOwnedEvent.h"
#include "game/meta/ItemUnlockMenu.h"
#include "game/meta/ProgressStore.h"
#include "game/meta/SkinData.h"
#include "game/meta/SkinLoaders.h"
#include "game/meta/UIShowReward.h"
#include "support/GameContentTest.h"

namespace item_unlock_test {

// Three skins: a owned, b and c locked (c costs more than the wallet holds), d unavailable.
class UnlockTest : public testing_support::GameContentTest {
 protected:
  // Only files are written here; nothing is loaded yet. A test can still add more files, such as a
  // category or a title, before it loads them.
  void SetUp() override {
    dir.Write("coins.json", R"({"type": "VL_Currency", "startAmount": 100})");
    dir.Write("active.json", R"({"type": "GalleryItemVariable"})");
    dir.Write("owned.json", R"({"type": "ItemOwnedEvent"})");
    // The skins share one target variable and one wallet, so equipping a skin replaces the worn
    // one, and a purchase lowers what is left for the next.
    auto skin = [&](const char* name, const char* state, int cost, bool available = true) {
      dir.Write(std::string("items/") + name + ".json",
                std::string(R"({"type": "SkinData", "galleryImage": "x.png", "targetVariable": "active",)") +
                    R"("currency": "coins", "lockState": ")" + state + R"(", "cost": )" + std::to_string(cost) +
                    R"(, "availability": )" + (available ? "true" : "false") + "}");
    };
    skin("a", "Owned", 0);
    skin("b", "Locked", 60);
    skin("c", "Locked", 500);
    // At a cost of 1 the wallet could pay for d, so the availability flag is what has to keep it
    // from being offered.
    skin("d", "Locked", 1, false);
    // The order matters: an owned and an unavailable item come before b, so a search for the next
    // item has to step over both. Once b is owned, c is next.
    dir.Write("pack.json", R"({"type": "GalleryItemsPack", "data": ["items/a", "items/d", "items/b", "items/c"]})");
    dir.Write("next.json", R"({"type": "VoidEventChannel"})");
  }
  // Tests change items through this pointer and compare it with what the menu reports, so they
  // depend on repeated loads of one path giving the same object.
  game::GalleryItem* Item(const std::string& name) { return Load<game::GalleryItem>("items/" + name); }

  // Plain pointers to the objects MakeScreen creates in the world. The struct owns nothing and
  // just gives the tests names for the parts they check.
  struct Screen {
    game::ItemUnlockMenu* menu = nullptr;
    engine::Object* buy = nullptr;
    engine::Object* claim = nullptr;
    engine::Object* boost = nullptr;
    engine::Object* carryOn = nullptr;
    engine::Object* tryIt = nullptr;
    engine::Object* fake = nullptr;
    engine::Text* percentage = nullptr;
  };
  // Builds the menu under an inactive root and activates the root once the fields are set, so the
  // component never wakes up half wired. Fields not set here, such as openSequence, bestReward and
  // animatedTitle, are filled in by the tests that need them.
  Screen MakeScreen() {
    engine::World& w = World();
    Screen s;
    engine::Object* root = w.CreateObject("unlock");
    root->SetActive(false);
    auto button = [&](const char* name) {
      engine::Object* o = w.CreateObject(name, root);
      // Buttons start hidden, so a button found active later was switched on by the menu and not
      // by this setup.
      o->SetActive(false);
      o->AddComponent<Vorlund::VL_UtilityAnimations>();
      return o;
    };
    s.fake = button("fake");
    s.buy = button("buy");
    s.claim = button("claim");
    s.boost = button("boost");
    s.carryOn = button("continue");
    s.tryIt = button("try");
    engine::Object* label = w.CreateObject("percentage", root);
    // The label gets no VL_UtilityAnimations here; the test that expects the percentage to pop out
    // adds one itself.
    s.percentage = label->AddComponent<engine::Text>();
    s.menu = root->AddComponent<game::ItemUnlockMenu>();
    s.menu->unlockPack = Load<game::GalleryItemsPack>("pack");
    const auto pops = [](engine::Object* o) { return o->GetComponent<Vorlund::VL_UtilityAnimations>(); };
    s.menu->fakeButton = pops(s.fake);
    s.menu->buyButton = s.buy;
    s.menu->getWithRVButton = pops(s.claim);
    s.menu->watchRVIncreasePercentageButton = s.boost;
    s.menu->continueButton = s.carryOn;
    s.menu->tryButton = pops(s.tryIt);
    s.menu->percentageText = s.percentage;
    s.menu->nextLevelRequest = Load<engine::VoidEventChannel>("next");
    // The menu is given the addresses of the fixture's own variables, so a test can change
    // level.value between two Open calls and the menu sees the new number.
    s.menu->lastUnlockVariable = &lastUnlock;
    s.menu->itemOwnedEvent = Load<game::ItemOwnedEvent>("owned");
    s.menu->skinTryLevel = &tryLevel;
    s.menu->currentLevel = &level;
    s.menu->trySkin = &trySkin;
    s.menu->defaultSkin = &defaultSkin;
    root->SetActive(true);
    // Counts how often the next level is requested. Tests compare exact counts, which catches a
    // request that comes twice as well as one that never comes.
    Load<engine::VoidEventChannel>("next")->RegisterNoPayload(this, nullptr, [this] { ++nextLevels; });
    return s;
  }
  // Runs until the fill (1 s of real time by default) and the open delay are over.
  void Settle(float seconds = 2.5f) { World().RunFrames(static_cast<int>(seconds * 60)); }
  // The default of -1 lies outside the 0 to 100 range, so a test can tell "never stored" from a
  // stored 0.
  float Stored() { return World().Store().GetFloat("CurrentUnlock", -1); }

  engine::Variable<game::GalleryItem*> lastUnlock, trySkin, defaultSkin;
  // Tests about ordinary progress set tryLevel to -1, which keeps the try level out of the way,
  // and leave level at its default.
  engine::Variable<int> tryLevel, level;
  int nextLevels = 0;
};

TEST_F(UnlockTest, FillingToExactlyAHundredUnlocksOffersToBuyAndTheNextOpenStartsTheNextItem) {
  // One level adds 25, so 75 lands on exactly 100. This checks that the limit itself unlocks, not
  // just values above it.
  World().Store().SetFloat("CurrentUnlock", 75);
  tryLevel.value = -1;
  Screen s = MakeScreen();
  s.menu->Open();
  s.menu->Open();  // a second request changes nothing
  EXPECT_EQ(s.menu->Item(), Item("b"));  // the unavailable d is passed over
  EXPECT_EQ(s.percentage->text, "75%");
  Settle();
  EXPECT_TRUE(s.menu->Unlocked());
  EXPECT_EQ(s.percentage->text, "100%");
  EXPECT_FLOAT_EQ(Stored(), 100);
  EXPECT_EQ(Item("b")->LockState(), game::ItemLockState::Unlocked);
  // The lock state is stored as a number under the item's name; Unlocked is 1.
  EXPECT_EQ(World().Store().GetInt("ItemLock_b", -1), 1);
  EXPECT_EQ(lastUnlock.Value(), Item("b"));
  // 100 coins cover the price of 60: the buy button, not the video.
  EXPECT_TRUE(s.buy->ActiveSelf());
  EXPECT_FALSE(s.claim->ActiveSelf());
  EXPECT_EQ(nextLevels, 0);
  // The price of 60 leaves 40 of the 100 coins. With no bestReward view set, the purchase equips
  // the item and requests the next level straight away.
  s.menu->BuyItem();
  EXPECT_EQ(Item("b")->LockState(), game::ItemLockState::Owned);
  EXPECT_EQ(Load<engine::Variable<game::GalleryItem*>>("active")->Value(), Item("b"));
  EXPECT_EQ(World().Store().GetString("Active_active"), "b");
  EXPECT_FLOAT_EQ(Load<Vorlund::VL_Currency>("coins")->Value(), 40);
  EXPECT_EQ(nextLevels, 1);

  // The stored 100 stays until this second Open, which picks c because b is now owned and starts
  // it from 0. No frames are run here, so the checks see the state before the new fill.
  s.menu->Open();
  EXPECT_EQ(s.menu->Item(), Item("c"));
  EXPECT_EQ(s.percentage->text, "0%");
  EXPECT_FLOAT_EQ(Stored(), 0);
}

// The item fills in the render zone: its model wears the reveal material, whose mask follows the
// percentage; the open sequence waits through the fill and goes on once the item unlocks, when
// the model shows whole in its own colours. A bought item is presented by the best-reward view
// and the next level follows once that closes.
TEST_F(UnlockTest, ThePreviewFillsThroughTheRevealMaterialAndTheWonItemIsPresented) {
  World().Store().SetFloat("CurrentUnlock", 75);
  tryLevel.value = -1;
  Screen s = MakeScreen();
  auto* reveal = World().Assets().Create<engine::Material>("reveal");
  reveal->shader = "Reveal";
  auto* zone = World().Assets().Create<game::UIRenderZoneDataEvent>("zone");
  std::vector<engine::Object*> models;
  // Plays the part of the render zone: it creates a model for each request and hands it back
  // through onInstantiate, which is how the menu gets hold of it. Keeping the models in a list
  // shows how many requests were made.
  zone->Register(this, nullptr, [&](const game::UIRenderZoneData& d) {
    engine::Object* model = World().CreateObject("model");
    // The height of -600 is there to be recognised: it must turn up as the third component of
    // _HeightRange, after the two mask limits of the item.
    model->GetTransform().SetLocalPosition({0, -600, 0});
    // A null material stands for the model's own look, so the checks can tell a model wearing the
    // reveal material from one left alone.
    World().CreateObject("part", model)->AddComponent<engine::MeshRenderer>()->materials = {nullptr};
    if (d.onInstantiate) d.onInstantiate(model);
    models.push_back(model);
  });
  Item("b")->unlockPreviewMaskHeightRange = {0.1f, 1.5f};
  s.menu->previewRenderMaterial = reveal;
  s.menu->renderRequest = zone;
  std::vector<std::string> steps;
  auto* open = World().CreateObject("open")->AddComponent<Vorlund::VL_Sequence>();
  open->steps.resize(3);
  open->steps[0].onStep.AddListener([&] {
    steps.push_back("fill");
    s.menu->PlayUnlockAnimation();
  });
  // The test never continues this step itself, so "unlocked" can be recorded only if the menu
  // resumes the sequence after the fill.
  open->steps[1].type = Vorlund::VL_Sequence::Step::Type::WaitForContinue;
  open->steps[2].onStep.AddListener([&] { steps.push_back("unlocked"); });
  s.menu->openSequence = open;

  s.menu->Open();
  EXPECT_TRUE(models.empty()) << "the model comes with the screen, after the open delay";
  // At 60 frames a second, 40 frames are about 0.67 s, just past the 0.6 s open delay, so the fill
  // has barely begun.
  World().RunFrames(40);
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(s.menu->Preview(), models[0]);
  EXPECT_EQ(models[0]->Child(0)->GetComponent<engine::MeshRenderer>()->materials[0], reveal);
  EXPECT_EQ(reveal->GetVector("_HeightRange"), glm::vec4(0.1f, 1.5f, -600, 0));
  EXPECT_EQ(steps, std::vector<std::string>{"fill"});
  // Now 70 frames, about 1.17 s, have passed. That is a little over halfway through the 1 s fill,
  // so the mask must lie strictly between its start of 0.75 and 1.
  World().RunFrames(30);
  EXPECT_GT(reveal->GetFloat("_Mask"), 0.75f);
  EXPECT_LT(reveal->GetFloat("_Mask"), 1.0f);
  Settle();
  EXPECT_FLOAT_EQ(reveal->GetFloat("_Mask"), 1.0f);
  EXPECT_EQ(steps, (std::vector<std::string>{"fill", "unlocked"}));
  ASSERT_EQ(models.size(), 2u) << "whole again for the buy screen";
  EXPECT_EQ(models[1]->Child(0)->GetComponent<engine::MeshRenderer>()->materials[0], nullptr);

  engine::Object* bestObject = World().CreateObject("best");
  // Hidden at first, so finding it active after BuyItem proves that the purchase brought it up.
  bestObject->SetActive(false);
  auto* best = bestObject->AddComponent<game::UIBestReward>();
  s.menu->bestReward = best;
  const auto active = [&] { return Load<engine::Variable<game::GalleryItem*>>("active")->Value(); };
  // With a bestReward view set, buying takes another path than in the test above: the item becomes
  // owned and the menu closes, but wearing it and the next level wait for Equip.
  s.menu->BuyItem();
  EXPECT_EQ(Item("b")->LockState(), game::ItemLockState::Owned);
  EXPECT_TRUE(bestObject->ActiveSelf());
  EXPECT_EQ(best->galleryItem, Item("b"));
  EXPECT_FALSE(s.menu->IsOpen());
  EXPECT_EQ(nextLevels, 0) << "the next level waits for the presentation";
  EXPECT_EQ(active(), nullptr) << "worn only when equipped";
  best->Equip();
  EXPECT_EQ(active(), Item("b"));
  EXPECT_EQ(nextLevels, 1);
}

// The screen goes on while the game is paused: the fill and the buttons' pops run on real time.
// Once the item unlocks, the fake button and the percentage pop out, the buy button pops in and
// the title plays the animation of the item's category (hidden again when the screen reopens).
TEST_F(UnlockTest, TheButtonsPopOnRealTimeAndTheTitlePlaysTheCategorysAnimation) {
  dir.Write("category.json", R"({"type": "GalleryItemCategory", "specialTitleAnimation": "Fanfare"})");
  dir.Write("title.json", R"({"type": "SkeletonData", "animations": [{"name": "Fanfare", "duration": 0.5}]})");
  World().Store().SetFloat("CurrentUnlock", 75);
  tryLevel.value = -1;
  Item("b")->category = Load<game::GalleryItemCategory>("category");
  Screen s = MakeScreen();
  engine::Object* titleObject = World().CreateObject("title", &s.menu->GetObject());
  auto* title = titleObject->AddComponent<engine::SkeletonAnimation>();
  title->skeletonData = Load<engine::SkeletonData>("title");
  s.menu->animatedTitle = title;
  s.percentage->GetObject().AddComponent<Vorlund::VL_UtilityAnimations>();
  s.menu->Open();
  EXPECT_FALSE(titleObject->ActiveSelf());
  // These frames must run before the time scale drops to 0. The open delay counts game time and
  // would otherwise never end.
  World().RunFrames(40);  // the open delay is game time
  World().GetTime().timeScale = 0;
  World().RunFrames(6);
  EXPECT_TRUE(s.fake->ActiveSelf());
  EXPECT_GT(s.fake->GetTransform().LocalScale().x, 0.0f) << "popping in";
  // Steps one frame at a time to stop as soon as 100 is shown, so that the six frames after it
  // fall in the middle of the pops. The limit of 90 frames, 1.5 s, keeps a stuck fill from looping
  // forever; the assertion below then reports it.
  for (int frame = 0; frame < 90 && s.menu->Shown() < 100; ++frame) World().RunFrames(1);  // the rest of the 1 s fill
  ASSERT_TRUE(s.menu->Unlocked());
  World().RunFrames(6);
  EXPECT_TRUE(titleObject->ActiveSelf());
  EXPECT_EQ(title->CurrentAnimation(0), "Fanfare");
  EXPECT_TRUE(s.buy->ActiveSelf());
  const float popping = s.buy->GetTransform().LocalScale().x;
  EXPECT_TRUE(popping > 0.0f && popping != 1.0f) << popping;  // OutBack overshoots
  EXPECT_TRUE(s.fake->ActiveSelf()) << "still shrinking";
  // Another half second of real time lets the pops finish, with the time scale still at 0.
  World().RunFrames(30);
  EXPECT_FLOAT_EQ(s.buy->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FALSE(s.fake->ActiveSelf());
  EXPECT_FALSE(s.percentage->GetObject().ActiveSelf());
  EXPECT_TRUE(s.carryOn->ActiveSelf());
  World().GetTime().timeScale = 1;

  // Closes the screen without buying, so the reopening below must clear away the title and buy
  // button left from the unlock.
  s.menu->Continue();
  s.menu->Open();
  EXPECT_FALSE(titleObject->ActiveSelf());
  EXPECT_FALSE(s.buy->ActiveSelf()) << "taken away at once while the screen is down";
}

TEST_F(UnlockTest, ALevelFillThenTheVideoBoostThenOnToTheNextLevel) {
  tryLevel.value = -1;
  Screen s = MakeScreen();
  s.menu->Open();
  Settle();
  // Nothing was stored beforehand, so progress starts at 0 and a single level brings it to 25.
  EXPECT_FLOAT_EQ(Stored(), 25);
  EXPECT_FALSE(s.menu->Unlocked());
  EXPECT_TRUE(s.boost->ActiveSelf());
  EXPECT_TRUE(s.carryOn->ActiveSelf());
  EXPECT_EQ(nextLevels, 0);  // the player may still watch the video
  // The boost adds 50, taking 25 to 75. If the second call counted too, progress would pass 100
  // and unlock the item, so the 75 below proves it was ignored.
  s.menu->BoostUnlock();
  s.menu->BoostUnlock();  // one boost per showing
  Settle();
  EXPECT_FLOAT_EQ(Stored(), 75);
  EXPECT_EQ(s.percentage->text, "75%");
  // Nobody calls Continue here: the end of the boosted fill closes the screen and requests the
  // next level by itself.
  EXPECT_EQ(nextLevels, 1);
  EXPECT_FALSE(s.menu->IsOpen());
}

TEST_F(UnlockTest, TooFewCoinsOffersTheVideoAndAFailedPaymentStillGoesOn) {
  // With b owned the screen moves on to c, whose price of 500 is beyond the 100 coins.
  Item("b")->SetLockState(game::ItemLockState::Owned);
  // 90 plus 25 would be 115, so this also covers a fill that overshoots 100.
  World().Store().SetFloat("CurrentUnlock", 90);
  tryLevel.value = -1;
  Screen s = MakeScreen();
  s.menu->Open();
  Settle();
  ASSERT_EQ(s.menu->Item(), Item("c"));
  EXPECT_TRUE(s.claim->ActiveSelf());
  EXPECT_FALSE(s.buy->ActiveSelf());
  // Called directly although the buy button is hidden. The payment fails, so the coins and the
  // Unlocked state stay as they were, yet the next level is still requested so the player isn't
  // stuck.
  s.menu->BuyItem();
  EXPECT_EQ(Item("c")->LockState(), game::ItemLockState::Unlocked);
  EXPECT_FLOAT_EQ(Load<Vorlund::VL_Currency>("coins")->Value(), 100);
  EXPECT_EQ(nextLevels, 1);
}

TEST_F(UnlockTest, NothingLeftToUnlockGoesToTheNextLevelAfterTheDelay) {
  Item("b")->SetLockState(game::ItemLockState::Owned);
  Item("c")->SetLockState(game::ItemLockState::Owned);
  tryLevel.value = -1;
  Screen s = MakeScreen();
  s.menu->Open();
  World().RunFrames(30);  // within the 0.6 s delay
  EXPECT_EQ(nextLevels, 0);
  // Together 40 frames, about 0.67 s, which is past the delay; the first 30 were only 0.5 s.
  World().RunFrames(10);
  EXPECT_EQ(nextLevels, 1);
}

// The try level offers the try skin instead of progress; the level after it wears it; from the
// one after that the default comes back and progress resumes.
TEST_F(UnlockTest, TheTryLevelBeforeAndAfter) {
  // With the try level at 3, the test walks through levels 2 to 5 on one screen, changing
  // level.value before each Open.
  tryLevel.value = 3;
  trySkin.value = Item("c");
  defaultSkin.value = Item("a");
  Screen s = MakeScreen();
  const auto active = [&] { return Load<engine::Variable<game::GalleryItem*>>("active")->Value(); };
  level.value = 2;
  s.menu->Open();
  EXPECT_EQ(s.menu->Item(), nullptr);  // before the try level: nothing (progress starts later)
  Settle();
  EXPECT_EQ(nextLevels, 1);

  level.value = 3;
  s.menu->Open();
  Settle();
  EXPECT_EQ(s.menu->Item(), Item("c"));
  EXPECT_TRUE(s.tryIt->ActiveSelf());
  // Still the default of -1, so neither level 2 nor level 3 has written any progress.
  EXPECT_FLOAT_EQ(Stored(), -1);  // no progress was stored
  // Trying puts the skin on without unlocking it: the active variable changes while the lock state
  // stays Locked.
  s.menu->TryItem();
  EXPECT_EQ(active(), Item("c"));
  EXPECT_EQ(Item("c")->LockState(), game::ItemLockState::Locked);

  level.value = 4;  // the level played in the tried skin: it comes off after it
  s.menu->Open();
  // Checked before any frame runs, so the default skin has to be put back within Open itself.
  EXPECT_EQ(active(), Item("a"));
  EXPECT_EQ(s.menu->Item(), nullptr);
  Settle();

  level.value = 5;
  s.menu->Open();
  EXPECT_EQ(s.menu->Item(), Item("b"));
}

TEST_F(UnlockTest, AStoredPercentageOrLockStateOutOfRangeIsReadAsTheNearestAndLogged) {
  engine::LogCapture log(World().GetLog());
  struct Case {
    float stored;
    float read;
  };
  // The value 40 is the control: it is returned unchanged and must add no log entry, which is why
  // the count below is 2 for three reads.
  for (const Case& c : {Case{250, 100}, Case{-20, 0}, Case{40, 40}}) {
    World().Store().SetFloat("CurrentUnlock", c.stored);
    EXPECT_FLOAT_EQ(game::ProgressStore::GetCurrentUnlock(World()), c.read) << c.stored;
  }
  EXPECT_EQ(log.Count("CurrentUnlock: stored percentage"), 2);
  // 7 is above the highest lock state, so it is read as Owned, the last one.
  World().Store().SetInt("ItemLock_b", 7);
  EXPECT_EQ(Item("b")->LockState(), game::ItemLockState::Owned);
  EXPECT_TRUE(log.Contains("ItemLock_b: stored lock state 7 is out of range"));
}

TEST_F(UnlockTest, TheRemoteOrderKeepsKnownCodesInOrderAndSkipsTheRest) {
  engine::Object* o = World().CreateObject("loader");
  auto* loader = o->AddComponent<game::RCSkinPackLoader>();
  auto* pack = Load<game::GalleryItemsPack>("pack");
  loader->pack = pack;
  loader->itemCodes = {{Item("a"), "a"}, {Item("b"), "b"}, {Item("c"), "c"}};
  engine::LogCapture log(World().GetLog());
  // Read character by character: c and b name items and keep their order, x and ? are unknown and
  // reported together as 'x?', and the space, tab and dash are skipped without a report. The
  // pack's list is replaced, so a and d, which the text doesn't name, drop out.
  loader->SetupPack("c x\tb-?");
  EXPECT_EQ(pack->data, (std::vector<game::GalleryItem*>{Item("c"), Item("b")}));
  EXPECT_TRUE(log.Contains("no item for 'x?'"));
  // Text naming no item at all keeps the order there is rather than emptying the gallery.
  loader->SetupPack("zz");
  loader->SetupPack("   ");
  EXPECT_EQ(pack->data, (std::vector<game::GalleryItem*>{Item("c"), Item("b")}));
  // A repeated code is kept as a repeated entry; duplicates are not merged.
  loader->SetupPack("aa");
  EXPECT_EQ(pack->data, (std::vector<game::GalleryItem*>{Item("a"), Item("a")}));
}

TEST_F(UnlockTest, TheStoredSkinIsWornWhenOwnedOrRightAfterTheTryLevel) {
  // The key is "Active_" followed by the variable's name, and the value is the item's name. Skin c
  // is still Locked, so its being stored isn't enough for it to be worn.
  World().Store().SetString("Active_active", "c");  // tried, never bought
  struct Case {
    int level;
    const char* worn;
  };
  // The try level is 3. Level 4, right after it, wears the stored c although it isn't owned;
  // levels 3 and 5 fall back to the default a. The last case also shows that the loader replaces
  // the c left in the active variable by the case before.
  for (const Case& c : {Case{3, "a"}, Case{4, "c"}, Case{5, "a"}}) {
    engine::Object* o = World().CreateObject("skins");
    // The object stays inactive until the loader's fields are set, because the loader picks the
    // skin when it is activated.
    o->SetActive(false);
    auto* loader = o->AddComponent<game::ActiveSkinLoader>();
    loader->activeSkinVariable = Load<engine::Variable<game::GalleryItem*>>("active");
    loader->defaultSkinVariable = &defaultSkin;
    loader->defaultSkin = dynamic_cast<game::SkinData*>(Item("a"));
    loader->trySkin = &trySkin;
    loader->skinPacks = {Load<game::GalleryItemsPack>("pack")};
    tryLevel.value = 3;
    level.value = c.level;
    loader->trySkinLevel = &tryLevel;
    loader->currentLevel = &level;
    o->SetActive(true);
    EXPECT_EQ(loader->activeSkinVariable->Value(), Item(c.worn)) << c.level;
    // Removes this case's loader before the next one is created, so two are never alive together.
    World().DestroyImmediate(o);
  }
  World().Store().SetString("Active_active", "b");
  Item("b")->SetLockState(game::ItemLockState::Owned);
  engine::Object* o = World().CreateObject("skins");
  o->SetActive(false);
  // No default or try skin is set this time: an owned item is found through the pack by its stored
  // name alone.
  auto* loader = o->AddComponent<game::ActiveSkinLoader>();
  loader->activeSkinVariable = Load<engine::Variable<game::GalleryItem*>>("active");
  loader->skinPacks = {Load<game::GalleryItemsPack>("pack")};
  o->SetActive(true);
  EXPECT_EQ(loader->activeSkinVariable->Value(), Item("b"));
}

TEST_F(UnlockTest, AGallerySlotBuysWithEnoughCoinsAndRefusesWithTooFew) {
  Item("b")->SetLockState(game::ItemLockState::Unlocked);
  Item("c")->SetLockState(game::ItemLockState::Unlocked);
  std::vector<std::string> owned;
  // Records item, place and payment of each ownership event, so the single entry expected at the
  // end also proves that the refused purchase raised none.
  Load<game::ItemOwnedEvent>("owned")->Register(this, nullptr, [&](const game::ItemOwnedEventData& d) {
    owned.push_back(d.item->Name() + " " + d.location + " " + d.payment);
  });
  auto makeSlot = [&](game::GalleryItem* item) {
    engine::Object* o = World().CreateObject("slot");
    engine::Object* cost = World().CreateObject("cost", o);
    auto* slot = o->AddComponent<game::GallerySlot>();
    slot->costPanel = cost;
    slot->itemOwnedEvent = Load<game::ItemOwnedEvent>("owned");
    // Setup comes last, once the cost panel and the event are in place for it.
    slot->Setup(item);
    return std::make_pair(slot, cost);
  };
  // The dear item goes first while the wallet still holds 100, so its refusal comes from the price
  // of 500 and not from coins spent on b.
  auto [dear, dearCost] = makeSlot(Item("c"));
  EXPECT_TRUE(dearCost->ActiveSelf());
  dear->OnTap();
  EXPECT_TRUE(dear->Refused());
  EXPECT_EQ(Item("c")->LockState(), game::ItemLockState::Unlocked);
  EXPECT_FLOAT_EQ(Load<Vorlund::VL_Currency>("coins")->Value(), 100);

  auto [cheap, cheapCost] = makeSlot(Item("b"));
  cheap->OnTap();
  EXPECT_FALSE(cheap->Refused());
  EXPECT_EQ(Item("b")->LockState(), game::ItemLockState::Owned);
  EXPECT_FALSE(cheapCost->ActiveSelf());
  EXPECT_FLOAT_EQ(Load<Vorlund::VL_Currency>("coins")->Value(), 40);
  EXPECT_EQ(Load<engine::Variable<game::GalleryItem*>>("active")->Value(), Item("b"));
  EXPECT_EQ(owned, (std::vector<std::string>{"b gallery coins"}));
  // A locked slot does nothing; an owned one is selected again.
  auto [locked, lockedCost] = makeSlot(Item("d"));
  // The remaining 40 coins would cover d's price of 1, so it is the lock that stops the tap.
  // Refused stays false because no payment was tried.
  locked->OnTap();
  EXPECT_FALSE(locked->Refused());
  EXPECT_EQ(Load<engine::Variable<game::GalleryItem*>>("active")->Value(), Item("b"));
}

TEST_F(UnlockTest, APagerTurnsOnlyPastTheThresholdAndStaysWithinItsPages) {
  engine::Object* o = World().CreateObject("pager");
  engine::Object* content = World().CreateObject("content", o);
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  auto* pager = o->AddComponent<game::SnappedScrollView>();
  pager->content = contentRect;
  for (int i = 0; i < 2; ++i) {
    engine::Object* page = World().CreateObject("page", content);
    page->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 700});
  }
  // The pages are added after the pager, so Refresh is needed for it to count them.
  pager->Refresh();
  ASSERT_EQ(pager->PageCount(), 2);
  // With a width of 1000, half a page is 500 and 20 % of that is 100, so 99 falls short and 101
  // turns the page. A negative drag moves forward.
  pager->EndDragAt(-99, 1000);  // under 20 % of half a page
  EXPECT_EQ(pager->Current(), 0);
  pager->EndDragAt(-101, 1000);
  EXPECT_EQ(pager->Current(), 1);
  // The content shifts left by one page width for page 1.
  EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().x, -1000);
  // 400 is well past the threshold, so the last page is what holds the pager here.
  pager->EndDragAt(-400, 1000);  // no page past the last
  EXPECT_EQ(pager->Current(), 1);
  pager->EndDragAt(300, 1000);
  EXPECT_EQ(pager->Current(), 0);
}

}  // namespace item_unlock_test
