/*
 * Checks the end-of-level interface: win and lose screens, win panel, pause menu, fade and level
 * label. The tests wire channels and variables by hand, then raise a channel or call a method and
 * let frames run. Listeners write what the components raise into a shared journal, so one
 * comparison covers both which events came and in what order. Components that register when
 * enabled need their channels set first, so their object is kept inactive during wiring or
 * switched off and on afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/events/Instancers.h"
#include "engine/ui/Image.h"
#include "framework/levels/VL_EndLevelMenu.h"
#include "framework/levels/VL_FadeManager.h"
#include "framework/levels/VL_LevelLabel.h"
#include "engine/ui/Text.h"
#include "framework/levels/VL_PauseMenu.h"
#include "framework/levels/VL_WinPanel.h"
#include "framework/ui/VL_UISettings.h"
#include "support/TestWorld.h"

namespace end_screens_test {

// gtest builds a new fixture for each test, so the world and the journal start fresh and no event
// leaks from one test into the next.
struct EndScreens : ::testing::Test {
  engine::World world{testing_support::QuietConfig()};
  std::vector<std::string> journal;

  // The asset name gets the "channels/" prefix while the journal receives the bare name, so
  // Channel("over") is journalled as "over".
  engine::VoidEventChannel* Channel(const std::string& name) {
    auto* c = world.Assets().Create<engine::VoidEventChannel>("channels/" + name);
    c->RegisterNoPayload(this, c, [this, name] { journal.push_back(name); });
    return c;
  }
  // Adding 0.5 before the cast rounds to the nearest frame; a bare cast could lose a frame when
  // the product lands just under a whole number. At 60 frames a second, 0.45 s becomes 27.5 and so
  // 27 frames.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(EndScreens, WinAndLoseScreensOpenAfterTheirDelayInGameTimeAndNeverAfterTheLevelEnds) {
  auto* menu = world.CreateObject("menu")->AddComponent<Vorlund::VL_EndLevelMenu>();
  menu->onLevelWinEvent = world.Assets().Create<engine::VoidEventChannel>("win");
  menu->onLevelLoseEvent = world.Assets().Create<engine::VoidEventChannel>("lose");
  menu->onLevelEnd = world.Assets().Create<engine::VoidEventChannel>("end");
  menu->onWinScreenOpen = Channel("winOpen");
  menu->onWinScreenClose = Channel("winClose");
  menu->onLoseScreenOpen = Channel("loseOpen");
  menu->onLoseScreenClose = Channel("loseClose");
  menu->showWinPanelDelay = 0.5f;
  menu->showLosePanelDelay = 1.0f;
  menu->GetObject().SetActive(false);
  menu->GetObject().SetActive(true);  // registers with the channels now set

  menu->onLevelWinEvent->Raise();
  // 27 frames are 0.45 s, just short of the 0.5 s delay.
  Seconds(0.45f);
  EXPECT_TRUE(journal.empty());
  // Paused during the delay: game time stands, so the screen waits.
  world.GetTime().timeScale = 0;
  Seconds(1.0f);
  EXPECT_TRUE(journal.empty());
  world.GetTime().timeScale = 1;
  // Six more frames make 33 in game time, 0.55 s, which passes the delay. The 60 frames run at
  // time scale 0 added nothing.
  Seconds(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"winOpen"}));

  // A level left before its screen opened: both close, and the pending one never opens.
  journal.clear();
  menu->onLevelLoseEvent->Raise();
  // Half of the 1 s lose delay has passed when the level ends. The 60 frames after it would be
  // enough to open the screen if the wait were still running.
  Seconds(0.5f);
  menu->onLevelEnd->Raise();
  Seconds(1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"winClose", "loseClose"}));
}

TEST_F(EndScreens, WinPanelOffersRetriesTheMultiplierAndLightsTheStarsEarned) {
  auto* o = world.CreateObject("panel");
  auto* panel = o->AddComponent<Vorlund::VL_WinPanel>();
  // A new object is made on every call, so no two flags share a value and each expectation reads
  // its own instancer.
  auto flag = [&] { return engine::Handle<Vorlund::VL_WinPanel::BoolInstancer>(world.CreateObject("f")->AddComponent<Vorlund::VL_WinPanel::BoolInstancer>()); };
  panel->useStarsVI = flag();
  panel->showRetryButtonVI = flag();
  panel->showRetryRVButtonVI = flag();
  panel->showRetryFreeButtonVI = flag();
  panel->showMultiplierVI = flag();
  for (int i = 0; i < 3; ++i) panel->stars.push_back(flag());
  panel->continueButtonDelayVI = world.CreateObject("d")->AddComponent<engine::VariableInstancer<float>>();
  panel->currentLevel = world.Assets().Create<engine::Variable<int>>("level");
  // Sets the first level that offers the multiplier: level 2 is below it, level 3 meets it.
  panel->showMultiplierFromLevel = world.Assets().Create<engine::Variable<int>>("from", [](auto& v) { v.value = 3; });
  panel->remoteRvOnRetry = world.Assets().Create<engine::Variable<bool>>("rv");
  panel->remoteContinueButtonDelay = world.Assets().Create<engine::Variable<float>>("delay", [](auto& v) { v.value = 2.5f; });

  // The first four fields are inputs, the rest are the values SetVariables must leave in the
  // instancers.
  struct Case {
    int stars, level;
    bool rvOnRetry, useStars;
    bool retry, retryRv, retryFree, multiplier;
    float delay;
    std::vector<bool> lit;
  };
  // Retry needs stars in use and fewer than three earned; the remote flag then picks the video or
  // the free button. The multiplier needs both the level and three stars: level 5 with two stars
  // gets none. The 2.5 s continue delay goes with the multiplier, and 0.2 s, which is not set in
  // this test, comes from the panel itself.
  const std::vector<Case> cases{
      {3, 2, false, true, false, false, false, false, 0.2f, {true, true, true}},   // below the multiplier's level
      {3, 3, false, true, false, false, false, true, 2.5f, {true, true, true}},    // perfect: no retry
      {2, 5, true, true, true, true, false, false, 0.2f, {true, true, false}},     // retry by video only
      {1, 5, false, true, true, false, true, false, 0.2f, {true, false, false}},   // free retry
      {2, 5, false, false, false, false, false, false, 0.2f, {false, false, false}},  // no stars: no retry, none lit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stars " + std::to_string(c.stars) + " level " + std::to_string(c.level));
    // Stars are cleared by hand because the panel is reused: the two lit for one case must not
    // count towards the next, which expects one.
    for (auto& s : panel->stars) s->SetValue(false);
    panel->starsAcquired = c.stars;
    panel->useStars = c.useStars;
    panel->currentLevel->SetValue(c.level);
    panel->remoteRvOnRetry->SetValue(c.rvOnRetry);
    panel->SetVariables();
    EXPECT_EQ(panel->showRetryButtonVI->Value(), c.retry);
    EXPECT_EQ(panel->showRetryRVButtonVI->Value(), c.retryRv);
    EXPECT_EQ(panel->showRetryFreeButtonVI->Value(), c.retryFree);
    EXPECT_EQ(panel->showMultiplierVI->Value(), c.multiplier);
    EXPECT_FLOAT_EQ(panel->continueButtonDelayVI->Value(), c.delay);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(panel->stars[i]->Value(), c.lit[i]) << "star " << i;
  }
}

TEST_F(EndScreens, PauseMenuPausesOnlyWhenAskedAndHidesItsButtonAtTheEnd) {
  auto* menu = world.CreateObject("pause")->AddComponent<Vorlund::VL_PauseMenu>();
  auto* pause = world.Assets().Create<engine::EventChannel<bool>>("pause");
  // This channel carries a bool, so it can't go through Channel; the payload decides which word is
  // journalled.
  pause->Register(this, nullptr, [this](const bool& p) { journal.push_back(p ? "pause" : "resume"); });
  menu->gamePauseRequest = pause;
  menu->onPauseMenuOpenEvent = Channel("open");
  menu->onPauseMenuCloseEvent = Channel("close");
  menu->onPauseButtonHideEvent = Channel("hide");
  menu->OpenMenu();
  menu->CloseMenu();
  // The first open and close ran on the menu's defaults and sent a pause request before each menu
  // event. From here on, opening raises its event alone.
  menu->pauseGameWithMenuOpen = false;
  menu->OpenMenu();
  menu->HideOnGameOver();
  // The call before this one raised "hide"; with the option off the same call must add nothing to
  // the journal.
  menu->hideOnEndScreen = false;
  menu->HideOnGameOver();
  EXPECT_EQ(journal, (std::vector<std::string>{"pause", "open", "resume", "close", "open", "hide"}));
}

TEST_F(EndScreens, TheSharedInterfaceSettingsReplaceEachControllersOwnOptions) {
  auto* settings = world.Assets().Create<Vorlund::VL_UISettings>("settings/ui", [](auto& s) {
    s.showWinPanelDelay = 0.25f;
    s.showLosePanelDelay = 2.0f;
    s.useStars = false;
    s.pauseGameWithMenuOpen = false;
    s.hidePauseMenuOnEndScreen = true;
  });
  auto* menu = world.CreateObject("menu")->AddComponent<Vorlund::VL_EndLevelMenu>();
  auto* panel = world.CreateObject("panel")->AddComponent<Vorlund::VL_WinPanel>();
  auto* pause = world.CreateObject("pause")->AddComponent<Vorlund::VL_PauseMenu>();
  menu->onWinScreenOpen = Channel("winOpen");
  // Far longer than the 0.3 s run below, so a screen that opens there can only have used the
  // settings' 0.25 s.
  menu->showWinPanelDelay = 5.0f;
  panel->useStars = true;
  pause->pauseGameWithMenuOpen = true;
  pause->hideOnEndScreen = false;
  // Without settings each uses its own fields.
  EXPECT_FLOAT_EQ(menu->WinPanelDelay(), 5.0f);
  EXPECT_TRUE(panel->UseStars());
  EXPECT_TRUE(pause->PauseGameWithMenuOpen());
  EXPECT_FALSE(pause->HideOnEndScreen());

  // The settings are attached to components that are already enabled, with no switching off and
  // on. The getters must therefore consult them when asked instead of keeping values from
  // enabling.
  menu->settings = settings;
  panel->settings = settings;
  pause->settings = settings;
  EXPECT_FLOAT_EQ(menu->WinPanelDelay(), 0.25f);
  EXPECT_FLOAT_EQ(menu->LosePanelDelay(), 2.0f);
  EXPECT_FALSE(panel->UseStars());
  EXPECT_FALSE(pause->PauseGameWithMenuOpen());
  EXPECT_TRUE(pause->HideOnEndScreen());
  menu->ShowWinPanel();
  Seconds(0.3f);
  EXPECT_EQ(journal, (std::vector<std::string>{"winOpen"}));

  // The asset's defaults, as a file without fields reads.
  const Vorlund::VL_UISettings defaults;
  EXPECT_FLOAT_EQ(defaults.showWinPanelDelay.Value(), 0.5f);
  EXPECT_FLOAT_EQ(defaults.showLosePanelDelay.Value(), 0.5f);
  // The asset's default text differs from the label component's own default, which the level label
  // test checks.
  EXPECT_EQ(defaults.levelLabelText, "lvl");
  EXPECT_FLOAT_EQ(defaults.tutorialSpeedMultiplier, 1.0f);
  EXPECT_FALSE(defaults.useStars || defaults.pauseGameWithMenuOpen || defaults.hidePauseMenuOnEndScreen);
}

struct Fade : EndScreens {
  Vorlund::VL_FadeManager* fade = nullptr;
  engine::Image* image = nullptr;
  void SetUp() override {
    auto* o = world.CreateObject("fade");
    // Inactive while the image and duration are assigned, so that enabling finds them in place.
    // The single frame afterwards lets the start-up work finish before a test looks at the image.
    o->SetActive(false);
    image = o->AddComponent<engine::Image>();
    fade = o->AddComponent<Vorlund::VL_FadeManager>();
    fade->fadeImage = image;
    fade->fadeDuration = 0.5f;
    o->SetActive(true);
    world.RunFrames(1);
  }
};

TEST_F(Fade, ATimeOfZeroTakesTheFadeDurationAndEachCompletionIsCalledOnce) {
  EXPECT_FLOAT_EQ(image->color.a, 0);
  EXPECT_FLOAT_EQ(image->color.r, 0);  // the fade's colour
  int done = 0;
  fade->FadeOut(0, [&] { ++done; });
  // 15 of the 30 frames in the 0.5 s default have run, so opacity is near one half. The wide band
  // leaves room for easing and a frame's difference.
  Seconds(0.25f);
  EXPECT_GT(fade->Opacity(), 0.3f);
  EXPECT_LT(fade->Opacity(), 0.7f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(fade->Opacity(), 1);
  EXPECT_EQ(done, 1);

  // A fade asked while another runs finishes the running one first.
  fade->FadeIn(1.0f, [&] { journal.push_back("in"); });
  Seconds(0.2f);
  fade->FadeOut(0.2f, [&] { journal.push_back("out"); });
  // No frame has run since FadeOut was called, so "in" was journalled inside that call.
  EXPECT_EQ(journal, (std::vector<std::string>{"in"}));
  Seconds(0.3f);
  EXPECT_EQ(journal, (std::vector<std::string>{"in", "out"}));
  EXPECT_FLOAT_EQ(fade->Opacity(), 1);
}

TEST_F(Fade, CompleteFadesRunTheirEventBetweenOrAfterTheHalves) {
  // The cast drops any fraction, so the text says 1 only if the screen is fully covered when the
  // event runs.
  fade->FadeCompleteWithEventBetween([&] { journal.push_back("between at " + std::to_string(static_cast<int>(fade->Opacity()))); }, 0.2f);
  Seconds(0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"between at 1"}));
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(fade->Opacity(), 0);
  auto* over = Channel("over");
  fade->FadeCompleteWithEventAfter(over);
  // Each half takes the full 0.5 s default. After 36 frames the second half is still running; 30
  // more reach 1.1 s, past the end.
  Seconds(0.6f);
  // The one entry is still "between at 1" from the first fade.
  EXPECT_EQ(journal.size(), 1u);
  Seconds(0.5f);
  EXPECT_EQ(journal.back(), "over");
  // A fade interrupted in its first half still runs the whole chain.
  journal.clear();
  fade->FadeCompleteWithEventAfter([&] { journal.push_back("after"); }, 1.0f);
  Seconds(0.1f);
  // The remaining steps run inside this call, as the check below comes before another frame.
  fade->FadeIn(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
}

TEST(VLLevelLabel, ShowsTheNumberAfterItsTextAndHidesAtTheEndWhenAsked) {
  engine::World world{testing_support::QuietConfig()};
  auto* loaded = world.Assets().Create<engine::VoidEventChannel>("loaded");
  auto* ended = world.Assets().Create<engine::VoidEventChannel>("ended");
  auto* level = world.Assets().Create<engine::Variable<int>>("level");
  auto* ui = world.Assets().Create<Vorlund::VL_UISettings>("ui");
  level->SetValue(7);
  engine::Object* o = world.CreateObject("label");
  o->SetActive(false);
  auto* text = o->AddComponent<engine::Text>();
  auto* label = o->AddComponent<Vorlund::VL_LevelLabel>();
  label->label = text;
  label->currentLevel = level;
  label->onLevelLoadedEvent = loaded;
  label->onGameplayEndEvent = ended;
  o->SetActive(true);
  loaded->Raise();
  EXPECT_EQ(text->GetText(), "\u5173\u5361 7");  // the default label text
  ended->Raise();
  EXPECT_EQ(text->GetText(), "\u5173\u5361 7");  // kept unless asked to hide
  // Read when the end channel is raised, so changing it on an enabled label takes effect without
  // registering again.
  label->hideOnLevelEnd = true;
  ended->Raise();
  EXPECT_EQ(text->GetText(), "");
  // The settings' text and rule win over the fields.
  ui->levelLabelText = "Level";
  // Opposes the label's own hideOnLevelEnd, which is still true, so the text survives the end only
  // if the settings win.
  ui->hideLevelLabelOnEndScreen = false;
  label->settings = ui;
  loaded->Raise();
  ended->Raise();
  EXPECT_EQ(text->GetText(), "Level 7");
}

}  // namespace end_screens_test
