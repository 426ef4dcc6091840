/*
 * Checks the game manager's state machine: which requests it takes in which state, what it raises
 * and in what order, and how it treats time scale and the stored level. A Flow holds a world with
 * the channels, the state variable and the level manager, and collects state changes, hooks,
 * notifications and fades in one event list. Tests build the game, run frames until a state is
 * reached, raise requests and compare that list. Requests are handled inside the raise, whereas
 * loading a level needs frames to run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FlowFixture.h"
#include "engine/input/Input.h"

namespace game_manager_test {

using flow_testing::Flow;
using Vorlund::VL_GameState;
using Strings = std::vector<std::string>;

TEST(VLGameManager, StartOfRunLoadsTheStoredLevelThenEntersIdle) {
  Flow f;
  // Must be stored before the game runs its start, which reads it to choose the level.
  f.world.Store().SetInt("vl_current_level", 2);
  auto& gm = f.MakeGame();
  // No frame has run yet, so the state and the input and frame rate settings checked here come
  // from enabling, not from Start.
  EXPECT_EQ(gm.GameState(), VL_GameState::Loading);  // on enable
  EXPECT_FALSE(f.world.GetInput().MultiTouchEnabled());
  EXPECT_EQ(f.world.GetTime().vSyncCount, 0);
  EXPECT_EQ(f.world.GetTime().targetFrameRate, 60);

  std::string levelAtGameStart;
  f.onGameStart->RegisterNoPayload(&levelAtGameStart, nullptr, [&] { levelAtGameStart = f.CurrentLevelName(); });
  // Captures from before the first step, so that errors logged during Start are counted too.
  engine::LogCapture log(f.world.GetLog());
  f.world.Step(1.0f / 60);  // Start
  EXPECT_TRUE(gm.GameStarted());
  EXPECT_EQ(levelAtGameStart, "L2(Clone)");  // the level stands when the game-start channel is raised
  EXPECT_EQ(gm.GameState(), VL_GameState::Loading);
  ASSERT_TRUE(f.RunUntilState(VL_GameState::Idle));
  // The level is created between "beforeLoading" and "onGameStart", and Idle is entered only after
  // the level start is announced.
  EXPECT_EQ(f.events, (Strings{"state:Loading", "beforeLoading", "onGameStart", "afterLoading", "fadeIn(100ms)",
                               "onLevelStart", "state:Idle"}));
  EXPECT_TRUE(log.Contains("[VL] GameManager - Entered Idle State"));
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(f.StoredLevel(), 2);
}

// Every request from every state: the resulting state and what was raised.
TEST(VLGameManager, RequestsFollowTheTransitionTable) {
  enum class Req { GameplayStart, Win, Lose, Next, Restart, Pause, Resume };
  // A row whose two states match and whose list is empty says that the request is ignored.
  struct Case {
    VL_GameState from;
    Req request;
    VL_GameState to;
    Strings raised;  // notification channels of the game manager, in order
  };
  using S = VL_GameState;
  // Next and Restart raise "onGameplayEnd" from Playing and Paused, where play is under way, but
  // not from Idle or GameOver. Win and Lose raise it even from Idle. Paused resumes to Playing
  // here because the state is set by hand and the manager never saw a pause begin in Idle.
  const Case cases[] = {
      {S::Loading, Req::GameplayStart, S::Loading, {}},
      {S::Loading, Req::Win, S::Loading, {}},
      {S::Loading, Req::Lose, S::Loading, {}},
      {S::Loading, Req::Next, S::Loading, {}},
      {S::Loading, Req::Restart, S::Loading, {}},
      {S::Loading, Req::Pause, S::Loading, {}},
      {S::Idle, Req::GameplayStart, S::Playing, {"onGameplayStart"}},
      {S::Idle, Req::Win, S::GameOver, {"onGameplayEnd", "onLevelWin"}},
      {S::Idle, Req::Lose, S::GameOver, {"onGameplayEnd", "onLevelLose"}},
      {S::Idle, Req::Pause, S::Paused, {"onGamePause(true)"}},
      {S::Idle, Req::Resume, S::Idle, {}},
      {S::Idle, Req::Next, S::Loading, {"onLoadNextLevel"}},
      {S::Idle, Req::Restart, S::Loading, {"onLevelRestart"}},
      {S::Playing, Req::GameplayStart, S::Playing, {}},
      {S::Playing, Req::Pause, S::Paused, {"onGamePause(true)"}},
      {S::Playing, Req::Resume, S::Playing, {}},
      {S::Playing, Req::Win, S::GameOver, {"onGameplayEnd", "onLevelWin"}},
      {S::Playing, Req::Lose, S::GameOver, {"onGameplayEnd", "onLevelLose"}},
      {S::Playing, Req::Next, S::Loading, {"onGameplayEnd", "onLoadNextLevel"}},
      {S::Playing, Req::Restart, S::Loading, {"onGameplayEnd", "onLevelRestart"}},
      {S::Paused, Req::Pause, S::Paused, {}},
      {S::Paused, Req::Resume, S::Playing, {"onGamePause(false)"}},
      {S::Paused, Req::GameplayStart, S::Paused, {}},
      {S::Paused, Req::Win, S::GameOver, {"onGameplayEnd", "onLevelWin"}},
      {S::Paused, Req::Lose, S::GameOver, {"onGameplayEnd", "onLevelLose"}},
      {S::Paused, Req::Next, S::Loading, {"onGameplayEnd", "onLoadNextLevel"}},
      {S::Paused, Req::Restart, S::Loading, {"onGameplayEnd", "onLevelRestart"}},
      {S::GameOver, Req::Win, S::GameOver, {}},
      {S::GameOver, Req::Lose, S::GameOver, {}},
      {S::GameOver, Req::Pause, S::GameOver, {}},
      {S::GameOver, Req::GameplayStart, S::GameOver, {}},
      {S::GameOver, Req::Next, S::Loading, {"onLoadNextLevel"}},
      {S::GameOver, Req::Restart, S::Loading, {"onLevelRestart"}},
  };
  // The event list also holds state changes, hooks, level events and fades. Filtering by these
  // names keeps the table to the manager's own channels, so a new notification must be added here
  // or the table won't notice it.
  const Strings notifications = {"onGameplayStart", "onGameplayEnd", "onLevelWin",        "onLevelLose",
                                 "onLevelRestart",  "onLoadNextLevel", "onGamePause(true)", "onGamePause(false)"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumNames<S>::Name(c.from)) + " + request " +
                 std::to_string(static_cast<int>(c.request)));
    // A fresh world per row, so the stored level starts at 1 and no earlier pause or win affects
    // the result.
    Flow f;
    auto& gm = f.MakeGame();
    ASSERT_TRUE(f.RunUntilState(S::Idle));
    // Writes the variable directly, so none of the work of a real transition is done. That is why
    // the time scale for Paused has to be set separately, and why the events are cleared before
    // the request.
    f.gameState->SetValue(c.from);
    if (c.from == S::Paused) f.world.GetTime().timeScale = 0;
    f.events.clear();
    switch (c.request) {
      case Req::GameplayStart: f.requestGameplayStart->Raise(); break;
      case Req::Win: f.requestLevelWin->Raise(); break;
      case Req::Lose: f.requestLevelLose->Raise(); break;
      case Req::Next: f.requestNextLevel->Raise(); break;
      case Req::Restart: f.requestRestartLevel->Raise(); break;
      case Req::Pause: f.requestPause->Raise(true); break;
      case Req::Resume: f.requestPause->Raise(false); break;
    }
    EXPECT_EQ(gm.GameState(), c.to);
    Strings raised;
    for (auto& e : f.events)
      if (std::find(notifications.begin(), notifications.end(), e) != notifications.end()) raised.push_back(e);
    EXPECT_EQ(raised, c.raised);
    // A win advances the stored level only if it was accepted. Next from GameOver advances as
    // well, because that state was reached here without a win that had already stored level 2.
    const bool advances = (c.request == Req::Win && c.to != c.from) || (c.request == Req::Next && c.from != S::Loading);
    EXPECT_EQ(f.StoredLevel(), advances ? 2 : 1);
    // A win or loss while paused leaves the time scale alone; a load restores it.
    const bool stopped = c.to == S::Paused || (c.from == S::Paused && c.to == S::GameOver);
    // Exact comparison is fine since the scale is set to 0 or 1 and not calculated.
    EXPECT_EQ(f.world.GetTime().timeScale, stopped ? 0.0f : 1.0f);
  }
}

TEST(VLGameManager, TransitionsAnnounceInOrderAndAWinStoresOnce) {
  Flow f;
  f.MakeGame();
  ASSERT_TRUE(f.RunUntilState(VL_GameState::Idle));
  f.requestGameplayStart->Raise();
  // Starts at a value no level has, so a listener that was never called can't pass for a correct
  // store.
  int storedWhenGameOver = -1;
  f.gameState->changed->Register(&storedWhenGameOver, nullptr, [&](const VL_GameState& s) {
    if (s == VL_GameState::GameOver) storedWhenGameOver = f.StoredLevel();
  });
  f.events.clear();
  // All three requests come without a frame between them. The first moves the state to GameOver,
  // where the other two are refused, so the list shows a single win.
  f.requestLevelWin->Raise();
  f.requestLevelWin->Raise();
  f.requestLevelLose->Raise();
  EXPECT_EQ(f.events, (Strings{"state:GameOver", "hook:OnLevelWin", "onGameplayEnd", "onLevelWin"}));
  EXPECT_EQ(storedWhenGameOver, 2);  // stored before the state changes
  EXPECT_EQ(f.StoredLevel(), 2);     // one win advances once

  f.events.clear();
  // The win has already stored level 2, and this request loads L2 rather than moving on once more.
  f.requestNextLevel->Raise();
  EXPECT_EQ(f.events, (Strings{"state:Loading", "hook:OnLoadNextLevel", "onLoadNextLevel", "onLevelEnd", "fadeOut(100ms)"}));
  ASSERT_TRUE(f.RunUntilState(VL_GameState::Idle));
  EXPECT_EQ(f.CurrentLevelName(), "L2(Clone)");

  f.requestGameplayStart->Raise();
  f.requestPause->Raise(true);
  f.events.clear();
  f.requestRestartLevel->Raise();
  // Leaving Paused for a load raises "onGameplayEnd" before the state changes, whereas a win
  // raises it after. No "onGamePause(false)" is sent, so listeners can't rely on it to learn that
  // a pause is over.
  EXPECT_EQ(f.events, (Strings{"onGameplayEnd", "state:Loading", "hook:OnRestartLevel", "onLevelRestart", "onLevelEnd",
                               "fadeOut(100ms)"}));
}

TEST(VLGameManager, PauseStopsGameTimeAndLeavingPausedForALoadRestoresIt) {
  Flow f;
  f.MakeGame();
  ASSERT_TRUE(f.RunUntilState(VL_GameState::Idle));
  f.requestGameplayStart->Raise();
  engine::LogCapture log(f.world.GetLog());
  f.events.clear();
  f.requestPause->Raise(true);
  f.requestPause->Raise(true);  // already paused: nothing again
  EXPECT_EQ(f.world.GetTime().timeScale, 0.0f);
  EXPECT_EQ(f.events, (Strings{"state:Paused", "hook:OnPause(true)", "onGamePause(true)"}));
  EXPECT_EQ(log.Count("[VL] GameManager - Entered Paused State"), 1);
  // Frames still run at time scale 0 but game time must not move at all, hence the exact
  // comparison.
  const double before = f.world.GetTime().time;
  f.world.RunFrames(5);
  EXPECT_EQ(f.world.GetTime().time, before);

  // The load waits in game time; it would never end with the time scale left at 0.
  f.requestRestartLevel->Raise();
  EXPECT_EQ(f.world.GetTime().timeScale, 1.0f);
  ASSERT_TRUE(f.RunUntilState(VL_GameState::Idle, 60));
  EXPECT_EQ(f.CurrentLevelName(), "L1(Clone)");
  // The level reloaded has the same name as the old one, so the count is what shows that the old
  // instance is gone.
  EXPECT_EQ(f.LevelInstances("L1"), 1);
  EXPECT_EQ(f.StoredLevel(), 1);  // a restart writes the current level back

  // A win that arrives while paused keeps time stopped on the end screen; the next level loads.
  f.requestGameplayStart->Raise();
  f.requestPause->Raise(true);
  f.requestLevelWin->Raise();
  EXPECT_EQ(f.world.GetTime().timeScale, 0.0f);
  f.requestNextLevel->Raise();
  ASSERT_TRUE(f.RunUntilState(VL_GameState::Idle, 60));
  EXPECT_EQ(f.CurrentLevelName(), "L2(Clone)");
}

// Before the first move the level waits in Idle; a pause then stops time all the same, and
// resuming goes back to waiting for the move rather than starting gameplay.
TEST(VLGameManager, PauseBeforeTheFirstMoveStopsTimeAndResumesToWaiting) {
  Flow f;
  f.MakeGame();
  ASSERT_TRUE(f.RunUntilState(VL_GameState::Idle));
  f.requestPause->Raise(true);
  EXPECT_EQ(f.gameState->Value(), VL_GameState::Paused);
  const double before = f.world.GetTime().time;
  f.world.RunFrames(5);
  EXPECT_EQ(f.world.GetTime().time, before);
  f.requestGameplayStart->Raise();  // a move asked while paused is not taken
  EXPECT_EQ(f.gameState->Value(), VL_GameState::Paused);
  f.events.clear();
  // The manager has to remember where the pause began. This one began in Idle and returns there;
  // the pause further down begins in Playing and returns to Playing.
  f.requestPause->Raise(false);
  EXPECT_EQ(f.gameState->Value(), VL_GameState::Idle);
  EXPECT_EQ(f.world.GetTime().timeScale, 1.0f);
  f.requestGameplayStart->Raise();
  EXPECT_EQ(f.gameState->Value(), VL_GameState::Playing);
  // Later pauses resume to play.
  f.requestPause->Raise(true);
  f.requestPause->Raise(false);
  EXPECT_EQ(f.gameState->Value(), VL_GameState::Playing);
}

TEST(VLGameManager, SkipIdleStartsGameplayInTheSameCallWithoutAnIdleLine) {
  Flow f;
  f.MakeGame(/*autoStart=*/true, /*skipIdle=*/true);
  engine::LogCapture log(f.world.GetLog());
  Strings insideStart;
  // Copies the list at the moment this listener is called, which separates what happened inside
  // the raise from anything that came later.
  f.onLevelStart->RegisterNoPayload(&insideStart, nullptr, [&] { insideStart = f.events; });
  ASSERT_TRUE(f.RunUntilState(VL_GameState::Playing));
  // The game manager heard the start channel first; Playing was reached inside that raise.
  EXPECT_EQ(insideStart.back(), "onGameplayStart");
  // Idle is still passed through and announced; skipping it means that Playing follows at once,
  // before other listeners of the start channel are called.
  EXPECT_EQ(Strings(insideStart.end() - 5, insideStart.end()),
            (Strings{"onLevelStart", "state:Idle", "state:Playing", "hook:OnStartGameplay", "onGameplayStart"}));
  EXPECT_FALSE(log.Contains("Entered Idle State"));
  EXPECT_TRUE(log.Contains("[VL] GameManager - Entered Playing State"));
}

