// Engine hot paths: channel raises, routine resumption, component updates, instantiation.
#include <benchmark/benchmark.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"

namespace {

// Console logging is off so that printing does not enter the timings.
engine::WorldConfig Quiet() {
  engine::WorldConfig c;
  c.consoleLog = false;
  return c;
}

// The handler has one visible side effect, so a raise is mostly delivery and the sum can be read
// afterwards.
struct Counter {
  int n = 0;
  void On(const int& v) { n += v; }
};

void BM_RaiseChannelWith10Handlers(benchmark::State& state) {
  engine::EventChannel<int> channel;
  Counter counters[10];
  for (auto& c : counters) channel.Register<&Counter::On>(&c);
  for (auto _ : state) channel.Raise(1);
  benchmark::DoNotOptimize(counters[9].n);
  // Items are handler calls, not raises: 10 for each iteration.
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_RaiseChannelWith10Handlers);

struct Host : engine::Component {};

void BM_FrameOf10000RoutinesWaitingOneFrame(benchmark::State& state) {
  engine::World world(Quiet());
  auto* host = world.CreateObject("host")->AddComponent<Host>();
  int ticks = 0;
  // A routine reaches ticks through the closure object, not through its own frame, so loop must
  // stay alive as long as a routine can resume.
  auto loop = [&ticks]() -> engine::Routine {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame();
    }
  };
  for (int i = 0; i < 10000; ++i) host->StartRoutine(loop());
  for (auto _ : state) world.Step(1.0f / 60);
  benchmark::DoNotOptimize(ticks);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOf10000RoutinesWaitingOneFrame)->Unit(benchmark::kMicrosecond);

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += 90.0f * GetWorld().GetTime().deltaTime; }
};
// Unlike the other two components, this one writes to its transform each frame, so the cost of a
// position change is part of the measure.
struct Bobber : engine::Component {
  float phase = 0;
  void Update() override {
    phase += GetWorld().GetTime().deltaTime;
    GetTransform().SetLocalPosition({0, phase * 0.001f, 0});
  }
};
struct Ticker : engine::Component {
  int frames = 0;
  void Update() override { ++frames; }
};

void BM_FrameOf1000ObjectsWith3UpdatingComponents(benchmark::State& state) {
  engine::World world(Quiet());
  for (int i = 0; i < 1000; ++i) {
    engine::Object* o = world.CreateObject("o");
    o->AddComponent<Spinner>();
    o->AddComponent<Bobber>();
    o->AddComponent<Ticker>();
  }
  // One step outside the timed loop keeps the first frame's one-off work out of the mean.
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3UpdatingComponents)->Unit(benchmark::kMicrosecond);

// Both fields are reflected, so a copy has a reference to another object to deal with as well as a
// plain number.
struct Part : engine::Component {
  float weight = 1;
  engine::Handle<engine::Object> link;
  static void Reflect(engine::ClassBuilder<Part>& c) { c.Field("weight", &Part::weight).Field("link", &Part::link); }
};

void BM_InstantiateAndDestroy200ObjectTemplate(benchmark::State& state) {
  auto types = std::make_shared<engine::TypeRegistry>();
  engine::RegisterEngineTypes(*types);
  engine::RegisterClass<Part, engine::Component>(*types, "Part");
  engine::WorldConfig config = Quiet();
  config.types = types;
  engine::World world(config);
  auto* tmpl = world.Assets().Create<engine::Template>("templates/big");
  engine::Object& root = tmpl->CreateRoot(world, "Big");
  std::vector<engine::Object*> all{&root};
  for (int i = 1; i < 200; ++i) {
    // Each object takes up to four children: parts 1 to 4 hang under the root, and part 5 gives (5
    // - 1) / 4 = 1, so it hangs under part 1.
    engine::Object* parent = all[static_cast<size_t>(i - 1) / 4];
    engine::Object* o = world.CreateObject("part" + std::to_string(i), parent);
    auto* p = o->AddComponent<Part>();
    // i / 2 is below i for every part, so the link points at an object already made: part 7 links
    // to part 3.
    p->link = all[static_cast<size_t>(i) / 2];
    all.push_back(o);
  }
  for (auto _ : state) {
    engine::Object* copy = world.Instantiate(*tmpl);
    world.Destroy(copy);
    // The step is inside the loop, so an iteration covers a whole frame besides the copy and its
    // destruction.
    world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_InstantiateAndDestroy200ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
