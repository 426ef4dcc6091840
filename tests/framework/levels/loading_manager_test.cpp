/*
 * Checks that the start-up scene hands over to its target once its awaited flags are all true.
 * Build registers both scenes and loads the first; each step then lets the manager look at the
 * flags and perhaps switch.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/events/Instancers.h"
#include "framework/levels/VL_LoadingManager.h"
#include "support/TestWorld.h"

namespace loading_manager_test {

using Vorlund::VL_LoadingManager;

// A start-up scene with a loading manager waiting for processes whose instancers start at the
// given values, and a "Main" scene to switch to.
class VLLoadingManagerTest : public ::testing::Test {
 protected:
  // May be called twice in one test, so the scene builder refills the members. The ASSERT inside
  // leaves Build only, not the calling test.
  void Build(std::vector<bool> ready, std::string target = "Main") {
    world.RegisterScene("Main", [](engine::World& w, engine::Scene&) { w.CreateObject("MainThing"); });
    // Values are captured by copy, as the builder is kept by the world and may run after Build's
    // arguments are gone.
    world.RegisterScene("Startup", [this, ready, target](engine::World& w, engine::Scene&) {
      engine::Object* o = w.CreateObject("LoadingManager");
      manager = o->AddComponent<VL_LoadingManager>();
      manager->sceneToLoad = target;
      processes.clear();
      for (size_t i = 0; i < ready.size(); ++i) {
        auto* p = w.CreateObject("Process" + std::to_string(i), o)->AddComponent<engine::VariableInstancer<bool>>();
        p->GetVariable().value = ready[i];
        processes.push_back(p);
        manager->processesToWait.emplace_back(p);
      }
    });
    ASSERT_TRUE(world.LoadSceneNow("Startup"));
  }
  std::string Active() const { return world.ActiveScene() ? world.ActiveScene()->Name() : ""; }

  engine::World world{testing_support::QuietConfig()};
  // This pointer and those in processes belong to the Startup scene, so they must not be used once
  // Main has replaced it.
  VL_LoadingManager* manager = nullptr;
  std::vector<engine::VariableInstancer<bool>*> processes;
};

TEST_F(VLLoadingManagerTest, AllReadySwitchesInTheFirstFrame) {
  // An empty list counts as ready, so a scene with nothing to wait for does not get stuck.
  for (auto ready : {std::vector<bool>{true, true}, std::vector<bool>{}}) {
    Build(ready);
    world.Step(1.0f / 60);
    EXPECT_EQ(Active(), "Main");
    EXPECT_EQ(world.FindScene("Startup"), nullptr);
  }
}

TEST_F(VLLoadingManagerTest, WaitsForTheLastProcess) {
  Build({true, false});
  world.RunFrames(10);
  EXPECT_EQ(Active(), "Startup");
  processes[1]->SetValue(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(Active(), "Main");
}

TEST_F(VLLoadingManagerTest, AnUnsetProcessDoesNotHoldTheGameAndAnUnknownSceneIsReportedOnce) {
  Build({true}, "Nowhere");
  // Adds an entry that refers to no process; it is warned about and then treated as done.
  manager->processesToWait.emplace_back();
  engine::LogCapture log(world.GetLog());
  // Ten frames instead of one, so a message repeated per frame would raise the counts.
  world.RunFrames(10);
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 1);  // the unset entry
  EXPECT_EQ(log.Count("scene 'Nowhere' is not known"), 1);
  EXPECT_EQ(Active(), "Startup");
}

}  // namespace loading_manager_test
