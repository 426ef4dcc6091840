// Daily missions count what happens when the shipped game is played: wins, stars, defeated
// enemies, coins and levels reached, each through the channel its template names.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

#include "app/common/Campaign.h"
#include "app/common/LevelPlayer.h"
#include "app/common/MetaPanels.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "game/meta/AchievementManager.h"
#include "services/player/VL_InternetTime.h"
#include "support/ShippedContent.h"

namespace missions_play_test {

using namespace std::chrono;

TEST(MissionsInPlay, AWonLevelAdvancesTheMissionsOfWhatHappenedInIt) {
  auto world = std::make_unique<engine::World>(testing_support::ShippedContentConfig());
  const sys_seconds now = sys_days(year(2026) / May / 4) + hours(12);
  world->Get<services::VL_InternetTime>().SetSource(
      [now](services::VL_InternetTime::Answer answer) { answer({true, now}); });
  const std::vector<app::CampaignLevel> levels = app::CampaignLevels(*world);
  ASSERT_GT(levels.size(), 1u);

  auto* manager = world->Assets().Load<game::AchievementManager>("missions/manager");
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->pack, nullptr);
  // One easy copy of every template, listening alongside the picked set.
  std::map<std::string, std::unique_ptr<game::Mission>> copies;
  for (game::MissionObject* object : manager->pack->missions) {
    auto copy = object->GetMissionInstance();
    copy->Register(0);
    copies[object->Name()] = std::move(copy);
  }
  // With network time the day's reward pops up at the start; the player takes it first.
  const app::LevelRun run = app::PlayLevel(*world, levels[1].number, levels[1].Solution(), false,
                                           [&] { app::AnswerMetaPanels(*world); });
  ASSERT_EQ(run.outcome, app::LevelOutcome::Won) << run.error;
  world->RunFrames(180);  // the coins fly to the wallet

  EXPECT_TRUE(manager->HasSet());
  EXPECT_EQ(manager->Missions().size(), 5u);
  EXPECT_EQ(*manager->NextRefreshTime(), now + hours(4));
  EXPECT_FLOAT_EQ(copies["winLevels"]->achieved, 1);
  EXPECT_FLOAT_EQ(copies["earnStars"]->achieved, static_cast<float>(run.stars));
  EXPECT_GE(copies["defeatEnemies"]->achieved, 1);
  EXPECT_GT(copies["earnCoins"]->achieved, 0);
  EXPECT_FLOAT_EQ(copies["usePerks"]->achieved, 0);
  // Reaching a level counts once it has started, one level on from where it was given.
  EXPECT_FALSE(copies["reachLevel"]->Completed());
  world->Assets().Load<engine::VoidEventChannel>("channels/requestNextLevel")->Raise();
  world->RunFrames(300);
  EXPECT_TRUE(copies["reachLevel"]->Completed());
}

}  // namespace missions_play_test