TEST(VLGameManager, StartsOnceAndOnlyOnRequestWhenNotAutomatic) {
  Flow f;
  auto& gm = f.MakeGame(/*autoStart=*/false, false, /*showLogs=*/false);
  engine::LogCapture log(f.world.GetLog());
  // Start has run by now, so a manager that ignored autoStart would have begun and loaded a level.
  f.world.RunFrames(10);
  EXPECT_FALSE(gm.GameStarted());
  EXPECT_FALSE(f.levelManager->currentLevel);
  f.requestGameStart->Raise();
  f.requestGameStart->Raise();  // a second start during the run is ignored
  f.world.Step(1.0f / 60);
  // Sent after a step, while the first start is already under way, to cover a late repeat as well
  // as an immediate one.
  f.requestGameStart->Raise();
  ASSERT_TRUE(f.RunUntilState(VL_GameState::Idle));
  // Gives a wrongly accepted second start time to load and announce its level before the counts
  // are taken.
  f.world.RunFrames(30);
  EXPECT_EQ(std::count(f.events.begin(), f.events.end(), "onGameStart"), 1);
  EXPECT_EQ(std::count(f.events.begin(), f.events.end(), "onLevelStart"), 1);
  EXPECT_EQ(f.LevelInstances("L1"), 1);
  EXPECT_EQ(log.Count("[VL]"), 0);  // showLogs off
}

