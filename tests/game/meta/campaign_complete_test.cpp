/*
 * A won level is played through as two events, the win and then the opening of the win screen, and
 * the panel appears only when the won level is the last one. The showing is remembered in the
 * store, so a second win of that level leaves the panel closed.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_LevelPack.h"
#include "framework/levels/VL_LevelsSettings.h"
#include "game/meta/CampaignComplete.h"
#include "support/TestWorld.h"

namespace campaign_complete_test {

TEST(CampaignComplete, ShowsWithTheWinScreenOnlyTheFirstTimeTheLastLevelIsWon) {
  engine::World world(testing_support::QuietConfig());
  auto* pack = world.Assets().Create<Vorlund::VL_LevelPack>("pack");
  pack->levels.resize(2);  // two levels: the last is number 2
  auto* settings = world.Assets().Create<Vorlund::VL_LevelsSettings>("settings");
  settings->levelPacks.push_back(pack);
  auto* level = world.Assets().Create<engine::Variable<int>>("level");
  auto* win = world.Assets().Create<engine::VoidEventChannel>("win");
  auto* open = world.Assets().Create<engine::VoidEventChannel>("open");
  auto* root = world.CreateObject("screens");
  // Kept inactive while the fields are filled in, so the component is switched on with its
  // channels and panel in place.
  root->SetActive(false);
  auto* panel = world.CreateObject("panel", root);
  auto* moment = root->AddComponent<game::CampaignComplete>();
  moment->levelsSettings = settings;
  moment->currentLevel = level;
  moment->onLevelWinEvent = win;
  moment->onWinScreenOpen = open;
  moment->panel = panel;
  moment->showSeconds = 1;
  root->SetActive(true);
  EXPECT_FALSE(panel->ActiveSelf());

  auto winLevel = [&](int won) {
    level->SetValue(won);
    win->Raise();
    open->Raise();
  };
  winLevel(1);
  EXPECT_FALSE(panel->ActiveSelf());
  winLevel(2);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(world.Store().GetInt("CampaignComplete"), 1);
  // A showSeconds of 1 is 60 frames; five more leave a margin.
  world.RunFrames(65);  // a short moment, then the win screen stands alone
  EXPECT_FALSE(panel->ActiveSelf());
  winLevel(2);
  EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace campaign_complete_test
