#include <gtest/gtest.h>

#include <utility>

#include "engine/core/System.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace systems_made_in_frame_test {

// Each of these makes many more systems the first time the frame reaches it, so the world's
// list of systems grows (and moves) while it is being walked.
template <int N>
struct Made : engine::System {
  using engine::System::System;
  int frames = 0;
  void EndFrame() override { ++frames; }
};

template <int... N>
void MakeAll(engine::World& world, std::integer_sequence<int, N...>) {
  (world.Get<Made<N>>(), ...);
}

struct Maker : engine::System {
  using engine::System::System;
  bool made = false;
  void BeginFrame() override {
    if (!std::exchange(made, true)) MakeAll(GetWorld(), std::make_integer_sequence<int, 40>());
  }
};

TEST(World, SystemsMadeWhileAFrameWalksThemJoinSafely) {
  engine::World world(testing_support::QuietConfig());
  world.Get<Maker>();
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_EQ(world.Get<Made<39>>().frames, 2) << "made in the first frame's walk, it ends both frames";
}

}  // namespace systems_made_in_frame_test
