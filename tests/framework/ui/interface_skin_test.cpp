/*
 * Tests for the interface's look: hint animation, sprite packs and button texts, each run against
 * a small world built in code. Assets are created in the world's database and components are wired
 * to them by pointer. The tests then raise a channel, apply settings or call a setter, and read
 * the result back from the Image, Text and Button components. Some changes are expected as soon as
 * the call returns, while animation and touch input need frames to run first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/events/Variable.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/VL_ToggleButtonBehaviour.h"
#include "framework/ui/VL_TutorialManager.h"
#include "framework/ui/VL_TutorialType.h"
#include "framework/ui/VL_UIButtonSetter.h"
#include "framework/ui/VL_UIPack.h"
#include "framework/ui/VL_UIPackSetter.h"
#include "framework/ui/VL_UISettings.h"
#include "support/TestWorld.h"

namespace interface_skin_test {

using namespace Vorlund;

// GoogleTest builds a new fixture for each test, so assets, objects and input do not carry over
// from one test to the next.
struct Skin : ::testing::Test {
  engine::World world{testing_support::QuietConfig()};

  // One cycle is 2 + 1 = 3 frames. ComputeTotal comes last because it works from the sprites and
  // frames set before it.
  VL_TutorialType* TwoFrames() {
    return world.Assets().Create<VL_TutorialType>("ui/hint", [](VL_TutorialType& t) {
      t.text = "Tap";
      t.sprites = {"a.png", "b.png"};
      t.frames = {2, 1};
      t.ComputeTotal();
    });
  }
};

TEST_F(Skin, AHintTypeHoldsEachSpriteForItsFramesAndLoops) {
  VL_TutorialType* type = TwoFrames();
  EXPECT_EQ(type->totFrames, 3);
  const float frame = 1.0f / 60.0f;
  struct Case {
    float time;
    const char* sprite;
  };
  // Times sit at half frames, away from the switching points where float rounding could pick
  // either sprite. With a cycle of 3 frames, 3.5 wraps to 0.5 and shows a.png, and 5.5 wraps to
  // 2.5 and shows b.png. A time before zero gives the first sprite.
  for (const Case& c : {Case{0, "a.png"}, Case{1.5f * frame, "a.png"}, Case{2.5f * frame, "b.png"},
                        Case{3.5f * frame, "a.png"}, Case{5.5f * frame, "b.png"}, Case{-1.0f, "a.png"}}) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(type->GetSprite(c.time), c.sprite);
  }
  // Frames follow the sprites' count; a negative duration holds no frame.
  VL_TutorialType uneven;
  uneven.sprites = {"a", "b", "c"};
  // One duration for three sprites: ComputeTotal raises -4 to 0 and fills the two missing entries
  // with 1. The first sprite then takes no time, so half a frame in "b" is already showing.
  uneven.frames = {-4};
  uneven.ComputeTotal();
  EXPECT_EQ(uneven.frames, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(uneven.GetSprite(0.5f / 60.0f), "b");
  // A type with no sprites, and no call to ComputeTotal, gives an empty name instead of failing.
  EXPECT_EQ(VL_TutorialType().GetSprite(1), "");
}

TEST_F(Skin, TheHintPlaysWhileShownTakesItsOptionsFromTheSettingsAndHidesOnATouch) {
  auto* settings = world.Assets().Create<VL_UISettings>("settings/ui", [&](VL_UISettings& s) {
    s.tutorialType = TwoFrames();
    s.tutorialSpeedMultiplier = 0.5f;
    s.showTutorialText = true;
    s.hideTutorialOnTouch = true;
  });
  auto* show = world.Assets().Create<engine::VoidEventChannel>("show");
  auto* root = world.CreateObject("hint");
  // The root stays inactive while the component gets its references, so the manager first becomes
  // active with everything in place.
  root->SetActive(false);
  auto* image = world.CreateObject("image", root)->AddComponent<engine::Image>();
  auto* text = world.CreateObject("text", root)->AddComponent<engine::Text>();
  image->GetObject().SetActive(false);
  auto* hint = root->AddComponent<VL_TutorialManager>();
  hint->tutorialImage = image;
  hint->tutorialText = text;
  hint->showTutorialRequest = show;
  hint->settings = settings;
  hint->showOnStart = true;  // the settings say no
  root->SetActive(true);
  // These frames give the manager time to start, so a hidden hint afterwards means the settings
  // overruled its own showOnStart.
  world.RunFrames(2);
  EXPECT_FALSE(hint->Showing());

  // The channel acts at once: the text and first sprite are checked before another frame runs.
  show->Raise();
  EXPECT_TRUE(hint->Showing());
  EXPECT_EQ(text->GetText(), "Tap");
  EXPECT_TRUE(text->GetObject().ActiveSelf());
  EXPECT_EQ(image->sprite, "a.png");
  // At half speed the first sprite's two frames last four.
  world.RunFrames(4);
  EXPECT_EQ(image->sprite, "a.png");
  world.RunFrames(1);
  EXPECT_EQ(image->sprite, "b.png");

  // The touch takes effect when the next frame runs, so the hint is checked only after it.
  world.GetInput().PointerDown(0, {10, 10});
  world.RunFrames(1);
  EXPECT_FALSE(hint->Showing());
  // ActiveSelf is the text object's own flag, so hiding the hint switches off the text itself, not
  // just a parent.
  EXPECT_FALSE(text->GetObject().ActiveSelf());
}

TEST_F(Skin, APackRestylesTheSwitchesButtonsImagesAndFontsThatAreSet) {
  // No lose picture or retry button sprites are set here; the last part of the test depends on
  // those gaps.
  auto* pack = world.Assets().Create<VL_UIPack>("ui/pack", [](VL_UIPack& p) {
    p.pauseButtonUp = "pauseUp";
    p.pauseButtonDown = "pauseDown";
    p.audioOnUp = "audioOn";
    p.audioOnDown = "audioOnDown";
    p.audioOffUp = "audioOff";
    p.audioOffDown = "audioOffDown";
    p.reloadUp = "reloadUp";
    p.reloadDown = "reloadDown";
    p.win = "win";
    p.labelFont = "label.ttf";
    p.buttonFont = "button.ttf";
  });
  auto* settings = world.Assets().Create<VL_UISettings>("settings/ui", [&](VL_UISettings& s) { s.spritesPack = pack; });
  auto* on = world.Assets().Create<engine::Variable<bool>>("on", [](auto& v) { v.value = true; });

  // Image, Button and toggle share one object, which is how the checks below find the sprites from
  // the toggle.
  auto toggle = [&](const char* name, bool value) {
    auto* o = world.CreateObject(name);
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>();
    auto* t = o->AddComponent<VL_ToggleButtonBehaviour>();
    t->toggleVariable = value;
    return t;
  };
  auto* pauseToggle = toggle("pause", false);
  auto* audioToggle = toggle("audio", true);
  // The toggle now reads the shared variable instead of its plain value. Both are true, so the on
  // face is expected.
  audioToggle->toggleVariable.mode = ValueReferenceMode::Variable;
  audioToggle->toggleVariable.variable = on;
  auto* reload = world.CreateObject("reload");
  reload->AddComponent<engine::Image>();
  auto* reloadButton = reload->AddComponent<engine::Button>();
  auto* winImage = world.CreateObject("win")->AddComponent<engine::Image>();
  auto* loseImage = world.CreateObject("lose")->AddComponent<engine::Image>();
  loseImage->sprite = "kept";
  auto* label = world.CreateObject("label")->AddComponent<engine::Text>();
  auto* buttonLabel = world.CreateObject("buttonLabel")->AddComponent<engine::Text>();

  auto* setter = world.CreateObject("skin")->AddComponent<VL_UIPackSetter>();
  setter->pauseButton = pauseToggle;
  setter->audioButton = audioToggle;
  setter->reloadButton = reloadButton;
  setter->winImage = winImage;
  setter->labels = {label};
  setter->buttonLabels = {buttonLabel};
  setter->SetPack(nullptr);  // nothing without a pack
  EXPECT_EQ(winImage->sprite, "");

  setter->settings = settings;
  EXPECT_EQ(setter->Pack(), pack);
  // The test doesn't call the setter here: applying the settings' pack reaches it, and the sprites
  // have changed when the call returns.
  settings->ApplyPack();
  // For a plain switch the pack's up picture is the off face and its down picture the on face. The
  // audio switch instead has an up and a pressed picture for each state.
  EXPECT_EQ(pauseToggle->offSprite, "pauseUp");
  EXPECT_EQ(pauseToggle->onSprite, "pauseDown");
  EXPECT_EQ(pauseToggle->GetObject().GetComponent<engine::Image>()->sprite, "pauseUp");  // shows its off face
  EXPECT_EQ(audioToggle->GetObject().GetComponent<engine::Image>()->sprite, "audioOn");
  EXPECT_EQ(audioToggle->GetObject().GetComponent<engine::Button>()->pressedSprite, "audioOnDown");
  EXPECT_EQ(reload->GetComponent<engine::Image>()->sprite, "reloadUp");
  EXPECT_EQ(reloadButton->pressedSprite, "reloadDown");
  EXPECT_EQ(winImage->sprite, "win");
  EXPECT_EQ(loseImage->sprite, "kept");  // not referenced by the setter
  EXPECT_EQ(label->font, "label.ttf");
  EXPECT_EQ(buttonLabel->font, "button.ttf");

  // A picture the pack leaves empty keeps the screen's own, on images and buttons alike.
  setter->loseImage = loseImage;
  auto* retry = world.CreateObject("retry");
  retry->AddComponent<engine::Image>()->sprite = "ownRetry";
  setter->loseRetryButton = retry->AddComponent<engine::Button>();
  // Needed again because the lose image and retry button were assigned after the earlier
  // ApplyPack.
  setter->SetPack();
  EXPECT_EQ(loseImage->sprite, "kept");
  EXPECT_EQ(retry->GetComponent<engine::Image>()->sprite, "ownRetry");
  EXPECT_EQ(setter->loseRetryButton.Get()->pressedSprite, "");
}

TEST_F(Skin, AButtonSetterWritesTextsFromPlainAndSharedValues) {
  auto* o = world.CreateObject("button");
  o->AddComponent<engine::Image>();
  auto* button = o->AddComponent<engine::Button>();
  auto* label = world.CreateObject("label", o)->AddComponent<engine::Text>();
  auto* setter = o->AddComponent<VL_UIButtonSetter>();
  // The label was never assigned to the setter, which finds it on the button's child object.
  EXPECT_EQ(setter->Text(), label);

  setter->SetText(7);
  EXPECT_EQ(label->GetText(), "7");
  setter->SetText(1.5f);
  EXPECT_EQ(label->GetText(), "1.5");
  setter->SetText(world.Assets().Create<engine::Constant<std::string>>("name", [](auto& c) { c.value = "Go"; }));
  EXPECT_EQ(label->GetText(), "Go");
  setter->SetText(world.Assets().Create<engine::Variable<int>>("count", [](auto& v) { v.value = 12; }));
  EXPECT_EQ(label->GetText(), "12");
  // The cast names the overload, as a bare nullptr has no asset type. A null asset clears the text
  // instead of leaving "12".
  setter->SetText(static_cast<engine::Asset*>(nullptr));
  EXPECT_EQ(label->GetText(), "");

  // A null variable counts as false and disables the button, so the constant below has to turn it
  // back on.
  setter->SetInteractable(static_cast<engine::Variable<bool>*>(nullptr));
  EXPECT_FALSE(button->interactable);
  setter->SetInteractable(world.Assets().Create<engine::Constant<bool>>("yes", [](auto& c) { c.value = true; }));
  EXPECT_TRUE(button->interactable);
  setter->SetPressedImage("down");
  setter->SetDisabledImage("off");
  // The normal picture goes to the Image component, while the pressed and disabled ones are kept
  // on the Button.
  setter->SetImage("up");
  EXPECT_EQ(button->pressedSprite, "down");
  EXPECT_EQ(button->disabledSprite, "off");
  EXPECT_EQ(o->GetComponent<engine::Image>()->sprite, "up");
}

}  // namespace interface_skin_test
