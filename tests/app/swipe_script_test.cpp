// Scripted swipes (the desktop's --swipes) wait for the player's army, so a list plays the same
// game as the headless player also on levels whose turns take seconds.
#include <gtest/gtest.h>

#include "app/common/Campaign.h"
#include "app/common/SwipeScript.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_LevelManager.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace swipe_script_test {

std::unique_ptr<engine::World> ShippedWorld() {
  engine::WorldConfig config = testing_support::QuietConfig();
  config.contentDir = SQUAD_CONTENT_DIR;
  config.types = game::GameTypeRegistry();
  return std::make_unique<engine::World>(std::move(config));
}

TEST(SwipeScript, TheLargestLevelsSolutionWinsItThoughItsTurnsAreLong) {
  auto world = ShippedWorld();
  const auto levels = app::CampaignLevels(*world);
  const app::CampaignLevel* largest = app::LargestLevel(levels);
  ASSERT_NE(largest, nullptr);
  app::SwipeScript script;
  std::string error;
  // The stored solution is turned into text and parsed again, so the script gets it in the form
  // --swipes would pass.
  ASSERT_TRUE(script.Parse(game::DirectionExtensions::ListText(largest->Solution()), error)) << error;

  bool won = false, lost = false;
  auto* onWin = world->Assets().Load<engine::VoidEventChannel>("channels/onLevelWin");
  auto* onLose = world->Assets().Load<engine::VoidEventChannel>("channels/onLevelLose");
  ASSERT_TRUE(onWin && onLose);
  // The flag's address is the owner key by which UnregisterAllOf finds the callback again.
  onWin->RegisterNoPayload(&won, &won, [&] { won = true; });
  onLose->RegisterNoPayload(&lost, &lost, [&] { lost = true; });

  const glm::vec2 screen(540, 960);
  world->GetInput().SetScreenSize(glm::ivec2(screen));
  // Set before Startup loads, because the game picks its level from this key as it starts.
  world->Store().SetInt(Vorlund::VL_LevelManager::currentLevelKey, largest->number);
  ASSERT_TRUE(world->LoadSceneNow("Startup"));
  const bool decided = world->RunUntil(
      [&] {
        // Feeding happens inside the stop condition, so the script gets a turn each time the world
        // asks whether to stop; the limit of 60 * 120 = 7200 ends a run that is never decided.
        script.Feed(*world, screen);
        return won || lost;
      },
      60 * 120);
  // Removed before the assertion below can return early: the callbacks refer to local flags, which
  // are destroyed before the world.
  onWin->UnregisterAllOf(&won);
  onLose->UnregisterAllOf(&lost);
  ASSERT_TRUE(decided) << "given " << script.Given() << " of " << script.Count() << " swipes";
  EXPECT_TRUE(won);
  EXPECT_TRUE(script.Done());
}

TEST(SwipeScript, ParseRefusesAnythingButTheFourLetters) {
  app::SwipeScript script;
  std::string error;
  EXPECT_TRUE(script.Parse("N,E,S,W", error));
  EXPECT_EQ(script.Count(), 4u);
  // One case each for an unknown letter after a good one, lower case, an empty item and a missing
  // comma.
  for (const char* bad : {"N,X", "n", "N,,E", "NE"}) {
    EXPECT_FALSE(script.Parse(bad, error)) << bad;
    EXPECT_NE(error.find("not a direction"), std::string::npos) << bad;
  }
}

}  // namespace swipe_script_test
