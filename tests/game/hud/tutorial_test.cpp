#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "game/hud/Tutorial.h"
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
    input->defaultValue = [this](Direction& d) {
      if (!next) return false;
      d = *next;
      next.reset();
      return true;
    };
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
    next = d;
    Direction read = Direction::N;
    if (!input->Read(read)) return std::nullopt;
    return read;
  }
};

TEST(SwipeTutorial, BlocksThenTakesOnlyTheTaughtSwipeThenEveryDirection) {
  TutorialRig rig;
  rig.world.RunFrames(2);
  EXPECT_EQ(rig.Swipe(Direction::E), std::nullopt) << "during the delay nothing moves, not even the taught swipe";
  EXPECT_EQ(rig.shown, 0);
  rig.world.RunFrames(60);  // past 0.8 s
  EXPECT_EQ(rig.shown, 1);
  EXPECT_TRUE(rig.tutorial->Teaching());
  for (Direction wrong : {Direction::N, Direction::S, Direction::W}) EXPECT_EQ(rig.Swipe(wrong), std::nullopt);
  EXPECT_EQ(rig.hidden, 0);
  EXPECT_EQ(rig.Swipe(Direction::E), Direction::E);
  EXPECT_EQ(rig.hidden, 1);
  EXPECT_FALSE(rig.tutorial->Blocking());
  EXPECT_EQ(rig.Swipe(Direction::W), Direction::W) << "the default reader is back";
}

TEST(SwipeTutorial, HidesTheHintWhenItsLevelGoesAndLeavesNoReaderBehind) {
  TutorialRig rig;
  rig.world.RunFrames(60);
  ASSERT_EQ(rig.shown, 1);
  rig.world.Destroy(&rig.tutorial->GetObject());
  rig.world.RunFrames(1);
  EXPECT_EQ(rig.hidden, 1);
  EXPECT_EQ(rig.Swipe(Direction::S), Direction::S) << "a reader left in the asset falls back to the default";
}

}  // namespace tutorial_test
