/*
 * Runs step lists built in code and compares a log of what acted, and when, with the expected
 * order. Event steps append their text and the game time to the fixture's shared log, while steps
 * made by Of only control the flow. Play acts on undelayed steps at once, before it returns;
 * delays and waits move on only as the tests run frames. The cases go from plain timing through
 * conditions, restarts and nested sequences to wiring that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/events/Variable.h"
#include "framework/sequences/VL_Sequence.h"
#include "support/TestWorld.h"

namespace sequence_test {

using engine::Object;
using engine::World;
using Vorlund::VL_Sequence;
using Step = VL_Sequence::Step;
using Type = Step::Type;

// Frames of a quarter second add up exactly, so delays land on known frames.
constexpr float kFrame = 0.25f;

class SequenceTest : public ::testing::Test {
 protected:
  World world{testing_support::QuietConfig()};
  std::vector<std::string> log;

  VL_Sequence* MakeSequence(const std::string& name) {
    return world.CreateObject(name)->AddComponent<VL_Sequence>();
  }
  // Writes "<text>@<game time>" when it acts.
  Step Event(const std::string& text, float delay = 0) {
    Step s;
    s.type = Type::Event;
    s.delay = delay;
    // The text is captured by value because the listener runs long after this call has returned.
    // The fixture is captured by pointer, for its log and clock.
    s.onStep.AddListener([this, text] { log.push_back(text + "@" + Now()); });
    return s;
  }
  static Step Of(Type type, float delay = 0) {
    Step s;
    s.type = type;
    s.delay = delay;
    return s;
  }
  std::string Now() const {
    const double t = world.GetTime().time;
    // Adding 0.5 rounds to the nearest whole number instead of cutting off: 1.75 s becomes 175.5
    // and then 175.
    return std::to_string(static_cast<int>(t * 100 + 0.5));  // hundredths of a second
  }
};

TEST_F(SequenceTest, StepsRunInGameTimeAndEndStopsTheRest) {
  VL_Sequence* seq = MakeSequence("seq");
  seq->steps = {Event("a"), Event("b", 1.5f), Of(Type::Delay, 0.5f), Event("c"), Of(Type::End), Event("never")};
  seq->Play();
  EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
  // Four frames bring game time to 1.0 s, short of the 1.5 s that the second event waits. After
  // the frozen stretch, two more frames reach b@150, and the Delay step's 0.5 s puts the undelayed
  // third event at 200.
  world.RunFrames(4, kFrame);
  world.GetTime().timeScale = 0;  // game time stands still: so do the delays
  world.RunFrames(20, kFrame);
  world.GetTime().timeScale = 1;
  world.RunFrames(12, kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@150", "c@200"}));
  EXPECT_FALSE(seq->IsPlaying());

  log.clear();
  // With End in front, not even the undelayed first event may act, though it ran inside Play
  // before.
  seq->steps.insert(seq->steps.begin(), Of(Type::End));
  seq->Play();
  world.RunFrames(12, kFrame);
  EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, WaitForContinueHoldsUntilContinueAndConditionsGuardSteps) {
  auto* flag = world.Assets().Create<engine::Variable<bool>>("flag");
  struct Case {
    bool conditional, invert, flagValue, waits;
  };
  // A conditional step runs when the flag differs from the invert setting, and an unconditional
  // one ignores the flag. With invert and flag both true the wait is skipped; with invert true and
  // flag false it holds.
  for (const Case c : {Case{false, false, false, true}, Case{true, false, false, false}, Case{true, false, true, true},
                       Case{true, true, true, false}, Case{true, true, false, true}}) {
    SCOPED_TRACE(testing::Message() << "conditional " << c.conditional << " invert " << c.invert << " flag "
                                    << c.flagValue);
    log.clear();
    flag->SetValue(c.flagValue);
    VL_Sequence* seq = MakeSequence("seq");
    Step wait = Of(Type::WaitForContinue);
    wait.conditional = c.conditional;
    wait.invertCondition = c.invert;
    wait.condition.mode = Vorlund::ValueReferenceMode::Variable;
    wait.condition.variable = flag;
    seq->steps = {Event("a"), wait, Event("b")};
    seq->Play();
    world.RunFrames(3, kFrame);
    EXPECT_EQ(seq->waitForContinue, c.waits);
    EXPECT_EQ(log.size(), c.waits ? 1u : 2u);
    // Where the wait was skipped the run is already over, so this call must add nothing: the log
    // ends at two entries in all the cases.
    seq->Continue();
    world.RunFrames(1, kFrame);
    EXPECT_EQ(log.size(), 2u);
  }
}

TEST_F(SequenceTest, PlayRestartsFromTheFirstStepAndStopEnds) {
  VL_Sequence* seq = MakeSequence("seq");
  seq->steps = {Event("a"), Event("b", 1)};
  seq->Play();
  world.RunFrames(2, kFrame);
  // Replaces the run begun at 0. Had that one lived on, its second event would show as b@100; only
  // the new run's b@150, 0.5 s plus the 1 s delay, may appear.
  seq->Play();
  world.RunFrames(8, kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "a@50", "b@150"}));

  log.clear();
  seq->Play();
  seq->Stop();
  world.RunFrames(8, kFrame);
  // The one entry is the first event, which acted inside Play before Stop was called.
  EXPECT_EQ(log.size(), 1u);

  // Disabling the component ends its run too.
  log.clear();
  seq->Play();
  seq->SetEnabled(false);
  world.RunFrames(8, kFrame);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(SequenceTest, ASequenceStepRunsTheOtherSequenceInlineUnderItsOwnContinue) {
  VL_Sequence* outer = MakeSequence("outer");
  VL_Sequence* inner = MakeSequence("inner");
  inner->steps = {Event("in1"), Of(Type::WaitForContinue), Event("in2"), Of(Type::End), Event("never")};
  // The delay belongs to the outer step and passes before the inner steps begin, hence in1@50.
  Step run = Of(Type::Sequence, 0.5f);
  run.sequence = inner;
  outer->steps = {run, Event("after")};
  outer->Play();
  world.RunFrames(4, kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"in1@50"}));
  outer->Continue();  // not the flag that holds it
  world.RunFrames(2, kFrame);
  EXPECT_EQ(log.size(), 1u);
  // The wait is kept on the sequence that owns the step, even though the outer one was played.
  // Time stands at 1.5 s here, so the next frame logs both remaining events at 175.
  inner->Continue();
  world.RunFrames(1, kFrame);
  // The inner End finishes only the inner steps.
  EXPECT_EQ(log, (std::vector<std::string>{"in1@50", "in2@175", "after@175"}));
}

TEST_F(SequenceTest, BrokenWiringEndsCleanly) {
  engine::LogCapture capture(world.GetLog());
  // A sequence that runs itself would nest forever: refused.
  VL_Sequence* loop = MakeSequence("loop");
  // Only the self-reference is refused; the run goes on with the step after it, still inside Play.
  Step self = Of(Type::Sequence);
  self.sequence = loop;
  loop->steps = {self, Event("after")};
  loop->Play();
  EXPECT_EQ(log, (std::vector<std::string>{"after@0"}));
  EXPECT_TRUE(capture.Contains("[VL] VL_Sequence 'loop': step 0 runs a sequence that is already running"));

  // One that replays itself from its own event without ever waiting is stopped.
  log.clear();
  VL_Sequence* replay = MakeSequence("replay");
  Step again = Event("again");
  again.onStep.AddListener([replay] { replay->Play(); });
  replay->steps = {again};
  replay->Play();
  // Each run logs once, so sixteen entries mean sixteen runs began before the chain was cut.
  EXPECT_EQ(log.size(), 16u);
  EXPECT_TRUE(capture.Contains("[VL] VL_Sequence 'replay' replays itself without waiting; stopped"));

  // The sequence whose steps run inside another goes away mid-run: its steps end there.
  log.clear();
  VL_Sequence* outer = MakeSequence("outer");
  VL_Sequence* inner = MakeSequence("inner");
  inner->steps = {Of(Type::Delay, 1), Event("inner")};
  Step run = Of(Type::Sequence);
  run.sequence = inner;
  outer->steps = {run, Event("outer")};
  outer->Play();
  // The inner 1 s delay has already begun and is still waited out, which is why the outer event
  // comes at 100. The inner event after it is dropped.
  world.Destroy(&inner->GetObject());
  world.RunFrames(6, kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"outer@100"}));
  EXPECT_FALSE(outer->IsPlaying());
}

}  // namespace sequence_test
