// The level interface's turn banners, progress bar, soldier icons and level-gated pieces.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/levels/VL_LevelPack.h"
#include "framework/levels/VL_LevelsSettings.h"
#include "framework/themes/VL_ThemeData.h"
#include "framework/themes/VL_ThemeManager.h"
#include "game/GameTypes.h"
#include "game/board/Faction.h"
#include "game/hud/HardLevelUI.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/ProgressBarDot.h"
#include "game/hud/SoldierIcons.h"
#include "game/hud/TurnPanel.h"
#include "game/hud/UnlockAtLevel.h"
#include "game/levels/KVRLevelData.h"
#include "game/pieces/SoldierPiece.h"
#include "game/pieces/SoldierSheetData.h"
#include "game/turns/PlayerArmy.h"
#include "support/TestWorld.h"

namespace hud_parts_test {

using engine::RectTransform;

engine::WorldConfig GameConfig() {
  engine::WorldConfig config = testing_support::QuietConfig();
  config.types = game::GameTypeRegistry();  // templates copy only registered components
  return config;
}

struct HudRig {
  engine::World world{GameConfig()};
  engine::Object* canvas = nullptr;
  HudRig() {
    world.GetInput().SetScreenSize({540, 960});
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    auto* c = canvas->AddComponent<engine::Canvas>();
    c->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    // 540 / 1080 and 960 / 1920 are both 0.5, so width and height agree on one scale and the sizes
    // and positions in the tests stay in reference units.
    c->referenceResolution = {1080, 1920};
  }
  RectTransform* Rect(const std::string& name, engine::Object* parent, glm::vec2 size) {
    engine::Object* o = world.CreateObject(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->SetSizeDelta(size);
    return r;
  }
};

// ---------------------------------------------------------------- turn banners

TEST(TurnBanners, TheFirstChangeOpensAndEachLaterOneSlidesTheSideToMoveToTheMiddle) {
  HudRig rig;
  auto* player = rig.world.Assets().Create<game::Faction>("player");
  auto* enemy = rig.world.Assets().Create<game::Faction>("enemy");
  auto* other = rig.world.Assets().Create<game::Faction>("other");
  auto* turns = rig.world.Assets().Create<engine::EventChannel<game::Faction*>>("turns");
  auto* close = rig.world.Assets().Create<engine::VoidEventChannel>("close");
  RectTransform* strip = rig.Rect("Strip", rig.canvas, {800, 100});
  RectTransform* mine = rig.Rect("Mine", &strip->GetObject(), {300, 80});
  RectTransform* theirs = rig.Rect("Theirs", &strip->GetObject(), {300, 80});
  mine->GetObject().SetActive(false);
  theirs->GetObject().SetActive(false);
  // The strip is off while the panel is added and its fields are filled, so that switching it on
  // below enables the panel with its channels and banners already in place.
  strip->GetObject().SetActive(false);
  auto* panel = strip->GetObject().AddComponent<game::TurnPanel>();
  panel->playerTurn = mine;
  panel->aiTurn = theirs;
  panel->playerFaction = player;
  panel->aiFaction = enemy;
  panel->canvas = strip;
  panel->onChangeTurnEvent = turns;
  panel->closeEvent = close;
  strip->GetObject().SetActive(true);
  rig.world.RunFrames(1);  // laid out: the strip is 800 wide

  auto at = [](RectTransform* r) { return r->AnchoredPosition().x; };
  turns->Raise(enemy);  // before the panel is open: it only opens, the player's banner centred
  EXPECT_TRUE(panel->isOpen);
  EXPECT_TRUE(mine->GetObject().ActiveSelf());
  EXPECT_EQ(at(mine), 0);
  // The banner that waits stands one strip width, 800, to the right of the middle.
  EXPECT_EQ(at(theirs), 800);
  // 30 frames are 0.5 s, longer than a slide of 0.3 s, so a slide started by the opening change
  // would have moved the banner by now.
  rig.world.RunFrames(30);
  EXPECT_EQ(at(theirs), 800) << "the opening change does not slide";

  // The panel is open now, so the same event slides: the enemy's banner goes from 800 to 0 while
  // the player's leaves from 0 to -800.
  turns->Raise(enemy);
  rig.world.RunFrames(6);  // 0.1 s into a 0.3 s slide
  EXPECT_GT(at(theirs), 0);
  EXPECT_LT(at(theirs), 800);
  // With the 6 frames before, this makes 26 frames or about 0.43 s. The slide is over, and the end
  // positions can be checked instead of a range.
  rig.world.RunFrames(20);
  EXPECT_FLOAT_EQ(at(theirs), 0);
  EXPECT_FLOAT_EQ(at(mine), -800);

  // The way back mirrors the first slide: the player's banner returns from -800 and the enemy's
  // goes out to 800, so each banner keeps its own side of the strip.
  turns->Raise(player);
  rig.world.RunFrames(20);
  EXPECT_FLOAT_EQ(at(mine), 0);
  EXPECT_FLOAT_EQ(at(theirs), 800);
  turns->Raise(other);
  rig.world.RunFrames(20);
  EXPECT_FLOAT_EQ(at(mine), 0) << "a faction of neither side moves nothing";

  // The open flag drops as soon as the event is raised, but the banner gets 20 frames for its
  // pop-out before its object is expected to be off.
  close->Raise();
  EXPECT_FALSE(panel->isOpen);
  rig.world.RunFrames(20);
  EXPECT_FALSE(mine->GetObject().ActiveSelf()) << "popped out";
  turns->Raise(enemy);
  EXPECT_EQ(at(theirs), 800) << "closed: the next change opens again";
}

// ---------------------------------------------------------------- progress bar

// Levels 1..n in one pack; each level's data from `data` (icon, hard) where given.
struct LevelList {
  engine::World& world;
  Vorlund::VL_LevelsSettings* settings;
  explicit LevelList(engine::World& w, int count, const std::map<int, std::pair<std::string, bool>>& data = {})
      : world(w), settings(w.Assets().Create<Vorlund::VL_LevelsSettings>("levels")) {
    auto* pack = w.Assets().Create<Vorlund::VL_LevelPack>("pack");
    settings->levelPacks.push_back(pack);
    // Level numbers start at 1 and the pack's vector at 0, so level n sits at index n - 1.
    for (int i = 1; i <= count; ++i) {
      auto* level = w.Assets().Create<engine::Template>("level" + std::to_string(i));
      auto* levelData = level->CreateRoot(w, "Level").AddComponent<game::KVRLevelData>();
      // A level that is not in the map keeps the defaults of its data component, so a test names
      // just the levels that matter to it.
      if (auto found = data.find(i); found != data.end()) {
        levelData->levelIcon = found->second.first;
        levelData->hardLevel = found->second.second;
      }
      pack->levels.push_back(level);
    }
  }
};

// A bar with its dot template and a row of themes that each last the same number of levels. The
// bar's levelsSettings stays unset here, so a test has to build a LevelList in the same world and
// assign it before it asks for dots.
struct BarRig : HudRig {
  // These initialisers use world, which works because the HudRig base is built before the members
  // of this struct.
  Vorlund::VL_ThemeManager* themes = world.Assets().Create<Vorlund::VL_ThemeManager>("themes");
  engine::Variable<int>* level = world.Assets().Create<engine::Variable<int>>("level");
  engine::Template* dotTemplate = world.Assets().Create<engine::Template>("dot");
  game::ProgressBar* bar = nullptr;
  engine::Image* left = nullptr;
  engine::Image* right = nullptr;