TEST(VLGameManager, DisabledManagerIgnoresRequests) {
  Flow f;
  auto& gm = f.MakeGame();
  ASSERT_TRUE(f.RunUntilState(VL_GameState::Idle));
  // Disabling leaves the state variable as it was; the requests go unheard and neither state nor
  // stored level changes.
  gm.SetEnabled(false);
  f.requestGameplayStart->Raise();
  f.requestLevelWin->Raise();
  EXPECT_EQ(gm.GameState(), VL_GameState::Idle);
  EXPECT_EQ(f.StoredLevel(), 1);
  gm.SetEnabled(true);  // enabling again starts from Loading
  EXPECT_EQ(gm.GameState(), VL_GameState::Loading);
}

TEST(VLGameManager, MissingWiringIsReportedAndSavingOnApplicationPause) {
  // Declared before the world so that it is destroyed after it, which keeps the save directory
  // alive for as long as the world might write to it.
  testing_support::TempDir save;
  engine::WorldConfig config = testing_support::QuietConfig();
  config.saveDir = save.Path();
  engine::World world(config);
  engine::LogCapture log(world.GetLog());
  engine::Object* o = world.CreateObject("GameManager");
  // No channel or variable is assigned, so enabling inside AddComponent reports them. They are
  // named together in one error, not one error each.
  auto* gm = o->AddComponent<Vorlund::VL_GameManager>();
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("gameState, levelManager, requestGameStartEvent"));
  // Nothing wired: requests and starts do nothing and nothing breaks.
  world.RunFrames(3);
  gm->LevelWin();
  gm->NextLevel();
  gm->Pause(true);
  // With no state variable to read, the manager answers Loading.
  EXPECT_EQ(gm->GameState(), VL_GameState::Loading);

  // Gives the store something to write; pausing the application must then save it without an
  // explicit call.
  world.Store().SetInt("x", 1);
  world.SetApplicationPaused(true);
  EXPECT_TRUE(std::filesystem::exists(save.Path() / "settings.json"));
}

}  // namespace game_manager_test
