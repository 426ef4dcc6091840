/*
 * Checks the gallery from a single slot up to the animated window, against small JSON assets and
 * objects built by hand. Three fixtures build on each other: the first makes slots and plays the
 * ad side by raising the "done" channel, the second wires a manager with two category pages, and
 * the third adds pop animations and records when the preview model is asked for and released.
 * Fields a test wants to preset, such as perVideo or trySkin, are set before Build(), which
 * activates the finished object tree last.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/behaviours/PulsingObject.h"
#include "framework/economy/VL_Currency.h"
#include "framework/ui/VL_UIButtonSetter.h"
#include "framework/ui/VL_UtilityAnimations.h"
#include "game/GameTypes.h"
#include "game/meta/Gallery.h"
#include "game/meta/ItemOwnedEvent.h"
#include "services/ads/VL_RVButton.h"
#include "support/GameContentTest.h"

namespace gallery_test {

// Two categories with their own looks (the second without any), a skin bought by three videos
// and one bought with coins.
class GalleryTest : public testing_support::GameContentTest {
 protected:
  // "troops" has its own background and shine while "plain" has neither, so tests can see both the
  // override and the fallback. The video skin starts Unlocked, meaning it can be bought but is not
  // owned; the plain one starts Owned.
  void SetUp() override {
    dir.Write("coins.json", R"({"type": "VL_Currency", "startAmount": 10})");
    dir.Write("active.json", R"({"type": "GalleryItemVariable"})");
    dir.Write("owned.json", R"({"type": "ItemOwnedEvent"})");
    dir.Write("pause.json", R"({"type": "BoolEventChannel"})");
    dir.Write("ads/request.json", R"({"type": "StringEventChannel"})");
    dir.Write("ads/done.json", R"({"type": "StringEventChannel"})");
    dir.Write("ads/fail.json", R"({"type": "StringEventChannel"})");
    // No ad is ever shown: the manager only knows these three channels, and the tests raise the
    // completed one themselves.
    dir.Write("ads/manager.json",
              R"({"type": "VL_RVManager", "rvRequest": "ads/request", "rvCompletedListener": "ads/done",
                  "rvFailedListener": "ads/fail"})");
    dir.Write("model.json", R"({"type": "Template", "root": {"name": "Model"}})");
    dir.Write("templates/meta/previewPlaceholder.json", R"({"type": "Template", "root": {"name": "Placeholder"}})");
    dir.Write("troops.json", R"({"type": "GalleryItemCategory", "title": "Troops", "galleryBackground": "troops.png",
                                 "galleryShine": "rays.png"})");
    dir.Write("plain.json", R"({"type": "GalleryItemCategory", "title": "Plain"})");
    dir.Write("items/video.json", R"({"type": "SkinData", "galleryImage": "x.png", "targetVariable": "active",
                                      "category": "troops", "lockState": "Unlocked", "costType": "RV", "cost": 3,
                                      "renderData": {"modelTemplate": "model"}})");
    dir.Write("items/plain.json", R"({"type": "SkinData", "galleryImage": "x.png", "targetVariable": "active",
                                      "category": "plain", "lockState": "Owned", "currency": "coins",
                                      "renderData": {"modelTemplate": "model"}})");
  }
  game::GalleryItem* Item(const std::string& name) { return Load<game::GalleryItem>("items/" + name); }

  // A slot as the template builds it: the price panel with its video button, and the shine.
  struct Slot {
    // Plain pointers, since the objects belong to the world; the struct only keeps the parts a
    // test wants to look at.
    game::GallerySlot* slot = nullptr;
    services::VL_RVButton* video = nullptr;
    engine::Text* videoText = nullptr;
    engine::Image* shine = nullptr;
  };
  // Setup() comes last because it fills the price text and switches the button and shine, so those
  // parts must already be assigned.
  Slot MakeSlot(game::GalleryItem* item) {
    engine::World& w = World();
    Slot s;
    engine::Object* root = w.CreateObject("slot");
    engine::Object* panel = w.CreateObject("video", root);
    panel->AddComponent<engine::Button>();
    s.video = panel->AddComponent<services::VL_RVButton>();
    s.video->manager = Load<services::VL_RVManager>("ads/manager");
    s.video->rvPlacement = Vorlund::VL_StringReference(std::string("gallery_skin"));
    s.videoText = w.CreateObject("label", panel)->AddComponent<engine::Text>();
    s.shine = w.CreateObject("shine", root)->AddComponent<engine::Image>();
    s.slot = root->AddComponent<game::GallerySlot>();
    s.slot->button = s.video;
    // The panel is the object that also holds the video button, so both stand for the same part of
    // the slot.
    s.slot->rvPanel = panel;
    s.slot->rvText = s.videoText;
    s.slot->shine = s.shine;
    s.slot->itemOwnedEvent = Load<game::ItemOwnedEvent>("owned");
    // The listeners outlive this function, so they capture a copy of the component pointer and not
    // the local struct.
    game::GallerySlot* slot = s.slot;
    s.video->onRvSuccess.AddListener([slot](const std::string& p) { slot->OnRvWatched(p); });
    s.video->onComplete.AddListener([slot](const std::string& p) { slot->OnGetRvEnd(p); });
    s.slot->Setup(item);
    return s;
  }
  // The request has to go first, and the completion must name the same placement the button was
  // given, "gallery_skin", for the success to reach this slot.
  void WatchVideo(Slot& s) {
    s.video->SendRVRequest();
    Load<engine::EventChannel<std::string>>("ads/done")->Raise(std::string("gallery_skin"));
  }

};

// The price is 3 videos. The count is stored after each one, ownership comes only with the third,
// and at that moment the skin also becomes the active one without a separate selection.
TEST_F(GalleryTest, ASkinPricedInVideosCountsEachVideoKeepsTheCountAndIsOwnedAtTheLast) {
  std::vector<std::string> owned;
  // The three recorded words are the item's name, the place it was obtained and the way it was
  // paid for.
  Load<game::ItemOwnedEvent>("owned")->Register(this, nullptr, [&](const game::ItemOwnedEventData& d) {
    owned.push_back(d.item->Name() + " " + d.location + " " + d.payment);
  });
  Slot s = MakeSlot(Item("video"));
  EXPECT_TRUE(s.video->Enabled());
  EXPECT_EQ(s.videoText->text, "<sprite=1> 0/3");
  WatchVideo(s);
  EXPECT_EQ(s.videoText->text, "<sprite=1> 1/3");
  // The default of -1 tells a missing key apart from a stored count.
  EXPECT_EQ(World().Store().GetInt("ItemRvWatched_video", -1), 1);
  EXPECT_EQ(Item("video")->LockState(), game::ItemLockState::Unlocked);

  WatchVideo(s);
  EXPECT_EQ(Item("video")->LockState(), game::ItemLockState::Unlocked);
  WatchVideo(s);
  EXPECT_EQ(Item("video")->LockState(), game::ItemLockState::Owned);
  EXPECT_EQ(Load<engine::Variable<game::GalleryItem*>>("active")->Value(), Item("video"));
  EXPECT_EQ(owned, (std::vector<std::string>{"video gallery rv"}));
  // Owned: the video button is off, and the worn slot shows its category's shine.
  EXPECT_FALSE(s.video->Enabled());
  EXPECT_TRUE(s.shine->GetObject().ActiveSelf());
  EXPECT_EQ(s.shine->sprite, "rays.png");
}

TEST_F(GalleryTest, VideosWatchedInAnEarlierRunCountTowardsThePrice) {
  // Stored before the item is first loaded, so that its count starts from 2 and a single video
  // reaches the price of 3.
  World().Store().SetInt("ItemRvWatched_video", 2);
  Slot s = MakeSlot(Item("video"));
  EXPECT_EQ(s.videoText->text, "<sprite=1> 2/3");
  WatchVideo(s);
  EXPECT_EQ(Item("video")->LockState(), game::ItemLockState::Owned);
}

// The video button needs an item that is both unlocked and priced in videos. The locked skin fails
// the first condition, the owned one without a video price the second.
TEST_F(GalleryTest, ALockedOrCoinPricedSlotHasNoVideoAndAnUnwornSlotNoShine) {
  Item("video")->SetLockState(game::ItemLockState::Locked);
  Slot locked = MakeSlot(Item("video"));
  EXPECT_FALSE(locked.video->Enabled());
  // Disabling the component is not enough; the button under it must stop taking presses too.
  EXPECT_FALSE(locked.video->Button()->interactable);
  EXPECT_FALSE(locked.shine->GetObject().ActiveSelf());
  // A stray success for a slot that cannot be bought by video counts nothing.
  locked.slot->OnRvWatched("gallery_skin");
  EXPECT_EQ(Item("video")->rvWatched, 0);
  Slot coins = MakeSlot(Item("plain"));
  EXPECT_FALSE(coins.video->Enabled());
}

// The window with its two categories, backdrop, shines, add-currency button and pulsing button.
class GalleryWindowTest : public GalleryTest {
 protected:
  // The root stays inactive while the tree is put together, so the manager and galleries wake up
  // only once their fields are filled. The closing frame lets their first update run before a test
  // looks.
  void Build() {
    engine::World& w = World();
    engine::Object* root = w.CreateObject("gallery");
    root->SetActive(false);
    manager = root->AddComponent<game::GalleryManager>();
    for (const char* category : {"troops", "plain"}) {
      engine::Object* o = w.CreateObject(category, root);
      auto* gallery = o->AddComponent<game::Gallery>();
      gallery->category = Load<game::GalleryItemCategory>(category);
      // Only the troops page offers extra coins, which lets a page change show the button
      // appearing and going away.
      gallery->showAddCurrencyButton = std::string(category) == "troops";
      // Read here, so a test that wants slots has to set withSlots before it calls Build().
      if (withSlots) {
        gallery->gridTemplate = Load<engine::Template>("grid");
        gallery->slotTemplate = Load<engine::Template>("slot");
      }
      manager->galleries.emplace_back(gallery);
    }
    if (withSlots) manager->contentPacks.push_back(Load<game::GalleryItemsPack>("pack"));
    window = w.CreateObject("window", root);
    window->SetActive(false);
    backdrop = w.CreateObject("backdrop", window)->AddComponent<engine::Image>();
    // This sprite and the shine's below are what the manager must return to on a page whose
    // category has no looks.
    backdrop->sprite = "default.png";
    shine = w.CreateObject("shine", window)->AddComponent<engine::Image>();
    shine->sprite = "defaultRays.png";
    engine::Object* add = w.CreateObject("add", window);
    addLabel = w.CreateObject("label", add)->AddComponent<engine::Text>();
    manager->addCurrencyButton = add->AddComponent<Vorlund::VL_UIButtonSetter>();
    engine::Object* button = w.CreateObject("button", root);
    pulse = w.CreateObject("content", button)->AddComponent<Vorlund::PulsingObject>();
    // Starts switched off, so that Enabled() answers whether the manager has set the button
    // pulsing.
    pulse->SetEnabled(false);
    manager->window = window;
    manager->menuBackground = backdrop;
    manager->shineOut = shine;
    manager->galleryButton = button;
    manager->galleryButtonContent = pulse;
    manager->currentLevel = &level;
    manager->skinTryLevel = &tryLevel;
    manager->autoOpen = &autoOpen;
    manager->trySkin = &trySkin;
    manager->coinsRewardedPerRV = &perVideo;
    manager->rewardedCurrency = Load<Vorlund::VL_Currency>("coins");
    manager->pauseRequest = Load<engine::EventChannel<bool>>("pause");
    // Starts on the plain page, so opening on the troops page can only come from a deliberate
    // change.
    manager->activeGallery = 1;
    // Records the values in order, which also shows how often a request was made and not just the
    // last state.
    Load<engine::EventChannel<bool>>("pause")->Register(this, nullptr, [this](const bool& on) { pauses.push_back(on); });
    root->SetActive(true);
    w.RunFrames(1);
  }

  bool withSlots = false;  // the packed items get slots from the templates
  game::GalleryManager* manager = nullptr;
  engine::Object* window = nullptr;
  engine::Image* backdrop = nullptr;
  engine::Image* shine = nullptr;
  engine::Text* addLabel = nullptr;
  Vorlund::PulsingObject* pulse = nullptr;
  // Held by the fixture and handed over by address, so a test changes a value directly, without an
  // asset for each.
  engine::Variable<int> level, tryLevel;
  engine::Variable<bool> autoOpen;
  engine::Variable<game::GalleryItem*> trySkin;
  engine::Variable<float> perVideo;
  std::vector<bool> pauses;
};

TEST_F(GalleryWindowTest, EachCategoryBringsItsBackdropShineAndAddCurrencyButtonOrTheDefaults) {
  // Set before Build() and shown in the label as "+50" once the window opens.
  perVideo.value = 50;
  Build();
  EXPECT_EQ(backdrop->sprite, "default.png");  // the plain category has no looks of its own
  EXPECT_EQ(shine->sprite, "defaultRays.png");
  EXPECT_FALSE(manager->addCurrencyButton->GetObject().ActiveSelf());
  manager->SetGallery(0);
  EXPECT_EQ(backdrop->sprite, "troops.png");
  EXPECT_EQ(shine->sprite, "rays.png");
  EXPECT_TRUE(manager->addCurrencyButton->GetObject().ActiveSelf());
  // With two pages the step wraps: 0 to 1, then 1 back to 0.
  manager->NextGallery();
  EXPECT_EQ(manager->activeGallery, 1);
  manager->NextGallery();
  EXPECT_EQ(manager->activeGallery, 0);

  // Two requests to open it open it once; the button offers the coins a video pays.
  manager->Open();
  manager->Open();
  EXPECT_TRUE(window->ActiveSelf());
  EXPECT_EQ(addLabel->text, "+50 <sprite=0>");
  manager->EarnRewardedCoins();
  // The currency starts at 10 and one reward adds 50.
  EXPECT_FLOAT_EQ(Load<Vorlund::VL_Currency>("coins")->Value(), 60);
  manager->Close();
  manager->Close();
  EXPECT_FALSE(window->ActiveSelf());
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// Due at exactly two levels after the try level, 2 + 2 = 4; levels 3 and 5 both miss it. At 4 the
// auto-open setting decides: on, the gallery is due and turns to page 0, where the tried troops
// skin lives; off, the page stays at 1 and the button pulses instead.
TEST_F(GalleryWindowTest, TwoLevelsAfterTheTryLevelTheGalleryIsDueOnTheTriedSkinsPageOrItsButtonPulses) {
  tryLevel.value = 2;
  trySkin.value = Item("video");
  Build();
  struct Case {
    int level;
    bool autoOpen;
    bool due;
    bool pulses;
    int gallery;
  };
  for (const Case& c : {Case{3, true, false, false, 1}, Case{4, true, true, false, 0}, Case{4, false, false, true, 1},
                        Case{5, true, false, false, 1}}) {
    // The cases share one manager, so the due flag, the page and the pulse are put back first, or
    // one case would pass on the result of another.
    manager->SetHasToOpen(false);
    manager->SetGallery(1);
    pulse->Stop();
    level.value = c.level;
    autoOpen.value = c.autoOpen;
    manager->DoGalleryButtonContentAnimation();
    EXPECT_EQ(manager->HasToOpen(), c.due) << c.level << c.autoOpen;
    EXPECT_EQ(pulse->Enabled(), c.pulses) << c.level << c.autoOpen;
    EXPECT_EQ(manager->activeGallery, c.gallery) << c.level << c.autoOpen;
  }
  // Opened by itself, it pulses its button once closed.
  level.value = 4;
  autoOpen.value = true;
  manager->DoGalleryButtonContentAnimation();
  manager->Open();
  // While the window is open the button has nothing to call attention to; the pulse starts with
  // the close.
  EXPECT_FALSE(pulse->Enabled());
  manager->Close();
  EXPECT_TRUE(pulse->Enabled());
  // An unlock waiting at 100 % pulses it on any level.
  pulse->Stop();
  // Level 9 is far from the due level 4, so the stored unlock progress alone can cause this pulse.
  level.value = 9;
  World().Store().SetFloat("CurrentUnlock", 100);
  manager->DoGalleryButtonContentAnimation();
  EXPECT_TRUE(pulse->Enabled());
}

// The window's three parts as the template animates them: the dim background fades, the menu
// and the preview inside it scale; the preview's model is asked for only while both stand.
class GalleryPopTest : public GalleryWindowTest {
 protected:
  // Order matters: the template, pack and channel files and the worn skin must exist before
  // Build() loads the pack, while the pops need the window that Build() creates.
  void BuildWithPops() {
    dir.Write("zoneOpen.json", R"({"type": "UIRenderZoneDataEvent"})");
    dir.Write("zoneClose.json", R"({"type": "VoidEventChannel"})");
    dir.Write("grid.json", R"({"type": "Template", "root": {"name": "Grid"}})");
    dir.Write("slot.json", R"({"type": "Template", "root": {"name": "Slot", "components": [{"type": "GallerySlot"}]}})");
    dir.Write("pack.json", R"({"type": "GalleryItemsPack", "data": ["items/video", "items/plain"]})");
    // The plain skin is worn: it is what the preview shows.
    Item("plain")->Select();
    withSlots = true;
    Build();
    engine::World& w = World();
    // The alpha of 0.7 matches the fade target given in AddPop, so the dim background ends where
    // it was drawn.
    window->AddComponent<engine::Image>()->color = glm::vec4(0, 0, 0, 0.7f);
    engine::Object* menuObject = w.CreateObject("menu", window);
    // The preview is a child of the menu, so it is seen only where the menu is, and both must be
    // at full scale before the model may stand.
    engine::Object* previewObject = w.CreateObject("preview", menuObject);
    manager->background = AddPop(window, Vorlund::VL_UtilityAnimations::PopOptions::Fade);
    manager->menu = AddPop(menuObject, Vorlund::VL_UtilityAnimations::PopOptions::DefaultScale);
    manager->preview = AddPop(previewObject, Vorlund::VL_UtilityAnimations::PopOptions::DefaultScale);
    menu = menuObject;
    previewPart = previewObject;
    manager->requestRenderZoneOpen = Load<game::UIRenderZoneDataEvent>("zoneOpen");
    manager->requestRenderZoneClose = Load<engine::VoidEventChannel>("zoneClose");
    // Openings and closings go into one list, so the tests can check their order as well as their
    // number.
    manager->requestRenderZoneOpen->Register(this, nullptr, [this](const game::UIRenderZoneData& d) {
      zone.push_back(d.modelTemplate ? "open " + d.modelTemplate->Path() : "open nothing");
    });
    manager->requestRenderZoneClose->RegisterNoPayload(this, nullptr, [this] { zone.push_back("close"); });
    // As behind the open gallery: the game stands still, the window moves on real time.
    World().GetTime().timeScale = 0;
  }
  // Under the closed window: it awakes with the window's first opening.
  Vorlund::VL_UtilityAnimations* AddPop(engine::Object* o, Vorlund::VL_UtilityAnimations::PopOptions kind) {
    auto* pop = o->AddComponent<Vorlund::VL_UtilityAnimations>();
    pop->popInAnimation = pop->popOutAnimation = kind;
    pop->popInTargetFade = 0.7f;
    // The pops do not start just because the window is activated; they wait to be told.
    pop->popInOnEnable = false;
    // The fading part sits on the window itself and does not switch it off when faded out. The
    // menu and preview do switch their own objects off.
    pop->disableOnPopOut = kind != Vorlund::VL_UtilityAnimations::PopOptions::Fade;
    pop->SetDuration(0.3f);
    return pop;
  }
  float Scale(engine::Object* o) { return o->GetTransform().LocalScale().x; }
  // Counts 60 frames to a second. Adding a half rounds to the nearest frame, so 0.15 s gives 9
  // frames even if the product falls just below 9.
  void Seconds(float s) { World().RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }

  engine::Object* menu = nullptr;
  engine::Object* previewPart = nullptr;
  std::vector<std::string> zone;
};

// Each pop lasts 0.3 s. After 0.05 s the parts are still growing and no model may be asked for; at
// 0.4 s in total they are done and exactly one request has gone out, for the model of the worn
// skin. The close is sampled the same way, at 0.15 s and 0.4 s.
TEST_F(GalleryPopTest, ThePartsPopInAndOutOnRealTimeAndTheModelStandsOnlyWhileTheyAreIn) {
  BuildWithPops();
  manager->Open();
  EXPECT_TRUE(window->ActiveSelf());
  Seconds(0.05f);  // on the way in: no model over a menu still growing
  EXPECT_GT(Scale(menu), 0.05f);
  EXPECT_LT(Scale(previewPart), 0.95f);
  EXPECT_TRUE(zone.empty());
  EXPECT_FALSE(manager->PreviewShown());
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(Scale(menu), 1);
  EXPECT_FLOAT_EQ(Scale(previewPart), 1);
  EXPECT_NEAR(window->GetComponent<engine::Image>()->color.a, 0.7f, 1e-4f);
  EXPECT_EQ(zone, (std::vector<std::string>{"open model"}));
  EXPECT_TRUE(manager->PreviewShown());

  // Closed, it is no longer open but stands until the parts are out; the model goes with them.
  manager->Close();
  // Open and showing are separate states: the first ends with the call to Close(), the second when
  // the last part has popped out.
  EXPECT_FALSE(manager->IsOpen());
  EXPECT_TRUE(manager->IsShowing());
  Seconds(0.15f);
  EXPECT_TRUE(window->ActiveSelf());
  // Halfway out the model has not been released yet.
  EXPECT_EQ(zone.size(), 1u);
  Seconds(0.25f);
  EXPECT_EQ(zone, (std::vector<std::string>{"open model", "close"}));
  EXPECT_FALSE(manager->IsShowing());
  EXPECT_FALSE(window->ActiveSelf());
  EXPECT_FALSE(menu->ActiveSelf());
}

// The second Open() comes 0.1 s into a 0.3 s pop-out. If the first close were still pending, it
// would switch the window off within the next 0.5 s, which is what the checks after that wait rule
// out.
TEST_F(GalleryPopTest, OpenedAgainWhilePoppingOutItComesBackWholeAndTheOldCloseIsForgotten) {
  BuildWithPops();
  manager->Open();
  Seconds(0.5f);
  manager->Close();
  Seconds(0.1f);
  // No frame runs between this call and the check below, so the release of the old model has to
  // happen inside Open() itself.
  manager->Open();
  // The model of the first opening is taken away until the menu stands again.
  EXPECT_EQ(zone, (std::vector<std::string>{"open model", "close"}));
  Seconds(0.5f);
  EXPECT_EQ(zone, (std::vector<std::string>{"open model", "close", "open model"}));
  EXPECT_TRUE(window->ActiveSelf());
  EXPECT_TRUE(menu->ActiveSelf());
  EXPECT_FLOAT_EQ(Scale(menu), 1);
  EXPECT_TRUE(manager->IsShowing());

  // Closed while popping in: the model never comes.
  manager->Close();
  Seconds(0.5f);
  manager->Open();
  // A third of the way in, before the model is requested. The list therefore gains nothing from
  // this opening: its last "close" belongs to the one before.
  Seconds(0.1f);
  manager->Close();
  Seconds(0.5f);
  EXPECT_EQ(zone, (std::vector<std::string>{"open model", "close", "open model", "close"}));
  EXPECT_FALSE(window->ActiveSelf());
}

// The two new items differ in one respect that matters: "bare" names a category and so is shown in
// the gallery, while "hidden" has none. Only the shown one must have a model, and it still gets a
// placeholder, so the preview has something to draw.
TEST_F(GalleryTest, AShownItemWithoutAModelPreviewsThePlaceholderAndIsALoadError) {
  dir.Write("items/bare.json", R"({"type": "SkinData", "galleryImage": "x.png", "category": "troops"})");
  dir.Write("items/hidden.json", R"({"type": "SkinData", "galleryImage": "x.png"})");
  EXPECT_EQ(Item("bare")->PreviewData().modelTemplate->Path(), "templates/meta/previewPlaceholder");
  EXPECT_EQ(Item("video")->PreviewData().modelTemplate->Path(), "model");
  // Loaded only to give it the chance to report an error; the count of one below shows that it did
  // not.
  Item("hidden");
  const auto& errors = World().Assets().Errors();
  // Stops the test on a wrong count, since the lines after it read the first entry.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("items/bare.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("no renderData.modelTemplate"), std::string::npos) << errors[0];
}

}  // namespace gallery_test
