// The shipped content: the start-up and main scenes, the channels and the level list, played
// through a whole level cycle.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_GameState.h"
#include "game/GameTypes.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace game_flow_content_test {

using Vorlund::VL_GameState;

// With no directory given, saveDir is an empty path, as in the load test, which has no progress to
// keep.
engine::WorldConfig ContentConfig(const std::filesystem::path& saveDir = {}) {
  engine::WorldConfig config = testing_support::ShippedContentConfig();
  config.saveDir = saveDir;
  return config;
}

// Puts each error on its own line for the failure message; an empty list gives an empty string.
std::string JoinErrors(const std::vector<std::string>& errors) {
  std::string all;
  for (auto& e : errors) all += e + "\n";
  return all;
}

TEST(ShippedContent, LoadsWithoutErrors) {
  engine::World world(ContentConfig());
  // Requires at least one loaded asset, since a wrong or empty content directory would otherwise
  // pass the error check below.
  EXPECT_GT(world.Assets().LoadAll(), 0u);
  EXPECT_TRUE(world.Assets().Errors().empty()) << JoinErrors(world.Assets().Errors());
}

// One world playing the shipped scenes.
class Game {
 public:
  // The log capture needs the world's log, so world must stay declared before log: members are
  // built in declaration order.
  explicit Game(const std::filesystem::path& saveDir) : world(ContentConfig(saveDir)), log(world.GetLog()) {}

  // Loads by name on each call and relies on getting the same channel the scenes listen to. The
  // name must exist in the content, as the result is used directly.
  void Raise(const std::string& channel) { world.Assets().Load<engine::VoidEventChannel>("channels/" + channel)->Raise(); }
  void Pause(bool pause) { world.Assets().Load<engine::EventChannel<bool>>("channels/requestPause")->Raise(pause); }
  VL_GameState State() { return world.Assets().Load<engine::Variable<VL_GameState>>("variables/gameState")->Value(); }
  int CurrentLevelIndex() { return world.Assets().Load<engine::Variable<int>>("variables/currentLevelIndex")->Value(); }
  bool RunUntil(VL_GameState state) {
    // The limit of 300 frames is five seconds at 1/60 s, after which a missed state fails the test
    // instead of hanging it.
    return world.RunUntil([&] { return State() == state; }, 300);
  }
  // Compares the full root name, so callers include "(Clone)". If the scene "Main" isn't loaded,
  // the count is 0.
  int Instances(const std::string& root) {
    engine::Scene* scene = world.FindScene("Main");
    int n = 0;
    for (size_t i = 0; scene && i < scene->RootCount(); ++i)
      if (scene->Root(i)->Name() == root) ++n;
    return n;
  }
  int Stored() { return world.Store().GetInt("vl_current_level", -1); }

  engine::World world;
  engine::LogCapture log;
};

TEST(ShippedContent, PlaysTheLevelCycleAndResumesFromTheStoredLevel) {
  // Declared outside the block so the directory outlasts the first game and the second can read
  // what it stored.
  testing_support::TempDir save;
  {
    Game game(save.Path());
    ASSERT_TRUE(game.world.LoadSceneNow("Startup"));
    // A single step has to be enough for the start-up scene to bring in "Main" and be unloaded
    // itself.
    game.world.Step(1.0f / 60);
    ASSERT_NE(game.world.ActiveScene(), nullptr);
    EXPECT_EQ(game.world.ActiveScene()->Name(), "Main");
    EXPECT_EQ(game.world.FindScene("Startup"), nullptr);

    ASSERT_TRUE(game.RunUntil(VL_GameState::Idle));
    // A new player starts on the tutorial level; its win leads to the first level.
    EXPECT_EQ(game.Instances("Level 0-00(Clone)"), 1);
    EXPECT_EQ(game.Stored(), 0);
    EXPECT_TRUE(game.log.Contains("[VL] GameManager - Entered Idle State"));
    game.Raise("requestLevelWin");
    game.Raise("requestNextLevel");
    ASSERT_TRUE(game.RunUntil(VL_GameState::Idle));
    EXPECT_EQ(game.Instances("Level 0-00(Clone)"), 0);
    EXPECT_EQ(game.Instances("Level 1-01(Clone)"), 1);
    EXPECT_EQ(game.Stored(), 1);

    game.Raise("requestGameplayStart");
    EXPECT_EQ(game.State(), VL_GameState::Playing);
    game.Pause(true);
    EXPECT_EQ(game.State(), VL_GameState::Paused);
    EXPECT_EQ(game.world.GetTime().timeScale, 0.0f);
    game.Pause(false);
    EXPECT_EQ(game.State(), VL_GameState::Playing);
    EXPECT_EQ(game.world.GetTime().timeScale, 1.0f);

    game.Raise("requestLevelWin");
    EXPECT_EQ(game.State(), VL_GameState::GameOver);
    // The stored level moves from 1 to 2 at the win itself, before the next level is asked for;
    // the current index is checked as 2 once that level is loaded.
    EXPECT_EQ(game.Stored(), 2);
    game.Raise("requestNextLevel");
    EXPECT_EQ(game.State(), VL_GameState::Loading);
    ASSERT_TRUE(game.RunUntil(VL_GameState::Idle));
    EXPECT_EQ(game.Instances("Level 1-01(Clone)"), 0);
    EXPECT_EQ(game.Instances("Level 1-02(Clone)"), 1);
    EXPECT_EQ(game.CurrentLevelIndex(), 2);

    game.Raise("requestGameplayStart");
    game.Raise("requestLevelLose");
    EXPECT_EQ(game.State(), VL_GameState::GameOver);
    EXPECT_EQ(game.Stored(), 2);
    // A loss leaves the stored level at 2. After the restart exactly one instance stands, so the
    // old one was removed and not merely joined by a new one.
    game.Raise("requestRestartLevel");
    ASSERT_TRUE(game.RunUntil(VL_GameState::Idle));
    EXPECT_EQ(game.Instances("Level 1-02(Clone)"), 1);
    EXPECT_EQ(game.Stored(), 2);

    game.Raise("requestLevelWin");  // a win in Idle counts too
    EXPECT_EQ(game.Stored(), 3);
    EXPECT_TRUE(game.log.Contains("[VL] GameManager - Entered GameOver State (Win)"));
    EXPECT_TRUE(game.log.Contains("[VL] GameManager - Entered GameOver State (Lose)"));
    EXPECT_EQ(game.log.CountAtLevel(engine::LogLevel::Error), 0);
    EXPECT_TRUE(game.world.Assets().Errors().empty()) << JoinErrors(game.world.Assets().Errors());
  }  // quitting on the win screen: the level manager saves as it goes

  // A new world on the same directory, opened after the first is destroyed. The last win stored 3
  // without loading that level, so resuming must go straight to "Level 1-03".
  Game again(save.Path());
  ASSERT_TRUE(again.world.LoadSceneNow("Startup"));
  ASSERT_TRUE(again.RunUntil(VL_GameState::Idle));
  EXPECT_EQ(again.Instances("Level 1-03(Clone)"), 1);
  EXPECT_EQ(again.CurrentLevelIndex(), 3);
}

}  // namespace game_flow_content_test
