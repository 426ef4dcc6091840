/*
 * Drives an Animator through a small controller built in code, one fixed frame at a time, and
 * checks which state it is in afterwards. Setting a parameter does not change the state by itself;
 * a transition is taken when the world steps, so the tests set parameters, step and then look. The
 * frame counts follow from the state lengths and blend times in SoldierController. The last test
 * loads a controller from a file instead, to check how broken names are reported.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/AssetDatabase.h"
#include "support/TestWorld.h"

namespace animator_test {

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::World;

constexpr float kFrame = 1.0f / 60;

// A soldier's look: idle and walk loops, a shot that returns to idle, death from anywhere.
AnimatorController* SoldierController(World& world) {
  auto* c = world.Assets().Create<AnimatorController>("anim/soldier");
  c->parameters = {{"Walk"}, {"Shoot"}, {"Death"}, {"Speed", AnimatorParameterType::Float},
                   {"Kind", AnimatorParameterType::Int}, {"Stop"}};
  // Each state is a name, a length in seconds and whether it loops, so the shot lasts 0.5 s, or 30
  // frames.
  c->states = {{"Idle", 1, true}, {"Walk", 0.8f, true}, {"Shoot", 0.5f, false}, {"Death", 1, false},
               {"Run", 1, true}, {"Crawl", 1, true}};
  // Each entry gives the source, target, conditions, whether an exit time applies, that time as a
  // share of the state's length, and the blend in seconds. An empty source means any state.
  c->transitions = {
      {"Idle", "Walk", {{"Walk"}}, false, 1, 0},
      {"Walk", "Idle", {{"Stop"}}, false, 1, 0.25f},
      {"", "Shoot", {{"Shoot"}}, false, 1, 0},
      {"Shoot", "Idle", {}, true, 1, 0},
      {"", "Death", {{"Death"}}, false, 1, 0},
      {"Walk", "Run", {{"Speed", AnimatorConditionMode::Greater, 2}}, false, 1, 0},
      {"Run", "Crawl", {{"Kind", AnimatorConditionMode::Equals, 3}}, false, 1, 0},
  };
  EXPECT_TRUE(c->Rebuild().empty());
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  World world{testing_support::QuietConfig()};
  Animator* animator = nullptr;
  void SetUp() override {
    engine::Object* o = world.CreateObject("Soldier");
    // Kept inactive until the controller is assigned, since enabling the animator is what puts it
    // in its default state.
    o->SetActive(false);
    animator = o->AddComponent<Animator>();
    animator->controller = SoldierController(world);
    o->SetActive(true);
  }
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAreUsedUp) {
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->SetTrigger("Shoot");
  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Shoot"));
  EXPECT_FALSE(animator->GetTriggerSet("Shoot")) << "taking the transition used the trigger";

  // The shot plays through and leaves by its exit time.
  world.RunFrames(28);
  // 28 frames are about 0.467 s, short of the shot's 0.5 s; the three after them bring it to about
  // 0.517 s, past the exit time.
  EXPECT_TRUE(animator->IsInState("Shoot"));
  world.RunFrames(3);
  EXPECT_TRUE(animator->IsInState("Idle"));

  // A trigger nothing listens to stays set until it can be used.
  animator->SetTrigger("Shoot");
  // From Idle both triggers have a transition, but the any-state one to Shoot goes first although
  // Idle to Walk is listed before it. Walk therefore waits until the shot has returned to Idle.
  animator->SetTrigger("Walk");
  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Shoot"));
  EXPECT_TRUE(animator->GetTriggerSet("Walk"));
  world.RunFrames(31);
  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Walk"));
  EXPECT_FALSE(animator->GetTriggerSet("Walk"));

  animator->SetTrigger("Walk");
  animator->ResetTrigger("Walk");
  EXPECT_FALSE(animator->GetTriggerSet("Walk"));
}

TEST_F(AnimatorTest, AnyStateTransitionsInterruptButNotIntoThemselves) {
  animator->SetTrigger(Animator::StringToHash("Walk"));
  world.Step(kFrame);
  animator->SetTrigger("Death");
  world.Step(kFrame);
  EXPECT_EQ(animator->CurrentState(), "Death");
  animator->SetTrigger("Death");
  world.RunFrames(5);
  EXPECT_EQ(animator->CurrentState(), "Death");
  // Death was entered before the five frames, so its time is about 5 frames; a restart on one of
  // them would leave at most 4.
  EXPECT_GT(animator->StateTime(), 4 * kFrame) << "it did not start over";
  EXPECT_TRUE(animator->GetTriggerSet("Death"));
}

TEST_F(AnimatorTest, NumberConditionsBlendsAndUnknownParameters) {
  animator->SetTrigger("Walk");
  world.Step(kFrame);
  animator->SetFloat("Speed", 2);
  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Walk")) << "2 is not greater than 2";
  animator->SetFloat("Speed", 2.5f);
  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Run"));
  animator->SetInteger("Kind", 2);
  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Run"));
  animator->SetInteger("Kind", 3);
  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Crawl"));

  // Crawl has no transition on Stop, so Play jumps straight to Walk, whose transition to Idle is
  // the one with a blend.
  animator->Play("Walk");
  // Speed is still 2.5, so Walk to Run holds as well; Walk to Idle comes earlier in the table and
  // is the one taken.
  animator->SetTrigger("Stop");
  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->PreviousState(), "Walk");
  // 15 frames cover the 0.25 s blend.
  world.RunFrames(15);
  EXPECT_FALSE(animator->IsInTransition());

  engine::LogCapture log(world.GetLog());
  animator->SetTrigger("Jump");
  animator->SetBool("Walk", true);
  EXPECT_TRUE(log.Contains("Animator on 'Soldier': no parameter 'Jump'"));
  EXPECT_TRUE(log.Contains("parameter 'Walk' is not a bool"));
}

TEST_F(AnimatorTest, EnablingStartsOverAndTimeFollowsTheUpdateMode) {
  animator->SetTrigger("Walk");
  world.Step(kFrame);
  animator->SetTrigger("Shoot");
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_FALSE(animator->GetTriggerSet("Shoot"));

  // While the game is paused only an animator on real time plays on.
  engine::Object* other = world.CreateObject("Banner");
  other->SetActive(false);
  Animator* unscaled = other->AddComponent<Animator>();
  unscaled->controller = animator->controller;
  unscaled->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  other->SetActive(true);
  world.GetTime().timeScale = 0;
  animator->SetTrigger("Shoot");
  unscaled->SetTrigger("Shoot");
  // The trigger is still taken at time scale 0, but the scaled shot does not advance; 40 real
  // frames are about 0.667 s, enough for the unscaled 0.5 s shot to end.
  world.RunFrames(40);
  EXPECT_TRUE(animator->IsInState("Shoot"));
  EXPECT_EQ(animator->StateTime(), 0.0f);
  EXPECT_TRUE(unscaled->IsInState("Idle")) << "its shot played out and it went back";
}

TEST(AnimatorControllerContent, BrokenNamesAreReportedWithTheFile) {
  testing_support::TempDir dir;
  dir.Write("anim/bad.json", R"({"type": "AnimatorController",
    "parameters": [{"name": "Hit"}, {"name": "Speed", "type": "Float"}],
    "states": [{"name": "Idle"}, {"name": "Hit"}],
    "defaultState": "Sleep",
    "transitions": [
      {"from": "Idle", "to": "Gone", "conditions": [{"parameter": "Hit"}]},
      {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "Greater"}]},
      {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "Speed", "mode": "If"}]},
      {"from": "Hit", "to": "Idle"},
      {"to": "Hit", "conditions": [{"parameter": "Kick"}]},
      {"from": "Hit", "to": "Idle", "hasExitTime": true}]})");
  auto config = testing_support::QuietConfig();
  config.contentDir = dir.Path();
  World world(config);
  auto* c = world.Assets().Load<AnimatorController>("anim/bad");
  ASSERT_TRUE(c);
  std::vector<std::string> errors = world.Assets().Errors();
  const std::string prefix = "content/anim/bad.json: /: ";
  EXPECT_EQ(errors, (std::vector<std::string>{
                        prefix + "default state 'Sleep' is not a state",
                        prefix + "transition 0: no state 'Gone'",
                        prefix + "transition 1: parameter 'Hit' cannot be tested with Greater",
                        prefix + "transition 2: parameter 'Speed' cannot be tested with If",
                        prefix + "transition 3: needs a condition or an exit time",
                        prefix + "transition 4: no parameter 'Kick'",
                    }));
  // Of the six transitions, 0 to 4 are dropped and number 5 stays. The unknown default state falls
  // back to index 0, Idle.
  EXPECT_EQ(c->Transitions().size(), 1u) << "only the sound transition is kept";
  EXPECT_EQ(c->DefaultStateIndex(), 0);
}

}  // namespace animator_test
