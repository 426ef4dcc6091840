/*
 * Checks easing curves on their own, then runs tweens in a small world whose clock the tests
 * advance by hand. The fixture owns the world, one object and its transform; a test starts tweens
 * on them, Run steps whole frames, and the test then reads the position, the handle or counters
 * that callbacks raised. Because callbacks capture a test's locals by reference, a tween has to
 * end or be left unstepped before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

namespace tween_test {

using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::TweenSystem;
using engine::World;

constexpr float kStep = 1.0f / 16;  // sums exactly in float, so steps land on tween ends

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Reaches the values from 0 to InOutBounce, so a curve numbered after it would go untested until
  // the bound is moved.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    SCOPED_TRACE(engine::EnumNames<Ease>::Name(ease));
    EXPECT_NEAR(engine::Evaluate(ease, 0), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(ease, 1), 1.0f, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(ease, 2), 1.0f, 1e-5f) << "past the end is clamped";
  }
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::Linear, 0.3f), 0.3f);
  // At 0.5 InQuad gives 0.5 * 0.5 = 0.25, and OutQuad is its mirror, 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::Unset, 0.5f), 0.75f) << "the default is OutQuad";
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_NEAR(engine::Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
  EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0.0f) << "backs up first";
  EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
  EXPECT_GT(engine::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
  EXPECT_NEAR(engine::Evaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f) << "the first bounce touches down";
}

class TweenTest : public ::testing::Test {
 protected:
  // Must stay the first member: tweens, box and t are initialised from it, in the order they are
  // declared.
  World world{testing_support::QuietConfig()};
  TweenSystem& tweens = world.Get<TweenSystem>();
  Object* box = world.CreateObject("Box");
  engine::Transform& t = box->GetTransform();
  // Rounds to the nearest whole number of steps, so 0.1875 s gives 3 frames; anything below half a
  // step gives none.
  void Run(float seconds) { world.RunFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
  float X() const { return t.Position().x; }
};

TEST_F(TweenTest, AMoveEasesToItsEndCompletesOnceAndGoes) {
  int completed = 0, killed = 0;
  auto move = tweens.Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Run(0.5f);
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  EXPECT_TRUE(move.IsPlaying());
  Run(0.5f);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(move.IsActive());
  // Further frames show that a finished tween neither fires again nor stays in the system.
  Run(0.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelaysWaitAndTheStartValueIsTakenWhenItStarts) {
  bool started = false;
  tweens.LocalMove(t, {4, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; });
  Run(0.25f);
  EXPECT_FALSE(started);
  t.SetLocalPosition({2, 0, 0});  // moved by something else during the delay
  Run(0.25f);
  // The delay is used up here, so half the tween runs from x = 2: 2 + 0.5 * (4 - 2) = 3. A start
  // taken at creation would give 2.
  Run(0.5f);
  EXPECT_TRUE(started);
  EXPECT_NEAR(X(), 3.0f, 1e-3f) << "halfway from where it was when the tween started";
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    int loops;
    float end;
  };
  // End values for a move from 0 to 2: a restart finishes at 2, a yoyo at 0 after an even count
  // and at 2 after an odd one, and three increments add up to 6.
  for (const Case& c : {Case{LoopType::Restart, 3, 2}, Case{LoopType::Yoyo, 2, 0}, Case{LoopType::Yoyo, 3, 2},
                        Case{LoopType::Incremental, 3, 6}}) {
    SCOPED_TRACE(engine::EnumNames<LoopType>::Name(c.type) + std::to_string(c.loops));
    t.SetPosition(glm::vec3(0));
    int steps = 0;
    tweens.Move(t, {2, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    Run(1.5f);
    if (c.type == LoopType::Yoyo) {
      EXPECT_NEAR(X(), 1.0f, 1e-3f) << "halfway back";
    }
    // Together with the first 1.5 s this outlasts the loops, so the tween is over before steps,
    // which it captures, goes out of scope.
    Run(static_cast<float>(c.loops));
    EXPECT_NEAR(X(), c.end, 1e-3f);
    EXPECT_EQ(steps, c.loops);
  }
  // An endless yoyo keeps going until killed.
  t.SetPosition(glm::vec3(0));
  auto pulse = tweens.Scale(t, 2, 0.5f).SetLoops(-1, LoopType::Yoyo);
  Run(10);
  EXPECT_TRUE(pulse.IsActive());
  pulse.Kill();
  Run(kStep);
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, SequencesPlaceTheirPartsOnOneTimeLine) {
  std::vector<std::string> log;
  auto seq = tweens.Sequence();
  // Time line in seconds: first move 0 to 1 with the scale joined at 0 to 0.5, interval to 1.5,
  // callback at 1.5, second move 1.5 to 2.5. The inserted callback sits at 0.25 whatever the order
  // of the calls.
  seq.Append(tweens.Move(t, {1, 0, 0}, 1).SetEase(Ease::Linear))
      .Join(tweens.Scale(t, 3, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("scaled"); }))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("between"); })
      .Append(tweens.Move(t, {1, 2, 0}, 1).SetEase(Ease::Linear))
      .InsertCallback(0.25f, [&] { log.push_back("early"); });
  seq.OnComplete([&] { log.push_back("done"); });
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "the parts belong to the sequence";

  Run(0.5f);
  EXPECT_NEAR(X(), 0.5f, 1e-3f);
  EXPECT_NEAR(t.LocalScale().x, 3.0f, 1e-3f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "scaled"}));
  Run(1.0f);
  EXPECT_NEAR(X(), 1.0f, 1e-3f);
  EXPECT_NEAR(t.Position().y, 0.0f, 1e-3f) << "the interval holds";
  EXPECT_EQ(log.back(), "between");
  Run(0.5f);
  EXPECT_NEAR(t.Position().y, 1.0f, 1e-3f) << "the second move starts from where the first ended";
  Run(0.5f);
  EXPECT_NEAR(t.Position().y, 2.0f, 1e-3f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "scaled", "between", "done"}));
  EXPECT_FALSE(seq.IsActive());

  // A started tween cannot be moved into a sequence.
  auto running = tweens.Move(t, {5, 0, 0}, 1);
  // One frame is enough to start it, after which Append refuses it with a log line and leaves it
  // running alone.
  Run(kStep);
  auto late = tweens.Sequence();
  engine::LogCapture capture(world.GetLog());
  late.Append(running);
  EXPECT_TRUE(capture.Contains("cannot join a sequence"));
  EXPECT_TRUE(running.IsActive());
}

TEST_F(TweenTest, TweensOfDestroyedObjectsAreDroppedWithoutCallbacks) {
  bool called = false;
  auto move = tweens.Move(t, {5, 0, 0}, 1).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
  Object* other = world.CreateObject("Other");
  auto seq = tweens.Sequence();
  seq.Append(tweens.Move(t, {0, 5, 0}, 0.5f)).Join(tweens.Move(other->GetTransform(), {0, 0, 3}, 1).SetEase(Ease::Linear));
  Run(0.25f);
  world.Destroy(box);
  Run(1.0f);
  EXPECT_FALSE(called);
  EXPECT_FALSE(move.IsActive());
  EXPECT_NEAR(other->GetTransform().Position().z, 3.0f, 1e-3f) << "the rest of the sequence played on";
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, KillByTargetAndCompletion) {
  auto* material = world.Assets().Create<engine::Material>("m/fade");
  int done = 0;
  tweens.Move(t, {5, 0, 0}, 1).OnComplete([&] { ++done; });
  tweens.Scale(t, 2, 1).OnComplete([&] { ++done; });
  auto fade = tweens.Fade(*material, 0, 1).OnComplete([&] { ++done; });
  Run(0.5f);
  EXPECT_TRUE(tweens.IsTweening(&t));
  // Both the move and the scale have t as their target; the fade is keyed by the material and
  // survives.
  EXPECT_EQ(tweens.Kill(&t), 2);
  EXPECT_EQ(done, 0) << "killing does not complete";
  EXPECT_FALSE(tweens.IsTweening(&t));
  EXPECT_TRUE(fade.IsActive());
  // With true the tween jumps to its end value and calls OnComplete before it goes.
  EXPECT_EQ(tweens.Kill(material, true), 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(material->color.a, 0.0f);

  tweens.Move(t, {7, 0, 0}, 1).SetId("slide");
  EXPECT_EQ(tweens.KillById("slide", true), 1);
  EXPECT_FLOAT_EQ(X(), 7.0f);
}

TEST_F(TweenTest, GameTimeStopsWhilePausedRealTimeDoesNot) {
  Object* other = world.CreateObject("Ui");
  tweens.Move(t, {1, 0, 0}, 1);
  tweens.Move(other->GetTransform(), {1, 0, 0}, 1).SetUnscaledTime();
  // Scaled time gains nothing from here on, so only the tween on unscaled time can advance.
  world.GetTime().timeScale = 0;
  Run(2);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_FLOAT_EQ(other->GetTransform().Position().x, 1.0f);
}

TEST_F(TweenTest, PunchesAndShakesEndWhereTheyStarted) {
  t.SetLocalScale(glm::vec3(1));
  float biggest = 1, smallest = 1;
  tweens.PunchScale(t, glm::vec3(0.5f), 0.5f, 10, 1).OnUpdate([&] {
    biggest = std::max(biggest, t.LocalScale().x);
    smallest = std::min(smallest, t.LocalScale().x);
  });
  Object* shaken = world.CreateObject("Shaken");
  shaken->GetTransform().SetLocalPosition({3, 0, 0});
  float farthest = 0;
  tweens.ShakePosition(shaken->GetTransform(), 1, glm::vec3(0.2f)).OnUpdate([&] {
    farthest = std::max(farthest, glm::length(shaken->GetTransform().LocalPosition() - glm::vec3(3, 0, 0)));
  });
  Run(1);
  EXPECT_GT(biggest, 1.3f);
  EXPECT_LE(biggest, 1.5f);
  EXPECT_LT(smallest, 0.8f) << "elasticity 1 swings past the start";
  // Compared exactly: ending merely near the start would let repeated punches drift.
  EXPECT_EQ(t.LocalScale(), glm::vec3(1));
  EXPECT_GT(farthest, 0.05f);
  // The strength bounds each axis, so the longest offset is the diagonal, 0.2 * sqrt(3), about
  // 0.346.
  EXPECT_LE(farthest, 0.2f * std::sqrt(3.0f) + 1e-4f);
  EXPECT_EQ(shaken->GetTransform().LocalPosition(), glm::vec3(3, 0, 0));
}

TEST_F(TweenTest, FromRelativeFillsFadesAndDelayedCalls) {
  t.SetPosition({1, 0, 0});
  tweens.Move(t, {5, 0, 0}, 1).From().SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(X(), 5.0f) << "a from-tween shows its start at once";
  Run(1);
  EXPECT_FLOAT_EQ(X(), 1.0f);
  tweens.Move(t, {2, 0, 0}, 0.5f).SetRelative();
  Run(0.5f);
  EXPECT_FLOAT_EQ(X(), 3.0f);

  auto* image = box->AddComponent<engine::Image>();
  auto* group = box->AddComponent<engine::CanvasGroup>();
  tweens.FillAmount(*image, 3, 0.5f);
  tweens.Fade(*group, 0.25f, 0.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(image->fillAmount, 1.0f) << "fills stay within 0..1";
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);

  std::vector<float> values;
  // Two steps of 1/16 s cover 0.125 s, so the setter sees 5 and then 10, and not the start value
  // 0.
  tweens.Float(0, 10, 0.125f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
  int calls = 0;
  auto call = tweens.DelayedCall(0.25f, [&] { ++calls; });
  // Three steps reach 0.1875 s, one short of the call at 0.25 s.
  Run(0.1875f);
  EXPECT_EQ(calls, 0);
  Run(kStep);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(call.IsActive());
  EXPECT_EQ(values, (std::vector<float>{5, 10}));
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  engine::TweenHandle self;
  int followUps = 0;
  self = tweens.Move(t, {1, 0, 0}, 1).OnUpdate([&] {
    // self is captured by reference and assigned before the first frame runs. Ending itself here
    // also stops further updates, so only one follow-up is started.
    self.Kill();  // killing itself mid-step
    tweens.Move(t, {0, 1, 0}, 0.125f).OnComplete([&] { ++followUps; });
  });
  Run(kStep);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  Run(0.125f);
  EXPECT_EQ(followUps, 1);
}

}  // namespace tween_test
