// What a player sees of a level's own settings when the game loads it through its level manager.
#include <gtest/gtest.h>

#include "app/common/LevelPlayer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/FindInScenes.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/levels/VL_LevelManager.h"
#include "framework/themes/VL_ThemeData.h"
#include "framework/themes/VL_ThemeManager.h"
#include "framework/themes/VL_ThemeProperty.h"
#include "game/GameTypes.h"
#include "game/board/Direction.h"
#include "game/hud/LevelLabel.h"
#include "game/hud/MovesLabel.h"
#include "game/hud/TutorialSheet.h"
#include "game/turns/PlayerArmy.h"
#include "support/TestWorld.h"

namespace level_cycle_test {

std::unique_ptr<engine::World> ShippedWorld() {
  engine::WorldConfig config = testing_support::QuietConfig();
  config.contentDir = SQUAD_CONTENT_DIR;
  config.types = game::GameTypeRegistry();
  return std::make_unique<engine::World>(std::move(config));
}

// Level 8 names its own theme (snow) where the theme manager would pick meadow; level 3 has none
// and gets the manager's desert. Both hold well past the frame after the load.
TEST(LevelCycle, ALevelFilesThemeTakesEffectThroughTheLevelManager) {
  for (auto [level, theme] : {std::pair{8, "snow"}, std::pair{3, "desert"}}) {
    SCOPED_TRACE(level);
    auto world = ShippedWorld();
    app::LevelPlayer player(*world);
    std::string error;
    ASSERT_TRUE(player.Start(level, error)) << error;
    world->RunFrames(30);
    auto& assets = world->Assets();
    auto* manager = assets.Load<Vorlund::VL_ThemeManager>("themes/themeManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentTheme(), assets.Load<Vorlund::VL_ThemeData>(std::string("themes/") + theme));
    auto* white = assets.Load<Vorlund::VL_ThemeProperty>("themes/properties/whiteCellMaterial");
    EXPECT_EQ(white->value.objectReference, assets.Load(std::string("materials/themes/") + theme + "WhiteCell"));
  }
}

// A new player starts on the tutorial level, which takes only the swipe it teaches.
TEST(LevelCycle, AFirstRunStartsOnTheTutorialThatTakesOnlyItsSwipe) {
  auto world = ShippedWorld();
  ASSERT_TRUE(world->LoadSceneNow("Startup"));
  auto started = [&] {
    auto* manager = engine::FindInLoadedScenes<Vorlund::VL_LevelManager>(*world);
    return manager && !manager->IsLoading() && manager->currentLevel.Get();
  };
  ASSERT_TRUE(world->RunUntil(started, 600));
  EXPECT_EQ(engine::FindInLoadedScenes<Vorlund::VL_LevelManager>(*world)->CurrentLevelIndex(), 0);

  app::LevelPlayer player(*world);
  std::string error;
  ASSERT_TRUE(player.Start(0, error)) << error;
  EXPECT_FALSE(player.Swipe(game::Direction::E, error));
  EXPECT_EQ(error, "the swipe was not taken as a move");
  ASSERT_TRUE(player.Swipe(game::Direction::N, error)) << error;
  EXPECT_EQ(player.Outcome(), app::LevelOutcome::Won);
}

// The level interface names the level and counts the moves against the three-star target.
TEST(LevelCycle, TheInterfaceNamesTheLevelAndCountsMovesAgainstTheTarget) {
  auto world = ShippedWorld();
  app::LevelPlayer player(*world);
  std::string error;
  ASSERT_TRUE(player.Start(1, error)) << error;
  auto* title = engine::FindInLoadedScenes<game::LevelLabel>(*world);
  auto* moves = engine::FindInLoadedScenes<game::MovesLabel>(*world);
  ASSERT_TRUE(title && moves);
  EXPECT_EQ(title->label->GetText(), "Level 1: Face to face");
  EXPECT_EQ(moves->label->GetText(), "Moves 0 / 2");
  ASSERT_TRUE(player.Swipe(game::Direction::W, error)) << error;
  EXPECT_EQ(moves->label->GetText(), "Moves 1 / 2");
}

}  // namespace level_cycle_test

namespace level_cycle_test {

// Level 7 brings the jumper: its sheet opens through the window queue and the turn loop waits
// until the player closes it with the sheet's button.
TEST(LevelCycle, ANewSoldiersFirstLevelHoldsTheTurnLoopUntilItsSheetIsClosed) {
  auto world = ShippedWorld();
  world->Store().SetInt(Vorlund::VL_LevelManager::currentLevelKey, 7);
  ASSERT_TRUE(world->LoadSceneNow("Startup"));
  game::TutorialSheet* sheet = nullptr;
  ASSERT_TRUE(world->RunUntil([&] { return (sheet = engine::FindInLoadedScenes<game::TutorialSheet>(*world)) && sheet->IsOpen(); }, 600));
  EXPECT_EQ(sheet->title->GetText(), "Jumper");
  EXPECT_EQ(sheet->icon->sprite, "sprites/icons/jumperBar.png");
  EXPECT_TRUE(sheet->panel->ActiveSelf());
  auto* manager = engine::FindInLoadedScenes<Vorlund::VL_LevelManager>(*world);
  auto* army = manager->currentLevel->GetComponentInChildren<game::PlayerArmy>();
  world->RunFrames(300);
  EXPECT_FALSE(army->WaitingForMove()) << "the loop waits for the sheet";

  engine::Button* ok = sheet->panel->Find("Card/OK")->GetComponent<engine::Button>();
  ok->onClick.Invoke();  // the player's tap on "Got it!"
  EXPECT_FALSE(sheet->IsOpen());
  EXPECT_FALSE(sheet->panel->ActiveSelf());
  EXPECT_TRUE(world->RunUntil([&] { return army->WaitingForMove(); }, 120)) << "the first turn begins";
}

}  // namespace level_cycle_test
