/*
 * Checks when routines run, wait, resume and end as the world is stepped. Starting a routine runs
 * it on the spot to its first real wait; from then on Step or RunFrames carries it forward. The
 * tests mostly append to a shared log, so the order of entries shows which routine ran when. The
 * handle from StartRoutine tells whether a routine is still running, and serves for stopping it or
 * waiting on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "support/TestWorld.h"

namespace routine_test {

using engine::Component;
using engine::NextFrame;
using engine::Object;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::WaitUntil;
using engine::World;

struct Host : Component {};

class RoutineTest : public ::testing::Test {
 protected:
  World world{testing_support::QuietConfig()};
  Object* object = world.CreateObject("host");
  Host* host = object->AddComponent<Host>();
  std::vector<std::string> log;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  // A coroutine lambda keeps its captures in the lambda object, not in the coroutine's frame. This
  // one is a named local that outlives the steps; lambdas written in place go through FromLambda
  // instead.
  auto routine = [this]() -> Routine {
    log.push_back("a");
    co_await NextFrame();
    log.push_back("b");
    co_await NextFrame();
    log.push_back("c");
  };
  RoutineHandle h = host->StartRoutine(routine());
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(h.IsRunning());
  world.Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  world.Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
  bool game = false, real = false;
  host->StartRoutine(engine::FromLambda([&]() -> Routine {
    co_await WaitSeconds(0.5f);
    game = true;
  }));
  host->StartRoutine(engine::FromLambda([&]() -> Routine {
    co_await WaitRealSeconds(0.5f);
    real = true;
  }));
  world.GetTime().timeScale = 0;
  // Sixty frames are one real second, well past the 0.5 s wait, while game time stands still.
  world.RunFrames(60, 1.0f / 60);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  world.GetTime().timeScale = 1;
  // 29 frames are about 0.483 s and 31 are about 0.517 s. The checks avoid frame 30, where float
  // rounding would decide the outcome.
  world.RunFrames(29, 1.0f / 60);
  EXPECT_FALSE(game);
  world.RunFrames(2, 1.0f / 60);
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInline) {
  auto inner = [this](int n) -> Routine {
    for (int i = 0; i < n; ++i) {
      log.push_back("inner" + std::to_string(i));
      co_await NextFrame();
    }
  };
  host->StartRoutine(engine::FromLambda([&]() -> Routine {
    co_await inner(2);
    log.push_back("after");
  }));
  // The child has run to its own first wait before StartRoutine returns.
  EXPECT_EQ(log, (std::vector<std::string>{"inner0"}));
  world.Step(0.016f);
  world.Step(0.016f);
  // The parent goes on in the frame its child ends.
  EXPECT_EQ(log, (std::vector<std::string>{"inner0", "inner1", "after"}));
}

TEST_F(RoutineTest, WaitingOnAStoppedRoutineResumes) {
  Object* other = world.CreateObject("other");
  auto* otherHost = other->AddComponent<Host>();
  RoutineHandle forever = otherHost->StartRoutine(engine::FromLambda([]() -> Routine {
    for (;;) co_await NextFrame();
  }));
  bool resumed = false;
  host->StartRoutine(engine::FromLambda([&]() -> Routine {
    co_await forever;
    resumed = true;
  }));
  world.RunFrames(3);
  EXPECT_FALSE(resumed);
  // Stopping counts as an end for whoever waits on the handle, otherwise the waiting routine would
  // hang for good.
  otherHost->StopRoutine(forever);
  world.Step(0.016f);
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(forever.IsRunning());
}

TEST_F(RoutineTest, WaitingOnAFinishedRoutineResumesTheSameFrame) {
  RoutineHandle child = host->StartRoutine(engine::FromLambda([&]() -> Routine {
    co_await NextFrame();
    log.push_back("child done");
  }));
  host->StartRoutine(engine::FromLambda([&]() -> Routine {
    co_await child;
    log.push_back("parent on");
  }));
  world.Step(0.016f);
  // Both entries come from one Step: the parent needs no further frame once the child is done.
  EXPECT_EQ(log, (std::vector<std::string>{"child done", "parent on"}));
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutinesButDisablingDoesNot) {
  int ticks = 0;
  RoutineHandle h = host->StartRoutine(engine::FromLambda([&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }));
  host->SetEnabled(false);
  world.RunFrames(2);
  // One tick at the start and one for each of the two frames, so the disabled host kept its
  // routine running.
  EXPECT_EQ(ticks, 3);
  object->SetActive(false);
  // Stopped inside SetActive, before another frame runs.
  EXPECT_FALSE(h.IsRunning());
  world.RunFrames(2);
  EXPECT_EQ(ticks, 3);
  // An inactive host starts nothing.
  EXPECT_FALSE(host->StartRoutine(engine::FromLambda([&]() -> Routine {
                      ++ticks;
                      // Without a co_ keyword the body would not be a coroutine and would have no
                      // Routine to return.
                      co_return;
                    }))
                   .IsRunning());
  EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutinesAndRunsTheirDestructors) {
  struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
  };
  bool cleaned = false;
  RoutineHandle h = host->StartRoutine(engine::FromLambda([&]() -> Routine {
    Guard g{&cleaned};
    // Far longer than the single step below, so cleaned can turn true only by destroying the
    // suspended routine and its locals.
    co_await WaitSeconds(100);
  }));
  world.Destroy(object);
  world.Step(0.016f);
  EXPECT_TRUE(cleaned);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  RoutineHandle self;
  self = host->StartRoutine(engine::FromLambda([&]() -> Routine {
    co_await NextFrame();
    // The calling routine is itself among those stopped. Its code is still executing, so it goes
    // on to the next co_await and is ended there.
    host->StopAllRoutines();
    log.push_back("still running until the wait");
    co_await NextFrame();
    log.push_back("never");
  }));
  world.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"still running until the wait"}));
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, ConditionWaits) {
  bool open = false;
  host->StartRoutine(engine::FromLambda([&]() -> Routine {
    co_await WaitUntil([] { return true; }, "already true");
    log.push_back("no wait");
    co_await WaitUntil([&] { return open; }, "door open");
    log.push_back("through");
  }));
  // No frame has run yet: a condition that already holds does not suspend.
  EXPECT_EQ(log, (std::vector<std::string>{"no wait"}));
  world.RunFrames(3);
  open = true;
  world.Step(0.016f);
  EXPECT_EQ(log.back(), "through");
}

TEST_F(RoutineTest, StartingARoutineFromARoutineRunsItAtOnce) {
  host->StartRoutine(engine::FromLambda([&]() -> Routine {
    log.push_back("outer");
    // The outer routine has ended by the time this one resumes. The lambda holds its own copy of
    // the this pointer, so it needs nothing from the outer one.
    host->StartRoutine(engine::FromLambda([&]() -> Routine {
      log.push_back("inner");
      co_await NextFrame();
      log.push_back("inner next");
    }));
    log.push_back("outer again");
    co_return;
  }));
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "outer again"}));
  world.Step(0.016f);
  EXPECT_EQ(log.back(), "inner next");
}

}  // namespace routine_test
