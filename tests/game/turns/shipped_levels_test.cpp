// The shipped game: the first level played from start-up with one swipe, as a player would.
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_LevelManager.h"

#include "engine/content/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "framework/economy/VL_Currency.h"
#include "framework/levels/VL_GameState.h"
#include "game/GameTypes.h"
#include "game/turns/LevelFixture.h"
#include "game/turns/PlayerArmy.h"
#include "support/ShippedContent.h"

namespace shipped_levels_test {

using Vorlund::VL_GameState;

// Boots the shipped content through its start scene and plays the first level to a win by touches
// alone. The saved level number and the tutorial flag must be set before the scene loads, since
// start-up runs on them. After that the test moves from one observed state to the next: idle, loop
// playing, army waiting, game over. Energy is compared around both swipes, and the saved progress
// and stars are read at the end.
TEST(ShippedLevels, TheFirstLevelIsWonWithItsTwoSwipes) {
  engine::World world(testing_support::ShippedContentConfig());
  auto* state = world.Assets().Load<engine::Variable<VL_GameState>>("variables/gameState");
  auto* energy = world.Assets().Load<Vorlund::VL_Currency>("currencies/energy");
  ASSERT_TRUE(state && energy);
  world.Store().SetInt(Vorlund::VL_LevelManager::currentLevelKey, 1);  // past the tutorial
  world.Assets().Load<engine::Variable<bool>>("variables/useTutorialSheets")->SetValue(false);  // no sheet holds the loop
  ASSERT_NE(world.LoadSceneNow("Startup"), nullptr);
  ASSERT_TRUE(world.RunUntil([&] { return state->Value() == VL_GameState::Idle; }, 300));
  // Checked only once the game is idle, so that errors from assets loaded during start-up are
  // included.
  ASSERT_TRUE(world.Assets().Errors().empty()) << turns_test::JoinErrors(world.Assets().Errors());

  engine::Scene* main = world.FindScene("Main");
  engine::Object* level = nullptr;
  // Without a main scene the loop body never runs and the null level fails the assertion below.
  for (size_t i = 0; main && i < main->RootCount(); ++i)
    if (main->Root(i)->Name() == "Level 1-01(Clone)") level = main->Root(i);
  ASSERT_NE(level, nullptr);
  auto* loop = level->GetComponentInChildren<game::CoreLoopManager>();
  auto* enemy = level->GetComponentInChildren<game::AIArmy>()->pieces.at(0).Get();
  ASSERT_TRUE(world.RunUntil([&] { return loop->Playing(); }, 120));
  world.RunFrames(30);  // the loop's wait before the first turn

  // A swipe west and then one north on the board, seen through the scene's camera.
  const float before = energy->Value();
  engine::Camera* camera = engine::Camera::Main(world);
  ASSERT_NE(camera, nullptr);
  auto screen = [&](glm::vec3 p) {
    const glm::vec3 s = camera->WorldToScreenPoint(p);
    return glm::vec2(s.x, s.y);
  };
  auto* army = level->GetComponentInChildren<game::PlayerArmy>();
  auto swipe = [&](glm::vec3 from, glm::vec3 to) {
    // A touch counts only while the army waits for a move, so each swipe first lets the previous
    // turn play out.
    ASSERT_TRUE(world.RunUntil([&] { return army->WaitingForMove(); }, 600));
    world.GetInput().PointerDown(0, screen(from));
    // The press and the lift fall in separate frames, so the input is seen held before it is
    // released.
    world.Step(1.0f / 60);
    world.GetInput().PointerUp(0, screen(to));
    world.Step(1.0f / 60);
  };
  swipe({1.5f, 0, 1}, {0, 0, 1});
  EXPECT_EQ(state->Value(), VL_GameState::Playing);  // the move started the gameplay
  EXPECT_FLOAT_EQ(energy->Value(), before - 1);
  // The army has to leave its waiting state first; otherwise the next swipe's own wait could pass
  // at once on the turn just played.
  ASSERT_TRUE(world.RunUntil([&] { return !army->WaitingForMove(); }, 5));
  swipe({1, 0, 0.5f}, {1, 0, 2});
  EXPECT_FLOAT_EQ(energy->Value(), before - 1);  // charged once per level

  ASSERT_TRUE(world.RunUntil([&] { return state->Value() == VL_GameState::GameOver; }, 600));
  EXPECT_FALSE(enemy->IsAlive());
  // Progress has gone from level 1 to 2. The default of -1 would show up a missing key, and the
  // literal name pins the key that saves are stored under.
  EXPECT_EQ(world.Store().GetInt("vl_current_level", -1), 2);
  EXPECT_EQ(world.Assets().Load<engine::Variable<int>>("variables/starsEarned")->Value(), 3);
}

}  // namespace shipped_levels_test
