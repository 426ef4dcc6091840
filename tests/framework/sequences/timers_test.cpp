/*
 * Checks the ways to run something later: the timer component, the BetterCoroutine loop and
 * coroutine objects kept as assets. In each case the work advances only while the tests run
 * frames, and counters or recorded times captured by the callbacks show when it acted. The frame
 * lengths matter: 0.25 s adds up exactly, whereas 0.1 s drifts slightly and overshoots intervals
 * on purpose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "framework/sequences/BetterCoroutine.h"
#include "framework/sequences/TimerHelper.h"
#include "framework/sequences/VL_CoroutineObject.h"
#include "support/TestWorld.h"

namespace timers_test {

using engine::Object;
using engine::World;
using Vorlund::BetterCoroutine;
using Vorlund::TimerHelper;

// Has no behaviour of its own; it is only a component for routines to run on.
struct Host : engine::Component {};

class TimersTest : public ::testing::Test {
 protected:
  World world{testing_support::QuietConfig()};
  Object* object = world.CreateObject("host");
  Host* host = object->AddComponent<Host>();
};

TEST_F(TimersTest, TimersRunInGameOrRealTime) {
  for (bool realtime : {false, true}) {
    SCOPED_TRACE(realtime ? "real time" : "game time");
    auto* timer = world.CreateObject("timer")->AddComponent<TimerHelper>();
    timer->duration = 1;
    timer->isRealtime = realtime;
    int fired = 0;
    timer->callback.AddListener([&] { ++fired; });
    timer->StartTimer();
    world.GetTime().timeScale = 0;
    world.RunFrames(5, 0.25f);
    // Five frames are 1.25 s of real time but none of game time. The game timer then needs four
    // unfrozen frames, so it is still silent after three. The last eight frames show that neither
    // kind repeats.
    EXPECT_EQ(fired, realtime ? 1 : 0);
    world.GetTime().timeScale = 1;
    world.RunFrames(3, 0.25f);
    EXPECT_EQ(fired, realtime ? 1 : 0);
    world.RunFrames(1, 0.25f);
    EXPECT_EQ(fired, 1);
    world.RunFrames(8, 0.25f);
    EXPECT_EQ(fired, 1);
  }
}

TEST_F(TimersTest, CancelStopsOnlyTheLastTimer) {
  auto* timer = object->AddComponent<TimerHelper>();
  timer->duration = 0.5f;
  int fired = 0;
  timer->callback.AddListener([&] { ++fired; });
  timer->StartTimer();
  timer->CancelTimer();
  world.RunFrames(4, 0.25f);
  EXPECT_EQ(fired, 0);

  timer->StartTimer();
  world.RunFrames(1, 0.25f);
  timer->StartTimer();  // the first keeps running
  // Only the latest start is tracked, so this stops the second timer. The first can no longer be
  // reached and fires at its 0.5 s, giving the single count.
  timer->StopTimerCoroutine();
  world.RunFrames(4, 0.25f);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer->timerCoroutine.IsRunning());
}

TEST_F(TimersTest, BetterCoroutineStepsAtTheGivenIntervalThenEndsWithTheDuration) {
  std::vector<float> actions;
  int starts = 0, ends = 0;
  auto loop = BetterCoroutine::CreateCoroutine(
      host, 1, 0.25f, [&] { ++starts; }, [&](float t) { actions.push_back(t); },
      [&] {
        ++ends;
        actions.push_back(-1);  // marks the end call
      });
  EXPECT_TRUE(loop->IsRunning());
  // The start callback runs inside CreateCoroutine, while the first action has to wait for its
  // interval.
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(actions.empty());
  world.RunFrames(12, 0.1f);
  ASSERT_EQ(actions.size(), 5u);
  // Each interval is counted from the frame that ended the last one: 0.25 s is first passed at
  // 0.3, then 0.55 at 0.6 and 0.85 at 0.9. The final action gets the exact duration, not the
  // frame's time, so it is compared without tolerance.
  EXPECT_NEAR(actions[0], 0.3f, 1e-5);
  EXPECT_NEAR(actions[1], 0.6f, 1e-5);
  EXPECT_NEAR(actions[2], 0.9f, 1e-5);
  EXPECT_EQ(actions[3], 1.0f);
  EXPECT_EQ(actions[4], -1.0f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(loop->IsRunning());
  EXPECT_EQ(loop->Duration(), 1.0f);
}

TEST_F(TimersTest, BetterCoroutineEveryFrameAndItsRestartsAndStops) {
  std::vector<float> actions;
  int ends = 0;
  // An interval of 0 means one action per frame, and the start callback may be empty.
  auto loop = BetterCoroutine::CreateCoroutine(host, 0.25f, 0, {}, [&](float t) { actions.push_back(t); },
                                               [&] { ++ends; });
  world.RunFrames(4, 0.1f);
  // Per frame, then the duration; a delay always waits one frame first.
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_NEAR(actions[2], 0.3f, 1e-5);
  EXPECT_EQ(actions[3], 0.25f);
  EXPECT_EQ(ends, 1);

  // Start runs it again from the beginning; Stop leaves IsRunning as it was.
  actions.clear();
  loop->UpdateTiming(0, 0);
  loop->Start();
  // The second Start replaces the first, so there is one more end call, not two. Even a zero
  // duration waits a frame, giving one frame action and the closing one.
  loop->Start();
  world.RunFrames(3, 0.1f);
  EXPECT_EQ(actions.size(), 2u);
  EXPECT_EQ(ends, 2);
  loop->UpdateTiming(5, 0);
  loop->Start();
  world.RunFrames(1, 0.1f);
  loop->Stop();
  world.RunFrames(5, 0.1f);
  EXPECT_EQ(ends, 2);
  // IsRunning therefore cannot tell whether a loop was stopped by hand.
  EXPECT_TRUE(loop->IsRunning());

  // The end callback alone, and a loop that outlives the caller's reference.
  int done = 0;
  BetterCoroutine::CreateCoroutine(host, 0.2f, [&] { ++done; });
  world.RunFrames(4, 0.1f);
  EXPECT_EQ(done, 1);
}

// Blinks for `frames` frames on whatever component plays it.
struct Blink : Vorlund::VL_CoroutineObject<int> {
  int played = 0;
  engine::Routine Routine(engine::Component&, int frames) override {
    ++played;
    // Waits once per frame asked for, so 3 completes on the third frame and not on the second.
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  }
};

TEST_F(TimersTest, CoroutineObjectsPlayOnTheCallersComponent) {
  auto* blink = world.Assets().Create<Blink>("animations/blink");
  int completed = 0;
  engine::RoutineHandle h = blink->PlayRoutine(host, 3, [&] { ++completed; });
  EXPECT_TRUE(h.IsRunning());
  world.RunFrames(2);
  EXPECT_EQ(completed, 0);
  world.RunFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.IsRunning());

  // Stopped with its runner: no completion.
  Object* other = world.CreateObject("other");
  blink->PlayRoutine(other->AddComponent<Host>(), 3, [&] { ++completed; });
  other->SetActive(false);
  world.RunFrames(5);
  EXPECT_EQ(completed, 1);
  // Without a component to run on, the handle is idle and the routine body never runs, so the play
  // count stays at two.
  EXPECT_FALSE(blink->PlayRoutine(nullptr, 1).IsRunning());
  EXPECT_EQ(blink->played, 2);
}

}  // namespace timers_test