  explicit BarRig(int levelsPerTheme, int themeCount = 2, bool loop = false) {
    themes->autoChangeMode = Vorlund::AutoChangeThemeMode::FixedAmountOfLevels;
    themes->fixedLevelCount = levelsPerTheme;
    themes->loopThemes = loop;
    for (int i = 0; i < themeCount; ++i) {
      auto* theme = world.Assets().Create<Vorlund::VL_ThemeData>("theme" + std::to_string(i));
      theme->manager = themes;
      // The icon name carries the theme's index, so an expected sprite such as icon1 tells which
      // theme the bar picked.
      theme->themeIcon = "icon" + std::to_string(i);
      themes->themes.push_back(theme);
    }
    engine::Object& dot = dotTemplate->CreateRoot(world, "Dot");
    dot.AddComponent<RectTransform>();
    auto* d = dot.AddComponent<game::ProgressBarDot>();
    d->smallDotEmpty = "empty";
    d->smallDotCurrent = "current";
    d->smallDotComplete = "complete";
    d->largeDotEmpty = "bigEmpty";
    d->largeDotCurrent = "bigCurrent";
    d->largeDotComplete = "bigComplete";
    auto* small = world.CreateObject("Small", &dot)->AddComponent<engine::Image>();
    auto* large = world.CreateObject("Large", &dot)->AddComponent<engine::Image>();
    // The icon hangs under the large image and so is visible only while the large dot is.
    auto* icon = world.CreateObject("Icon", &large->GetObject())->AddComponent<engine::Image>();
    d->smallDotImage = small;
    d->largeDotImage = large;
    d->iconImage = icon;

    RectTransform* root = Rect("Bar", canvas, {800, 80});
    // The bar stays off until all its references are set; it is enabled once, at the end of the
    // constructor.
    root->GetObject().SetActive(false);
    engine::Object* dots = &Rect("Dots", &root->GetObject(), {0, 0})->GetObject();
    left = Rect("Left", &root->GetObject(), {60, 60})->GetObject().AddComponent<engine::Image>();
    right = Rect("Right", &root->GetObject(), {60, 60})->GetObject().AddComponent<engine::Image>();
    bar = root->GetObject().AddComponent<game::ProgressBar>();
    bar->root = &root->GetObject();
    bar->dotsParent = dots;
    bar->iconLeft = left;
    bar->iconRight = right;
    bar->hardLevelIcon = "hard";
    bar->levelIndex = level;
    bar->themeManager = themes;
    bar->dotPrefab = dotTemplate;
    root->GetObject().SetActive(true);
  }
  // The levels the dots stand for are not kept, so they are read back from their states: for
  // each dot, 'c' completed, 'o' current, '.' to come, and 'I' / 'H' for a level or hard icon.
  std::string Dots() const {
    std::string s;
    for (auto& handle : bar->dots) {
      game::ProgressBarDot* d = handle.Get();
      // The large image is on for a dot that carries an icon. Its own active flag therefore tells
      // both which image holds the state's sprite and whether a second letter follows.
      const bool large = d->largeDotImage->GetObject().ActiveSelf();
      const std::string& sprite = large ? d->largeDotImage->sprite : d->smallDotImage->sprite;
      // The search leaves out the first letter so that complete and bigComplete both match, and
      // likewise current and bigCurrent. The names given to the empty dots must contain neither
      // part, or they would be read as another state.
      s += sprite.find("omplete") != std::string::npos ? 'c' : sprite.find("urrent") != std::string::npos ? 'o' : '.';
      // Everything but the bar's hard icon counts as a level's own icon: "hard" gives H and "star"
      // gives I. A dot with an icon thus takes two characters in the string, and an index into it
      // is not an index into the dots.
      if (large) s += d->CustomIcon() == "hard" ? 'H' : 'I';
    }
    return s;
  }
};

TEST(LevelProgressBar, ShowsTheWindowOfTheThemeThatHoldsTheLevel) {
  // One row of the table: the theme setup, the level played, and what the bar should show.
  // currentDot is an index into the dots, with -1 when no dot is current.
  struct Case {
    const char* name;
    int perTheme, themes, current;
    const char* dots;
    int currentDot;
    const char* leftIcon;
    const char* rightIcon;
  };
  // Windows of ten count from the first level of the theme. Level 13 of a theme that starts at 1
  // falls in 11 to 20, so its dot is 13 - 11 = 2. With 5 levels per theme and two themes, the last
  // theme starts at 6, its windows are 6 to 15, 16 to 25 and 26 to 35, and level 27 is dot 1. In
  // these rows the right icon belongs to the theme that holds the level after the last dot: level
  // 21 is still in the first theme, level 12 of the second row is not.
  const std::vector<Case> cases = {
      {"a theme of 25 levels shows the window of ten that holds level 13", 25, 2, 13, "cco.......", 2, "icon0", "icon0"},
      {"exactly maxDots + 1 levels all show", 11, 2, 11, "cccccccccco", 10, "icon0", "icon1"},
      {"the first level of a theme", 5, 3, 6, "o....", 0, "icon1", "icon2"},
      {"the last level of a theme", 5, 2, 5, "cccco", 4, "icon0", "icon1"},
      {"the tutorial shows the first band without a current dot", 3, 2, 0, "...", -1, "icon0", "icon1"},
      {"the endless last theme shows the window that holds the level", 5, 2, 27, "co........", 1, "icon1", "icon1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarRig rig(c.perTheme, c.themes);
    // 40 levels are enough for the furthest window in the table, which ends at level 35.
    LevelList levels(rig.world, 40);
    rig.bar->levelsSettings = levels.settings;
    rig.world.RunFrames(1);
    // -2 is expected by no row, so an index that GenerateDots failed to write would show up.
    int currentDot = -2;
    rig.bar->GenerateDots(c.current, currentDot);
    EXPECT_EQ(currentDot, c.currentDot);
    EXPECT_EQ(rig.left->sprite, c.leftIcon);
    EXPECT_EQ(rig.right->sprite, c.rightIcon);
    EXPECT_EQ(rig.right->color.a, std::string(c.rightIcon).empty() ? 0.0f : 1.0f);
    EXPECT_EQ(rig.Dots(), c.dots);
  }
}

TEST(LevelProgressBar, MarksLevelIconsAndHardLevelsAndPulsesTheCurrentDotFromAReusedPool) {
  BarRig rig(5, 2);
  LevelList levels(rig.world, 10, {{2, {"star", true}}, {3, {"", true}}});
  rig.bar->levelsSettings = levels.settings;
  rig.level->SetValue(3);
  rig.world.RunFrames(1);
  rig.bar->ShowBar();
  // Reads as c, cI, oH, . and . for levels 1 to 5. Level 2 has both a star and the hard mark and
  // shows the star; level 3 has the mark alone.
  EXPECT_EQ(rig.Dots(), "ccIoH..") << "a level's own icon wins over the hard mark";
  EXPECT_EQ(rig.bar->dots[1]->CustomIcon(), "star");
  // Dot 2 stands for level 3, the current one. The reference is used again after the second
  // ShowBar, which relies on the dots going back to the pool and not being destroyed.
  engine::Transform& pulsing = rig.bar->dots[2]->GetObject().GetTransform();
  // Both start outside the range of the pulse, 0.9 to 1.1, so the first frame replaces them.
  float smallest = 2, largest = 0;
  for (int i = 0; i < 150; ++i) {  // one whole pulse at 0.5 per second
    rig.world.RunFrames(1);
    smallest = std::min(smallest, pulsing.LocalScale().x);
    largest = std::max(largest, pulsing.LocalScale().x);
  }
  EXPECT_NEAR(largest, 1.1f, 0.01f);
  EXPECT_NEAR(smallest, 0.9f, 0.01f);

  rig.level->SetValue(4);
  rig.bar->ShowBar();
  // Reads as c, cI, cH, o and . after the step to level 4: the hard mark stays on level 3 although
  // that dot is now completed.
  EXPECT_EQ(rig.Dots(), "ccIcHo.");
  EXPECT_FLOAT_EQ(pulsing.LocalScale().x, 1) << "a dot back from the pool has its size again";
  EXPECT_EQ(rig.bar->dotsParent->ChildCount(), 5u) << "the dots go back to the pool and come out again";
  // ChildCount includes children that are switched off, so the active ones are counted apart. Five
  // children with five of them shown means that the second ShowBar neither added dots nor left any
  // idle.
  size_t shown = 0;
  for (size_t i = 0; i < rig.bar->dotsParent->ChildCount(); ++i) shown += rig.bar->dotsParent->Child(i)->ActiveSelf();
  EXPECT_EQ(shown, 5u);
}

// ---------------------------------------------------------------- soldier icons, unlocks, hard marker

TEST(SquadIcons, OneIconPerSoldierTypeInTheOrderTheTypesFirstAppear) {
  // Two slots hold both soldier types; one slot is fewer than the types, so the second type finds
  // no place and the first must still be shown.
  for (size_t slots : {2u, 1u}) {
    SCOPED_TRACE(slots);
    HudRig rig;
    auto* walker = rig.world.Assets().Create<game::SoldierSheetData>("walker");
    auto* jumper = rig.world.Assets().Create<game::SoldierSheetData>("jumper");
    walker->soldierIcon = "walker.png";
    jumper->soldierIcon = "jumper.png";
    auto* army = rig.world.CreateObject("Army")->AddComponent<game::PlayerArmy>();
    // The jumper comes first and again last, so the repeated type must neither take a second slot
    // nor push the walker out.
    for (auto* sheet : {jumper, walker, jumper}) {
      auto* soldier = rig.world.CreateObject("Soldier")->AddComponent<game::SoldierPiece>();
      soldier->info = sheet;
      army->pieces.emplace_back(soldier);
    }
    auto* icons = rig.world.CreateObject("Icons", rig.canvas)->AddComponent<game::SoldierIcons>();
    std::vector<engine::Image*> images;
    for (size_t i = 0; i < slots; ++i) {
      images.push_back(rig.Rect("Slot", &icons->GetObject(), {60, 60})->GetObject().AddComponent<engine::Image>());
      icons->iconSlots.emplace_back(images.back());
    }
    icons->delay = Vorlund::VL_FloatReference(0.5f);
    icons->Show();
    // The delay of 0.5 s is 30 frames. After 20 the icons must not be set yet, after 40 they must
    // be.
    rig.world.RunFrames(20);
    EXPECT_FALSE(images[0]->sprite == "jumper.png") << "not before the delay";
    rig.world.RunFrames(20);
    EXPECT_EQ(images[0]->sprite, "jumper.png");
    EXPECT_TRUE(images[0]->GetObject().ActiveSelf());
    if (slots == 2) {
      EXPECT_EQ(images[1]->sprite, "walker.png");
    }

    icons->Show();
    icons->Hide();  // cancels the pending look and pops the icons out
    // 60 frames are 1 s, twice the delay, so a look that Hide had failed to cancel would have
    // brought the icons back by now.
    rig.world.RunFrames(60);
    EXPECT_FALSE(images[0]->GetObject().ActiveSelf());
  }
}

TEST(LevelGates, UnlockAtLevelRevealsFromItsLevelOnAndHardLevelUIFollowsTheMark) {
  HudRig rig;
  auto* level = rig.world.Assets().Create<engine::Variable<int>>("level");
  auto* loaded = rig.world.Assets().Create<engine::VoidEventChannel>("loaded");
  engine::Object* gated = rig.world.CreateObject("Gated");
  gated->SetActive(false);
  auto* unlock = rig.world.CreateObject("Unlock")->AddComponent<game::UnlockAtLevel>();
  unlock->level = 5;
  unlock->obj = gated;
  unlock->currentLevelIndex = level;
  unlock->onLevelLoaded = loaded;
  // The component was added to an active object before its fields were set. Switching the object
  // off and on enables it anew, this time with the channel to listen to.
  unlock->GetObject().SetActive(false);
  unlock->GetObject().SetActive(true);
  for (int n : {0, 1, 4}) {
    level->SetValue(n);
    loaded->Raise();
    EXPECT_FALSE(gated->ActiveSelf()) << "level " << n;
  }
  level->SetValue(5);
  loaded->Raise();
  EXPECT_TRUE(gated->ActiveSelf());
  // Once it has revealed its object the piece switches itself off, which is what ends its
  // listening in the check below.
  EXPECT_FALSE(unlock->Enabled());
  gated->SetActive(false);
  level->SetValue(2);
  loaded->Raise();
  EXPECT_FALSE(gated->ActiveSelf()) << "done once: no longer listening";

  LevelList levels(rig.world, 3, {{2, {"", true}}});
  auto* marker = rig.world.CreateObject("Hard")->AddComponent<engine::Image>();
  auto* hard = marker->GetObject().AddComponent<game::HardLevelUI>();
  hard->image = marker;
  hard->currentLevelIndex = level;
  hard->levelsSettings = levels.settings;
  // Level 2 is the one with the hard mark. Coming back to it after level 3 checks that the image
  // is switched on again and not just off.
  for (auto [n, shown] : {std::pair{2, true}, {3, false}, {2, true}, {1, false}}) {
    level->SetValue(n);
    hard->SetIcon();
    EXPECT_EQ(marker->Enabled(), shown) << "level " << n;
  }
}

}  // namespace hud_parts_test
