/*
 * Pins down when a world calls the hooks of its components, and when creating, destroying, moving
 * and scene loading take effect. Tests of hook order attach a Recorder through AddRecorder, drive
 * the world with Step, and compare the shared log with the exact expected sequence, clearing it
 * between phases. The other tests count calls or read state directly: services made during a
 * frame, moves between scenes, the separation of worlds, fixed steps and delayed calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace lifecycle_test {

using engine::Component;
using engine::Object;
using engine::World;

// Records every hook it receives as "name:Hook".
class Recorder : public Component {
 public:
  // Not owned. A null log keeps the recorder silent, so a test can also add one as a plain
  // component.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  // Runs after the Update entry is logged, so whatever it triggers shows up behind that entry.
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Put(const char* hook) {
    if (log) log->push_back(tag + ":" + hook);
  }
  void Awake() override { Put("Awake"); }
  void OnEnable() override { Put("OnEnable"); }
  void Start() override { Put("Start"); }
  void Update() override {
    Put("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Put("LateUpdate"); }
  void OnDisable() override { Put("OnDisable"); }
  void OnDestroy() override { Put("OnDestroy"); }
};

// The recorder keeps the address of the log, so the log must outlive it.
Recorder* AddRecorder(Object& o, std::vector<std::string>& log, const std::string& tag) {
  // Built inactive so the fields are set before Awake, as the loader does.
  const bool wasActive = o.ActiveSelf();
  o.SetActive(false);
  auto* r = o.AddComponent<Recorder>();
  r->log = &log;
  r->tag = tag;
  // Restores the earlier state instead of forcing true. On an active object this is where Awake
  // and OnEnable reach the log; an inactive one stays silent until its test activates it.
  o.SetActive(wasActive);
  return r;
}

TEST(Lifecycle, HooksRunInOrderAcrossFrames) {
  std::vector<std::string> log;  // outlives the world, which still reports as it shuts down
  World world(testing_support::QuietConfig());
  Object* parent = world.CreateObject("parent");
  // With the parent off the child is inactive too, so adding both recorders logs nothing until the
  // parent is turned on.
  parent->SetActive(false);
  Object* child = world.CreateObject("child", parent);
  AddRecorder(*parent, log, "p");
  AddRecorder(*child, log, "c");
  parent->SetActive(true);
  // Awake and OnEnable come in pairs, object by object from parent to child, and not all Awakes
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));

  log.clear();
  // Start is held back until the first step, where both starts come before the updates and both
  // updates before the late updates.
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Start", "c:Start", "p:Update", "c:Update", "p:LateUpdate",
                                           "c:LateUpdate"}));

  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));

  log.clear();
  parent->SetActive(true);
  world.Destroy(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
  log.clear();
  // Start does not come again after the reactivation. OnDisable runs from parent to child, but
  // OnDestroy from child to parent.
  world.Step(1.0f / 60);
  // Destroy waits for the end of the frame: the objects still update in that frame.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable",
                                           "c:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
}

TEST(Lifecycle, ObjectsMadeOrDestroyedDuringAFrame) {
  std::vector<std::string> log;  // outlives the world, which still reports as it shuts down
  World world(testing_support::QuietConfig());
  Object* spawner = world.CreateObject("spawner");
  Recorder* s = AddRecorder(*spawner, log, "s");
  Object* victim = world.CreateObject("victim");
  AddRecorder(*victim, log, "v");
  // Gets the starts of both objects out of the way, so the log holds only the frame under test.
  world.Step(1.0f / 60);
  log.clear();

  engine::Handle<Object> spawned;
  s->onUpdate = [&](Recorder& self) {
    // The handle is empty only until the first spawn, so the callback acts once although it runs
    // in every update.
    if (spawned) return;
    Object* o = self.GetWorld().CreateObject("new");
    AddRecorder(*o, log, "n");
    spawned = o;
    self.GetWorld().Destroy(victim);
  };
  world.Step(1.0f / 60);
  // The new object awakes at once, starts and updates from the next frame; the victim still
  // gets its late update before it goes.
  EXPECT_EQ(log, (std::vector<std::string>{"s:Update", "n:Awake", "n:OnEnable", "v:Update", "s:LateUpdate",
                                           "v:LateUpdate", "v:OnDisable", "v:OnDestroy"}));
  log.clear();
  // The newcomer's Start comes ahead of the whole update pass, even of the older spawner's Update.
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"n:Start", "s:Update", "n:Update", "s:LateUpdate", "n:LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentAwakesButDoesNotStart) {
  std::vector<std::string> log;  // outlives the world, which still reports as it shuts down
  World world(testing_support::QuietConfig());
  Object* o = world.CreateObject("o");
  o->SetActive(false);
  Recorder* r = AddRecorder(*o, log, "r");
  // Switched off before it ever wakes, so activating the object brings Awake but neither OnEnable
  // nor Start.
  r->SetEnabled(false);
  log.clear();
  o->SetActive(true);
  world.Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake"}));
  // Enabling brings the missing OnEnable, and the Start that was held back follows in the next
  // step, without a second Awake.
  r->SetEnabled(true);
  world.Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST(Lifecycle, HandlesReadEmptyAfterTheDestroyIsCarriedOut) {
  World world(testing_support::QuietConfig());
  Object* o = world.CreateObject("o");
  auto* r = o->AddComponent<Recorder>();
  engine::Handle<Object> object(o);
  engine::Handle<Recorder> component(r);
  world.Destroy(o);
  // Until the step the handle still resolves, so a live handle does not prove that its object will
  // survive the frame; IsDestroyPending tells.
  EXPECT_TRUE(object);
  EXPECT_TRUE(o->IsDestroyPending());
  world.Step(0.016f);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_TRUE(object.Expired());
  EXPECT_EQ(world.ActiveScene()->RootCount(), 0u);
}

TEST(Lifecycle, ComponentDestroyLeavesTheObject) {
  std::vector<std::string> log;  // outlives the world, which still reports as it shuts down
  World world(testing_support::QuietConfig());
  Object* o = world.CreateObject("o");
  Recorder* r = AddRecorder(*o, log, "r");
  world.Destroy(r);
  world.Step(0.016f);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  // Only the last entry matters, whatever hooks the frame ran before the recorder went.
  EXPECT_EQ(log.back(), "r:OnDestroy");
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
  std::vector<std::string> log;  // outlives the world, which still reports as it shuts down
  World world(testing_support::QuietConfig());
  Object* hidden = world.CreateObject("hidden");
  hidden->SetActive(false);
  Object* o = world.CreateObject("o");
  AddRecorder(*o, log, "r");
  o->GetTransform().SetPosition({1, 2, 3});
  hidden->GetTransform().SetPosition({1, 0, 0});
  // Drops the hooks of the creation, leaving only what SetParent causes.
  log.clear();
  o->SetParent(hidden);
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable"}));
  EXPECT_FALSE(o->ActiveInHierarchy());
  // Reparenting keeps the world position: x stays 1, so under a parent at x = 1 the local x
  // becomes 1 - 1 = 0.
  EXPECT_NEAR(o->GetTransform().Position().x, 1, 1e-5);
  EXPECT_NEAR(o->GetTransform().LocalPosition().x, 0, 1e-5);
  EXPECT_EQ(hidden->Find("o"), o);
}

TEST(Scenes, SingleLoadReplacesScenesButKeepsKeptObjects) {
  std::vector<std::string> log;  // outlives the world, which still reports as it shuts down
  World world(testing_support::QuietConfig());
  world.RegisterScene("A", [&](World& w, engine::Scene&) { AddRecorder(*w.CreateObject("a"), log, "a"); });
  world.RegisterScene("B", [&](World& w, engine::Scene&) { AddRecorder(*w.CreateObject("b"), log, "b"); });
  world.LoadSceneNow("A");
  Object* kept = world.CreateObject("kept");
  // Moved to the scene of kept objects before the next load, so the unloading of A does not reach
  // it.
  world.DontDestroyOnLoad(kept);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  log.clear();
  world.LoadScene("B");
  EXPECT_EQ(world.FindScene("B"), nullptr);  // carried out at the end of the frame
  // The old scene still gets its whole frame and is torn down before the new one wakes. The new
  // object has no Start yet, as the load comes after that part of the frame.
  world.Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy",
                                           "b:Awake", "b:OnEnable"}));
  EXPECT_EQ(world.FindScene("A"), nullptr);
  ASSERT_NE(world.FindScene("B"), nullptr);
  EXPECT_EQ(world.ActiveScene()->Name(), "B");
  EXPECT_TRUE(kept->ActiveInHierarchy());
  EXPECT_EQ(world.FindScene("DontDestroyOnLoad")->FindRoot("kept"), kept);

  // An additive load leaves the other scenes in place and does not take over as the active scene.
  world.LoadSceneNow("A", engine::LoadSceneMode::Additive);
  EXPECT_NE(world.FindScene("A"), nullptr);
  EXPECT_NE(world.FindScene("B"), nullptr);
  EXPECT_EQ(world.ActiveScene()->Name(), "B");
}

// Keeps its object across scene loads as soon as it wakes, as the long-lived managers do.
class KeepSelf : public engine::Component {
 protected:
  // Moves the root out of its scene while the load is still waking that scene's roots.
  void Awake() override { GetWorld().DontDestroyOnLoad(&GetObject()); }
};

TEST(Scenes, RootsThatKeepThemselvesWhileTheSceneLoadsSkipNoOtherRoot) {
  World world(testing_support::QuietConfig());
  // The first two roots leave the scene as they wake. In a plain walk by index, the second would
  // slide into the place of the first and be skipped. The third stays and shows that an ordinary
  // root behind them is woken too.
  world.RegisterScene("A", [&](World& w, engine::Scene&) {
    w.CreateObject("first")->AddComponent<KeepSelf>();
    w.CreateObject("second")->AddComponent<KeepSelf>();
    w.CreateObject("third");
  });
  world.LoadSceneNow("A");
  engine::Scene* kept = world.FindScene("DontDestroyOnLoad");
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(kept->FindRoot("second"), nullptr) << "woken although the first root moved away before it";
  EXPECT_TRUE(kept->FindRoot("first")->ActiveInHierarchy());
  EXPECT_TRUE(kept->FindRoot("second")->ActiveInHierarchy());
  EXPECT_TRUE(world.FindScene("A")->FindRoot("third")->ActiveInHierarchy());
}

// Services first asked for while the world walks its services join the walk safely.
struct LateService : engine::System {
  explicit LateService(World& w) : System(w) {}
  // Counts the BeginFrame walks that reached this service.
  int frames = 0;
  void BeginFrame() override { ++frames; }
};
struct AskingService : engine::System {
  explicit AskingService(World& w) : System(w) {}
  // The first call makes the service in the middle of the walk; later calls find it already there.
  void BeginFrame() override { GetWorld().Get<LateService>(); }
  void Animate(float) override { GetWorld().Get<LateService>(); }
};

TEST(Scenes, AServiceMadeDuringAFrameJoinsTheNextWalks) {
  World world(testing_support::QuietConfig());
  world.Get<AskingService>();
  world.Step(0.016f);
  world.Step(0.016f);
  // At least 1 and not exactly 2, which leaves open whether the service joins the walk that made
  // it or only the next one.
  EXPECT_GE(world.Get<LateService>().frames, 1);
}

TEST(Scenes, MoveObjectToAnotherScene) {
  World world(testing_support::QuietConfig());
  engine::Scene* pool = world.CreateScene("POOL: General");
  Object* o = world.CreateObject("bullet");
  world.MoveObjectToScene(o, pool);
  EXPECT_EQ(o->GetScene(), pool);
  EXPECT_EQ(pool->FindRoot("bullet"), o);
  EXPECT_TRUE(o->ActiveInHierarchy());
}

TEST(Scenes, AnObjectBeingDestroyedIsNotMovedBackToLife) {
  World world(testing_support::QuietConfig());
  engine::Scene* pool = world.CreateScene("POOL: General");
  // A hook that parks its object elsewhere when it is disabled, as pooled objects do.
  struct Parker : Component {
    engine::Scene* to = nullptr;
    std::vector<bool>* seen = nullptr;
    // Notes whether the object is already on its way out, then tries the move. Both pointers must
    // be set before the object is disabled, since neither is checked for null.
    void OnDisable() override {
      seen->push_back(GetObject().IsBeingDestroyed());
      GetWorld().MoveObjectToScene(&GetObject(), to);
    }
  };
  std::vector<bool> seen;
  Object* o = world.CreateObject("bullet");
  Object* child = world.CreateObject("trail", o);
  for (Object* each : {o, child}) {
    auto* parker = each->AddComponent<Parker>();
    parker->to = pool;
    parker->seen = &seen;
  }
  // Read before a destroy is asked for, so the true values gathered later come from the destroy
  // itself.
  EXPECT_FALSE(child->IsBeingDestroyed());
  world.Destroy(o);
  world.Step(0.016f);
  // One entry per object: the child reports true as well, although only its parent was passed to
  // Destroy.
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  // A move that was obeyed would leave a root in the pool. Both scenes being empty shows that the
  // destroy went through instead.
  EXPECT_EQ(pool->RootCount(), 0u);
  EXPECT_EQ(world.ActiveScene()->RootCount(), 0u);

  // The same while a scene unloads around it.
  seen.clear();
  Object* keeper = world.CreateObject("keeper");
  // Makes sure the scene of kept objects exists before its pointer is taken, and puts one root in
  // it.
  world.DontDestroyOnLoad(keeper);
  auto* parker = world.CreateObject("shell")->AddComponent<Parker>();
  parker->to = world.FindScene("DontDestroyOnLoad");
  parker->seen = &seen;
  world.RegisterScene("Empty", [](World&, engine::Scene&) {});
  world.LoadSceneNow("Empty");
  EXPECT_EQ(seen, (std::vector<bool>{true}));
  // Still only the keeper: the shell did not escape the unload.
  EXPECT_EQ(world.FindScene("DontDestroyOnLoad")->RootCount(), 1u);
}

TEST(Worlds, TwoWorldsShareNothing) {
  World a(testing_support::QuietConfig());
  World b(testing_support::QuietConfig());
  a.Store().SetInt("k", 1);
  a.GetTime().timeScale = 0;
  a.CreateObject("only-in-a");
  a.RunFrames(3);
  // With different numbers of frames a shared clock would show up in b's count, which must be 1
  // and not 4.
  b.RunFrames(1);
  EXPECT_FALSE(b.Store().HasKey("k"));
  EXPECT_EQ(b.GetTime().timeScale, 1);
  EXPECT_EQ(b.GetTime().frameCount, 1);
  // No object was made in b, so it has no scene; an active one here would have come from a.
  EXPECT_EQ(b.ActiveScene(), nullptr);
  EXPECT_EQ(a.GetRandom().Value(), b.GetRandom().Value());  // same seed, separate generators
  a.GetRandom().Value();
  // Here a draws its third number and b its second, so the two equal sequences are out of step.
  EXPECT_NE(a.GetRandom().Value(), b.GetRandom().Value());
}

TEST(Time, TimeScaleAndFixedSteps) {
  World world(testing_support::QuietConfig());
  struct Physics : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* p = world.CreateObject("p")->AddComponent<Physics>();
  // 60 frames of 1/60 s add up to 1 s, and 1 / 0.02 gives the 50 steps expected.
  world.RunFrames(60, 1.0f / 60);
  EXPECT_NEAR(world.GetTime().time, 1.0, 1e-4);
  EXPECT_EQ(p->steps, 50);  // 0.02 s per step
  world.GetTime().timeScale = 0;
  // With a time scale of 0 game time stands still and no fixed step comes due, while unscaled time
  // runs on from 1 to 2 s.
  world.RunFrames(60, 1.0f / 60);
  EXPECT_NEAR(world.GetTime().time, 1.0, 1e-4);
  EXPECT_NEAR(world.GetTime().unscaledTime, 2.0, 1e-4);
  EXPECT_EQ(p->steps, 50);
}

TEST(DelayedCalls, RunInGameTimeAndCancelByName) {
  World world(testing_support::QuietConfig());
  auto* c = world.CreateObject("o")->AddComponent<Recorder>();
  int a = 0, b = 0;
  c->Invoke("reload", 0.5f, [&] { ++a; });
  c->Invoke("other", 0.5f, [&] { ++b; });
  EXPECT_TRUE(c->IsInvoking("reload"));
  c->CancelInvoke("other");
  // 20 frames of 0.02 s reach 0.4 s, short of the 0.5 s delay; 10 more reach 0.6 s and pass it.
  world.RunFrames(20, 0.02f);
  EXPECT_EQ(a, 0);
  world.RunFrames(10, 0.02f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // The call is made once and then forgotten, so its name is no longer pending.
  EXPECT_FALSE(c->IsInvoking("reload"));
}

}  // namespace lifecycle_test
