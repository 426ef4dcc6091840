/*
 * Checks how a routine awaits a value that arrives later through a resolver, and what happens when
 * nobody waits for it any more. Results are moved into the routine's lambda, so stopping the
 * routine also drops the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/AsyncResult.h"
#include "support/TestWorld.h"

namespace async_result_test {

using engine::AsyncResult;
using engine::Routine;

struct Host : engine::Component {};

class AsyncResultTest : public ::testing::Test {
 protected:
  engine::World world{testing_support::QuietConfig()};
  engine::Object* object = world.CreateObject("host");
  Host* host = object->AddComponent<Host>();
};

TEST_F(AsyncResultTest, AReadyResultDoesNotSuspendAndALateOneResumesInTheNextRoutinePhase) {
  int got = 0;
  host->StartRoutine(engine::FromLambda([&]() -> Routine { got = co_await AsyncResult<int>::Ready(3); }));
  EXPECT_EQ(got, 3);

  auto [result, resolver] = AsyncResult<int>::Make();
  // The lambda is mutable so that the captured r can be awaited as a non-const object.
  host->StartRoutine(engine::FromLambda([&, r = std::move(result)]() mutable -> Routine { got = co_await r; }));
  world.RunFrames(3);
  EXPECT_EQ(got, 3);
  resolver.Resolve(8);
  resolver.Resolve(9);  // only the first answer counts
  // Resolving does not resume the routine on the spot; the next Step does.
  EXPECT_EQ(got, 3);
  world.Step(1.0f / 60);
  EXPECT_EQ(got, 8);
}

TEST_F(AsyncResultTest, StoppingTheAwaitingRoutineAbandonsTheResultOnce) {
  int abandoned = 0;
  auto [result, resolver] = AsyncResult<int>::Make();
  // Set before the move below, so the callback has to travel with the result.
  result.OnAbandon([&] { ++abandoned; });
  bool resumed = false;
  host->StartRoutine(engine::FromLambda([&, r = std::move(result)]() mutable -> Routine {
    (void)co_await r;
    resumed = true;
  }));
  world.Step(1.0f / 60);
  object->SetActive(false);
  // Counted at once, with no frame in between.
  EXPECT_EQ(abandoned, 1);
  resolver.Resolve(1);  // nobody listens; harmless
  world.RunFrames(2);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(abandoned, 1);

  // A result resolved before it is dropped is not abandoned.
  auto [kept, keptResolver] = AsyncResult<int>::Make();
  kept.OnAbandon([&] { ++abandoned; });
  keptResolver.Resolve(2);
  { auto dropped = std::move(kept); }
  // A wrongly reported abandon would make this 2.
  EXPECT_EQ(abandoned, 1);
}

}  // namespace async_result_test
