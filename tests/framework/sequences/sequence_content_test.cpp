/*
 * Checks sequences and timers authored in JSON, from loading the content to running it. Each test
 * writes its files to a temporary directory and then calls Start, which builds a world on that
 * directory with the game's type registry so that type names in the files can be resolved. One
 * test steps a scene and follows a shared variable; the other reads the error list for steps that
 * can't be built.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/events/Variable.h"
#include "framework/sequences/TimerHelper.h"
#include "framework/sequences/VL_Sequence.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace sequence_content_test {

using engine::World;

class SequenceContentTest : public ::testing::Test {
 protected:
  // Declared before the world, so the world is destroyed first and its content directory outlives
  // it.
  testing_support::TempDir dir;
  std::unique_ptr<World> world;

  void Start() {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = dir.Path();
    config.types = game::GameTypeRegistry();
    world = std::make_unique<World>(config);
  }
};

// A lifecycle hook starts a timer, the timer plays a sequence, and the sequence's steps call
// back into shared variables and the timer: all wired by name in the scene file.
TEST_F(SequenceContentTest, AuthoredResponsesDriveSequencesAndTimers) {
  dir.Write("variables/hits.json", R"({"type": "IntVariable"})");
  dir.Write("variables/gate.json", R"({"type": "BoolVariable", "value": false})");
  // "hits" shows how far the sequence got: 1 after the first step, 2 after the last. The gate
  // stays false, so the step that would set 100 is skipped and the inverted one runs.
  dir.Write("scenes/Main.json", R"({"type": "Scene", "objects": [
    {"name": "Seq", "components": [{"type": "VL_Sequence", "steps": [
      {"type": "Event", "delay": 0.5, "onStep": [{"target": "variables/hits", "call": "SetValue", "args": [1]}]},
      {"type": "WaitForContinue"},
      {"type": "Event", "conditional": true, "condition": {"mode": "Variable", "variable": "variables/gate"},
       "onStep": [{"target": "variables/hits", "call": "SetValue", "args": [100]}]},
      {"type": "Event", "conditional": true, "invertCondition": true,
       "condition": {"mode": "Variable", "variable": "variables/gate"},
       "onStep": [{"target": "variables/hits", "call": "SetValue", "args": [2]},
                  {"target": "/Timer", "call": "StartTimer"}]}
    ]}]},
    {"name": "Timer", "components": [
      {"type": "TimerHelper", "duration": 1, "callback": [{"target": "/Seq", "call": "Play"}]},
      {"type": "VL_LifecycleHookedEvent", "hook": "WhenStarted", "onHook": [{"target": "/Timer", "call": "StartTimer"}]}
    ]},
    {"name": "Button", "components": [
      {"type": "LifecycleCallbacks", "onDisabled": [{"target": "/Seq:VL_Sequence", "call": "Continue"}]}
    ]}
  ]})");
  Start();
  engine::Scene* scene = world->LoadSceneNow("Main");
  ASSERT_NE(scene, nullptr);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  ASSERT_TRUE(world->Assets().Errors().empty()) << world->Assets().Errors().front();
  auto* hits = world->Assets().Load<engine::Variable<int>>("variables/hits");
  auto* seq = scene->FindRoot("Seq")->GetComponent<Vorlund::VL_Sequence>();

  world->RunFrames(5, 0.25f);  // the timer starts with the first frame and plays at 1 s
  EXPECT_TRUE(seq->IsPlaying());
  EXPECT_EQ(hits->Value(), 0);
  // Half a second more covers the first step's delay; the sequence then stops at WaitForContinue.
  world->RunFrames(2, 0.25f);
  EXPECT_EQ(hits->Value(), 1);
  EXPECT_TRUE(seq->waitForContinue);

  scene->FindRoot("Button")->SetActive(false);  // "pressing" it continues the sequence
  world->RunFrames(1, 0.25f);
  EXPECT_EQ(hits->Value(), 2);
  EXPECT_FALSE(seq->IsPlaying());
  // The last step started the timer again: the sequence plays once more a second later.
  world->RunFrames(6, 0.25f);
  // 1.5 s cover the timer's 1 s, and the replay then stays active because it halts again at
  // WaitForContinue.
  EXPECT_TRUE(seq->IsPlaying());
}

TEST_F(SequenceContentTest, BadStepsAreReportedWithTheirPath) {
  dir.Write("templates/bad.json", R"({"type": "Template", "root": {"components": [{"type": "VL_Sequence", "steps": [
      {"type": "Wait"},
      {"type": "Sequence", "sequence": "/Nowhere"},
      {"type": "Event", "onStep": [{"target": "/", "call": "Jump"}]}
  ]}]}})");
  Start();
  auto* bad = world->Assets().Load<engine::Template>("templates/bad");
  // The template itself loads; faults in its steps don't make the handle empty.
  ASSERT_TRUE(bad);
  bad->Root();  // a template is built, and its errors found, when first asked for
  const auto& errors = world->Assets().Errors();
  // Matches part of a message, so the text around the path is free to vary.
  auto has = [&](const std::string& text) {
    for (auto& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  };
  // Paths count from 0, so steps/0 is the first step. All three faults are found in one build: a
  // bad step doesn't stop the ones after it from being checked.
  EXPECT_TRUE(has("/root/components/0/steps/0/type: unknown value 'Wait' (one of Event Sequence Delay "
                  "WaitForContinue End)"));
  EXPECT_TRUE(has("/root/components/0/steps/1/sequence: broken reference '/Nowhere'"));
  EXPECT_TRUE(has("/root/components/0/steps/2/onStep/0/call: '/' has no operation 'Jump'"));
}

}  // namespace sequence_content_test
