#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelLabel.h"
#include "game/hud/LevelResultBanner.h"
#include "support/TestWorld.h"

namespace hud_test {

class HudTest : public ::testing::Test {
 protected:
  engine::World world{testing_support::QuietConfig()};
  engine::EventChannel<int>* levelChanged = world.Assets().Create<engine::EventChannel<int>>("changed");
  engine::Variable<int>* level = world.Assets().Create<engine::Variable<int>>("level");
  engine::VoidEventChannel* win = world.Assets().Create<engine::VoidEventChannel>("win");
  engine::VoidEventChannel* lose = world.Assets().Create<engine::VoidEventChannel>("lose");
  engine::VoidEventChannel* start = world.Assets().Create<engine::VoidEventChannel>("start");
  engine::Variable<int>* stars = world.Assets().Create<engine::Variable<int>>("stars");
};

TEST_F(HudTest, TheLabelFollowsTheLevelNumber) {
  level->changed = levelChanged;
  auto* o = world.CreateObject("label");
  o->SetActive(false);
  auto* text = o->AddComponent<engine::Text>();
  auto* label = o->AddComponent<game::LevelLabel>();
  label->levelIndex = level;
  label->label = text;
  level->SetValue(3);
  o->SetActive(true);
  EXPECT_EQ(text->GetText(), "Level 3");
  level->SetValue(0);
  EXPECT_EQ(text->GetText(), "Tutorial");
}

TEST_F(HudTest, TheBannerShowsTheResultAfterItsDelayWithTheStarsEarned) {
  auto* root = world.CreateObject("banner");
  root->SetActive(false);
  auto* winPanel = world.CreateObject("win", root);
  auto* losePanel = world.CreateObject("lose", root);
  auto* banner = root->AddComponent<game::LevelResultBanner>();
  banner->onLevelWinEvent = win;
  banner->onLevelLoseEvent = lose;
  banner->onLevelStartEvent = start;
  banner->starsEarned = stars;
  banner->winPanel = winPanel;
  banner->losePanel = losePanel;
  for (int i = 0; i < 3; ++i) banner->stars.emplace_back(world.CreateObject("star", winPanel)->AddComponent<engine::Image>());
  root->SetActive(true);
  EXPECT_FALSE(winPanel->ActiveSelf());
  EXPECT_FALSE(losePanel->ActiveSelf());

  stars->SetValue(2);
  win->Raise();
  world.RunFrames(30);  // half a second: not yet
  EXPECT_FALSE(winPanel->ActiveSelf());
  world.RunFrames(30);
  EXPECT_TRUE(winPanel->ActiveSelf());
  EXPECT_EQ(banner->stars[1]->color, banner->starOnColor);
  EXPECT_EQ(banner->stars[2]->color, banner->starOffColor);

  start->Raise();
  EXPECT_FALSE(winPanel->ActiveSelf());
  lose->Raise();
  start->Raise();  // a new level before the delay: nothing shows
  world.RunFrames(60);
  EXPECT_FALSE(losePanel->ActiveSelf());
}

}  // namespace hud_test
