/*
 * Tests the swipe lesson and the soldier sheet window, both driven by event channels. In the
 * lesson, a swipe goes into the rig's default reader and is read back through the input asset,
 * where Tutorial puts its own reader in front while it blocks or teaches; the show and hide
 * channels are counted on the way. The sheet goes through request, Open and Close in that order,
 * and the pause channel records what it asked for.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/Tutorial.h"
#include "game/hud/TutorialSheet.h"
#include "game/pieces/SoldierSheetData.h"
#include "game/turns/InputReadingObject.h"
#include "support/TestWorld.h"

namespace tutorial_test {

using game::Direction;

// A tutorial teaching east over a reader that gives whatever swipe the test puts in `next`.
struct TutorialRig {
  engine::World world{testing_support::QuietConfig()};
  game::InputReadingObject* input = world.Assets().Create<game::InputReadingObject>("input");
  engine::VoidEventChannel* show = world.Assets().Create<engine::VoidEventChannel>("show");
  engine::VoidEventChannel* hide = world.Assets().Create<engine::VoidEventChannel>("hide");
  std::optional<Direction> next;
  int shown = 0, hidden = 0;
  game::Tutorial* tutorial = nullptr;

  TutorialRig() {
    // Hands out a swipe once and then forgets it, as a real swipe is read once. Returning false
    // means there was nothing to read.
    input->defaultValue = [this](Direction& d) {
      if (!next) return false;
      d = *next;
      next.reset();
      return true;
    };
    // Assigning defaultValue only names the fallback; this call puts it in place as the reader
    // before the tutorial wakes.
    input->ResetDefaultValue();
    show->RegisterNoPayload(this, &shown, [this] { ++shown; });
    hide->RegisterNoPayload(this, &hidden, [this] { ++hidden; });
    auto* o = world.CreateObject("tutorial");
    o->SetActive(false);
    tutorial = o->AddComponent<game::Tutorial>();
    tutorial->direction = Direction::E;
    tutorial->requestTutorialShow = show;
    tutorial->requestTutorialHide = hide;
    tutorial->inputReading = input;
    o->SetActive(true);
  }
  // What the army would read this frame when the player swipes d.
  std::optional<Direction> Swipe(Direction d) {
    // Overwrites a swipe that a blocking reader may have left unread, so each call tests its own
    // direction.
    next = d;
    Direction read = Direction::N;
    if (!input->Read(read)) return std::nullopt;
    return read;
  }
};

TEST(SwipeTutorial, BlocksThenTakesOnlyTheTaughtSwipeThenEveryDirection) {
  TutorialRig rig;
  // Two frames are about 0.03 s, well inside the delay of 0.8 s.
  rig.world.RunFrames(2);
  EXPECT_EQ(rig.Swipe(Direction::E), std::nullopt) << "during the delay nothing moves, not even the taught swipe";
  EXPECT_EQ(rig.shown, 0);
  rig.world.RunFrames(60);  // past 0.8 s
  EXPECT_EQ(rig.shown, 1);
  EXPECT_TRUE(rig.tutorial->Teaching());
  for (Direction wrong : {Direction::N, Direction::S, Direction::W}) EXPECT_EQ(rig.Swipe(wrong), std::nullopt);
  EXPECT_EQ(rig.hidden, 0);
  // The taught swipe does two things at once: it reaches the army as a move and it ends the
  // lesson, which raises hide exactly once.
  EXPECT_EQ(rig.Swipe(Direction::E), Direction::E);
  EXPECT_EQ(rig.hidden, 1);
  EXPECT_FALSE(rig.tutorial->Blocking());
  EXPECT_EQ(rig.Swipe(Direction::W), Direction::W) << "the default reader is back";
}

TEST(SwipeTutorial, HidesTheHintWhenItsLevelGoesAndLeavesNoReaderBehind) {
  TutorialRig rig;
  rig.world.RunFrames(60);
  ASSERT_EQ(rig.shown, 1);
  // Destroyed in the middle of the lesson, without the taught swipe. The frame after it lets the
  // destruction take effect.
  rig.world.Destroy(&rig.tutorial->GetObject());
  rig.world.RunFrames(1);
  EXPECT_EQ(rig.hidden, 1);
  // South is a direction the lesson would have refused, so reading it proves the tutorial's reader
  // is gone.
  EXPECT_EQ(rig.Swipe(Direction::S), Direction::S) << "a reader left in the asset falls back to the default";
}

// A sheet asked for is marked for the window queue; opening shows the sheet's texts and its clip
// or icon and pauses the game, closing resumes it.
TEST(SoldierSheetWindow, OpensWhenTheQueueComesToItPausedAndResumesOnClose) {
  engine::World world{testing_support::QuietConfig()};
  auto* request = world.Assets().Create<engine::EventChannel<game::SoldierSheetData*>>("request");
  auto* pause = world.Assets().Create<engine::EventChannel<bool>>("pause");
  // Keeps each pause request in order, so the last check can demand exactly one pause followed by
  // one resume.
  std::vector<bool> pauses;
  pause->Register(&pauses, &pauses, [&](const bool& p) { pauses.push_back(p); });
  auto* clip = world.Assets().Create<game::SoldierSheetData>("clip");
  clip->title = "Flyer";
  clip->useVideoClip = true;
  auto* root = world.CreateObject("sheet");
  // The sheet listens for requests from root, while the panel below has its own switch and stays
  // closed when root is activated.
  root->SetActive(false);
  auto* panel = world.CreateObject("panel", root);
  panel->SetActive(false);
  auto* video = world.CreateObject("video", panel);
  auto* title = world.CreateObject("title", panel)->AddComponent<engine::Text>();
  auto* icon = world.CreateObject("icon", panel)->AddComponent<engine::Image>();
  auto* sheet = root->AddComponent<game::TutorialSheet>();
  sheet->panel = panel;
  sheet->videoPlayer = video;
  sheet->title = title;
  sheet->icon = icon;
  sheet->pauseRequest = pause;
  sheet->openEventListener = request;
  root->SetActive(true);

  request->Raise(clip);
  EXPECT_TRUE(sheet->HasToOpen());
  EXPECT_FALSE(sheet->IsOpen()) << "the window queue opens it in its turn";
  panel->SetActive(true);  // what the open sequence does in the game
  sheet->Open();
  EXPECT_FALSE(sheet->HasToOpen());
  EXPECT_EQ(title->GetText(), "Flyer");
  EXPECT_TRUE(video->ActiveSelf());
  EXPECT_FALSE(icon->Enabled()) << "no icon on this sheet";
  sheet->Close();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

}  // namespace tutorial_test
