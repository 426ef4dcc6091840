/*
 * Checks the framework's behaviours, layouts, callbacks and settings against small worlds built in
 * code, with frames advanced by hand. A typical test makes a World from a quiet configuration,
 * adds components to objects, steps time by a known amount and compares the result with a value
 * worked out beforehand. Where a component reads its fields on activation, its object is switched
 * off first, filled in, then switched on. Pure calculations are called directly without a frame.
 * The last two tests write JSON into a temporary directory and load it through a type registry, so
 * they also cover how authored data reaches the objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/render/Camera.h"
#include "framework/FrameworkTypes.h"
#include "framework/behaviours/ActiveFromValue.h"
#include "framework/behaviours/AutoRotator.h"
#include "engine/ui/CountingText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviours/CameraAutoFOV.h"
#include "framework/behaviours/DestroyOnReleaseBuild.h"
#include "framework/behaviours/FollowLastFramesLateUpdate.h"
#include "framework/behaviours/LifecycleCallbacks.h"
#include "framework/behaviours/LockRotation.h"
#include "framework/behaviours/PingPongMover.h"
#include "framework/behaviours/PoissonDiscSampling.h"
#include "framework/behaviours/PulsingObject.h"
#include "framework/behaviours/RandomUniqueNumbers.h"
#include "framework/behaviours/SceneField.h"
#include "framework/behaviours/StackLayout.h"
#include "framework/behaviours/VL_Preferences.h"
#include "framework/callbacks/VL_CallbackList.h"
#include "framework/callbacks/VL_LifecycleHookedEvent.h"
#include "framework/sequences/VL_Sequence.h"
#include "support/TestWorld.h"

namespace behaviours_test {

using engine::Object;
using engine::World;
using namespace Vorlund;

TEST(RandomUniqueNumbers, PicksDistinctNumbersOutsideTheAvoidedOnes) {
  World world(testing_support::QuietConfig());
  struct Case {
    int range, count;
    std::vector<int> avoid;
    size_t expected;
  };
  // The expected size is the smaller of the count asked for and the numbers left over. Range 5
  // without 0 leaves 1 to 4, so asking for 10 gives 4. A count of zero, an empty range and a range
  // that is avoided entirely all give an empty list.
  for (const Case& c : {Case{10, 4, {1, 2}, 4}, Case{5, 10, {0}, 4}, Case{5, 0, {}, 0}, Case{0, 3, {}, 0},
                        Case{3, 3, {0, 1, 2}, 0}, Case{1000000, 50, {7}, 50}}) {
    SCOPED_TRACE(testing::Message() << "range " << c.range << " count " << c.count);
    const std::vector<int> got = RandomUniqueNumbers::Get(world.GetRandom(), c.range, c.count, c.avoid);
    EXPECT_EQ(got.size(), c.expected);
    // A set drops repeats, so equal sizes prove that the numbers are distinct.
    EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), got.size());
    for (int n : got) {
      EXPECT_GE(n, 0);
      EXPECT_LT(n, c.range);
      EXPECT_EQ(std::count(c.avoid.begin(), c.avoid.end(), n), 0);
    }
  }
  // All of a range comes back shuffled, not in order.
  int sorted = 0;
  for (int i = 0; i < 20; ++i) {
    const std::vector<int> all = RandomUniqueNumbers::Get(world.GetRandom(), 8, 8);
    sorted += std::is_sorted(all.begin(), all.end()) ? 1 : 0;
  }
  // A fair shuffle of 8 numbers comes out sorted once in 40320 tries. One lucky hit in 20 is
  // tolerated so that chance does not fail the test, while a list returned in order would score
  // 20.
  EXPECT_LT(sorted, 2);
}

// A label follows the value it stands for, not a number typed into it.
TEST(ValueText, WritesTheValueThroughItsFormat) {
  World world(testing_support::QuietConfig());
  engine::Variable<float> reward;
  reward.value = 35;
  Object* o = world.CreateObject("label");
  // The object stays off until the label has its variable and format, because activation is what
  // writes the text: no frame runs before the check below.
  o->SetActive(false);
  auto* text = o->AddComponent<engine::Text>();
  text->text = "+20 coins";
  auto* label = o->AddComponent<ValueText>();
  label->value.mode = ValueReferenceMode::Variable;
  label->value.variable = &reward;
  label->format = "+{0} <sprite=0>";
  o->SetActive(true);
  EXPECT_EQ(text->GetText(), "+35 <sprite=0>");
  // Values are rounded to whole numbers, so 2.6 becomes 3, and the placeholder is replaced each
  // time it occurs. A format without one comes back unchanged.
  EXPECT_EQ(ValueText::Format("{0}/{0}", 2.6f), "3/3");
  EXPECT_EQ(ValueText::Format("x", 1), "x");
}

TEST(ValueText, CountsUpFromZeroInItsCounterEachTimeItShows) {
  World world(testing_support::QuietConfig());
  engine::Variable<float> reward;
  reward.value = 40;
  Object* o = world.CreateObject("label");
  o->SetActive(false);
  auto* text = o->AddComponent<engine::Text>();
  // The words around the number come from this text: the counter swaps the digits and leaves "+"
  // and " coins" in place.
  text->text = "+0 coins";
  auto* label = o->AddComponent<ValueText>();
  label->value.mode = ValueReferenceMode::Variable;
  label->value.variable = &reward;
  auto* counter = o->AddComponent<engine::CountingText>();
  counter->duration = 1;
  label->counter = counter;
  // The second round matters because the first leaves "+40 coins" behind. Switching on again must
  // put the text back to zero at once, before a frame has run.
  for (int showing = 0; showing < 2; ++showing) {
    o->SetActive(true);
    EXPECT_EQ(text->GetText(), "+0 coins");
    // These 30 frames have to end partway through the one-second count, and the 40 after them have
    // to carry it past the end. Changing the duration or the frame length means choosing both
    // numbers again.
    world.RunFrames(30);
    EXPECT_GT(counter->Shown(), 0);
    EXPECT_LT(counter->Shown(), 40);
    world.RunFrames(40);
    EXPECT_EQ(text->GetText(), "+40 coins");
    o->SetActive(false);
  }
}

// Entries stack from the top; a hidden entry marked collapse gives its room up, another keeps it.
TEST(StackLayout, HidingACollapsibleEntryClosesItsGapAndShrinksTheStack) {
  World world(testing_support::QuietConfig());
  Object* panel = world.CreateObject("panel");
  panel->SetActive(false);
  // The height of 999 is deliberately wrong for the rows, so a correct height later can come only
  // from the stack itself.
  panel->AddComponent<engine::RectTransform>()->SetSizeDelta({500, 999});
  auto* stack = panel->AddComponent<StackLayout>();
  stack->spacing = 10;
  stack->paddingTop = 20;
  stack->paddingBottom = 30;
  std::vector<engine::RectTransform*> rows;
  for (float h : {100.0f, 200.0f, 50.0f}) {
    auto* r = world.CreateObject("row", panel)->AddComponent<engine::RectTransform>();
    r->SetSizeDelta({400, h});
    // The x of 7 must survive the layout, which places entries vertically and leaves their
    // horizontal position alone.
    r->SetAnchoredPosition({7, 0});
    rows.push_back(r);
    // The row is already in the list here, so a size of 2 marks the second row, 200 high, as the
    // collapsible one.
    stack->entries.push_back({r, rows.size() == 2});
  }
  panel->SetActive(true);
  // 20 + 100 + 10 + 200 + 10 + 50 + 30 = 420: the top row's centre 210 - 20 - 50 down from the middle.
  EXPECT_EQ(panel->GetComponent<engine::RectTransform>()->SizeDelta().y, 420);
  EXPECT_EQ(rows[0]->AnchoredPosition(), glm::vec2(7, 140));
  // The first row ends at 210 - 20 - 100 = 90, and the spacing brings the next top edge to 80.
  // Half of 200 further down is -20. The third row starts at 80 - 200 - 10 = -130, which puts its
  // centre at -155.
  EXPECT_EQ(rows[1]->AnchoredPosition().y, -20);
  EXPECT_EQ(rows[2]->AnchoredPosition().y, -155);
  rows[1]->GetObject().SetActive(false);
  rows[2]->GetObject().SetActive(false);  // not collapsible: keeps its room
  // The stack notices hidden entries during a frame, so one has to run before the new sizes can be
  // read.
  world.RunFrames(1);
  // The collapsed row takes one spacing with it: 20 + 100 + 10 + 50 + 30 = 210. Measured from the
  // new top at 105, the first centre is 105 - 20 - 50 = 35 and the third is 105 - 20 - 100 - 10 -
  // 25 = -50.
  EXPECT_EQ(panel->GetComponent<engine::RectTransform>()->SizeDelta().y, 210);
  EXPECT_EQ(rows[0]->AnchoredPosition().y, 35);
  EXPECT_EQ(rows[2]->AnchoredPosition().y, -50);
}

TEST(ShowInTurn, ShowsTheTrueTargetsOneAfterAnotherEachTimeAndTellsOfEach) {
  World world(testing_support::QuietConfig());
  Object* panel = world.CreateObject("panel");
  panel->SetActive(false);
  auto* reveal = panel->AddComponent<ShowInTurn>();
  reveal->firstDelay = 0.3f;
  reveal->interval = 0.3f;
  std::vector<Object*> stars;
  for (bool lit : {true, false, true}) {
    stars.push_back(world.CreateObject("star", panel));
    ShowInTurn::Entry entry;
    entry.value = lit;
    entry.target = stars.back();
    reveal->entries.push_back(entry);
  }
  int told = 0;
  // The listener is added once and stays for both rounds, which is why the count is set back to
  // zero at the start of each.
  reveal->onShown.AddListener([&] { ++told; });
  const auto shown = [&] {
    std::string s;
    for (Object* o : stars) s += o->ActiveSelf() ? '*' : '.';
    return s;
  };
  world.GetTime().timeScale = 0;  // the win screen may open on a paused game

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    told = 0;
    panel->SetActive(true);
    // In the second round the stars still carry "*.*" from the first, so this shows that
    // activation hides them again before the first delay starts.
    EXPECT_EQ(shown(), "...");
    world.Step(0.2f);
    EXPECT_EQ(shown(), "...");
    world.Step(0.2f);
    EXPECT_EQ(shown(), "*..");
    EXPECT_EQ(told, 1);
    world.Step(0.2f);
    EXPECT_EQ(shown(), "*..") << "the false one takes no turn";
    // This brings the time to 0.8 seconds. If the false entry had used up a turn, the third star
    // would not be due until 0.3 + 0.3 + 0.3 = 0.9 seconds.
    world.Step(0.2f);
    EXPECT_EQ(shown(), "*.*");
    // The long extra step gives a stray further announcement time to appear; the count must stay
    // at one per true entry.
    world.Step(1.0f);
    EXPECT_EQ(told, 2);
    panel->SetActive(false);
  }
}

TEST(PoissonDiscSampling, NoTwoPointsAreCloserThanTheRadius) {
  World world(testing_support::QuietConfig());
  const float radius = 1.0f;
  const glm::vec2 size(10, 6);
  const auto points = PoissonDiscSampling::GeneratePoints(world.GetRandom(), radius, size);
  EXPECT_GT(points.size(), 20u);  // a 10 x 6 region holds some 30 to 50 points at this radius
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_TRUE(points[i].x >= 0 && points[i].x < size.x && points[i].y >= 0 && points[i].y < size.y);
    // Starting at i + 1 compares each pair once and never a point with itself.
    for (size_t j = i + 1; j < points.size(); ++j) EXPECT_GE(glm::distance(points[i], points[j]), radius);
  }
  // Bad sizes give nothing rather than a huge or endless grid.
  EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(world.GetRandom(), 0, size).empty());
  EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(world.GetRandom(), 1, {-1, 5}).empty());
  // At this radius a grid with cells of about that size would need around a billion cells along
  // each side, so the request has to be turned down before any allocation.
  EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(world.GetRandom(), 1e-6f, {1000, 1000}).empty());
}

TEST(Behaviours, LockRotationKeepsItsWorldRotationUnderATurningParent) {
  World world(testing_support::QuietConfig());
  Object* parent = world.CreateObject("parent");
  Object* child = world.CreateObject("child", parent);
  child->GetTransform().SetLocalRotation(engine::EulerDegrees({0, 30, 0}));
  child->AddComponent<LockRotation>();
  // Without the lock the child would be carried round to 90 + 30 = 120 degrees. The step that
  // follows lets the component put its 30 back.
  parent->GetTransform().SetRotation(engine::EulerDegrees({0, 90, 0}));
  world.Step(1.0f / 60);
  EXPECT_NEAR(child->GetTransform().EulerAngles().y, 30, 1e-3);
}

TEST(Behaviours, FollowLastFramesLateUpdateFollowsOneFrameBehindAndGoesWithItsTarget) {
  World world(testing_support::QuietConfig());
  Object* target = world.CreateObject("target");
  Object* follower = world.CreateObject("follower", target);
  follower->GetTransform().SetLocalRotation(engine::EulerDegrees({0, 45, 0}));
  auto* follow = follower->AddComponent<FollowLastFramesLateUpdate>();
  follow->target = target;
  world.Step(0.1f);
  // The follower leaves its parent during the first frame. From then on it moves by copying the
  // target, not by inheriting its transform.
  EXPECT_EQ(follower->Parent(), nullptr);
  target->GetTransform().SetPosition({5, 0, 0});
  world.Step(0.1f);  // the target moved after the last frame's updates were recorded
  EXPECT_NEAR(follower->GetTransform().Position().x, 0, 1e-5);
  world.Step(0.1f);
  EXPECT_NEAR(follower->GetTransform().Position().x, 5, 1e-5);
  // The 45 degrees it had relative to the target are kept after it is detached.
  EXPECT_NEAR(follower->GetTransform().EulerAngles().y, 45, 1e-3);
  world.Destroy(target);
  world.RunFrames(2);
  // The follower is a root of its own by now, so destroying the target does not take it along
  // through the hierarchy. An empty scene shows that it removed itself as well.
  EXPECT_EQ(world.ActiveScene()->RootCount(), 0u);
}

TEST(Behaviours, AutoRotatorTurnsInItsSpaceAndPicksItsSpeedInRange) {
  World world(testing_support::QuietConfig());
  Object* parent = world.CreateObject("parent");
  parent->GetTransform().SetRotation(engine::EulerDegrees({90, 0, 0}));
  for (Space space : {Space::Self, Space::World}) {
    Object* o = world.CreateObject("o", parent);
    auto* r = o->AddComponent<AutoRotator>();
    r->space = space;
    r->axis = {0, 2, 0};  // any length
    // Four frames of a quarter second make one second, and the 90 degrees expected below are
    // therefore the default speed per second. The axis of length 2 must not double that.
    world.RunFrames(4, 0.25f);
    // 90 degrees about the axis: the object's own up (the world's +Z here) or the world's up.
    const glm::vec3 right = o->GetTransform().Right();
    // Turning about its own up takes the object's right to its local -Z, which the parent's tilt
    // points along the world's +Y. Turning about the world's up takes +X straight to -Z.
    const glm::vec3 expected = space == Space::Self ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
    EXPECT_NEAR(glm::distance(right, expected), 0, 1e-4) << (space == Space::Self ? "self" : "world");
  }

  Object* o = world.CreateObject("random");
  o->SetActive(false);
  auto* r = o->AddComponent<VL_AutoRotator>();
  r->randomSpeed = r->randomAxis = true;
  r->angularSpeedMin = 40;
  // With both limits at 40 the random choice has a single possible result, so the speed can be
  // compared exactly.
  r->angularSpeedMax = 10;  // raised to the minimum
  o->SetActive(true);
  world.Step(0.01f);
  EXPECT_EQ(r->angularSpeedMax, 40);
  EXPECT_EQ(r->angularSpeed, 40);
  EXPECT_NEAR(glm::length(r->axis), 1, 1e-5);
}

TEST(Behaviours, PulsingObjectPulsesInRealTimeAndStopsAfterItsCount) {
  World world(testing_support::QuietConfig());
  Object* o = world.CreateObject("o");
  o->GetTransform().SetLocalScale(glm::vec3(2));
  auto* pulse = o->AddComponent<PulsingObject>();
  // Disabled first, so that the pulsing starts with DoPulsations, which must enable the component
  // itself.
  pulse->SetEnabled(false);
  pulse->pulseFrequency = 2;
  pulse->pulseIntensity = 0.5f;
  world.GetTime().timeScale = 0;  // pulses on while paused
  pulse->DoPulsations(3);  // 1.5 real seconds
  EXPECT_TRUE(pulse->Enabled());
  world.Step(0.125f);  // a quarter of a pulse: the top
  // The sine is at its peak here, so the scale is 2 * (1 + 0.5) = 3.
  EXPECT_NEAR(o->GetTransform().LocalScale().x, 3, 1e-4);
  // Eleven frames make 1.375 seconds, just short of the end, and the twelfth lands on 1.5. Since
  // 0.125 is exact in binary, no rounding error builds up around that limit.
  world.RunFrames(10, 0.125f);
  EXPECT_TRUE(pulse->Enabled());
  world.RunFrames(1, 0.125f);
  EXPECT_FALSE(pulse->Enabled());
  // The comparison is exact because the resting scale must be restored, not merely approached by
  // the last pulse.
  EXPECT_EQ(o->GetTransform().LocalScale(), glm::vec3(2));
}

TEST(Behaviours, PingPongMoverEasesUpAndDown) {
  struct Case {
    double t;
    bool reversed;
    float offset;
  };
  // Time runs up to 1 and back to 0, then passes through the easing 3x² - 2x³. At 1.25 it has come
  // back to 0.75, giving 1.6875 - 0.84375 = 0.84375. Reversed, 0.25 gives 1 - 0.15625, the same
  // number.
  for (const Case c : {Case{0, false, 0}, Case{0.5, false, 0.5f}, Case{1, false, 1}, Case{1.25, false, 0.84375f},
                       Case{2, false, 0}, Case{0, true, 1}, Case{0.25, true, 0.84375f}}) {
    EXPECT_NEAR(PingPongMover::Offset(c.t, 1, c.reversed), c.offset, 1e-5) << "t " << c.t;
  }
  // The second argument multiplies time: 0.25 * 2 is halfway up, where the easing gives 0.5.
  EXPECT_NEAR(PingPongMover::Offset(0.25, 2, false), 0.5f, 1e-5);
}

TEST(Behaviours, CameraAutoFOVKeepsTheHorizontalViewOfTheReference) {
  EXPECT_NEAR(CameraAutoFOV::VerticalFOVFor(60, 9.0f / 16, 9.0f / 16), 60, 1e-3);
  // A narrower screen needs a taller view for the same width; a wider one a shorter view.
  const float narrow = CameraAutoFOV::VerticalFOVFor(60, 9.0f / 16, 9.0f / 19.5f);
  // The tangent of half the angle scales with the reference aspect over the actual one. That gives
  // about 70.3 degrees for the narrow screen and 46.8 for this one.
  const float wide = CameraAutoFOV::VerticalFOVFor(60, 9.0f / 16, 3.0f / 4);
  EXPECT_GT(narrow, 60);
  EXPECT_LT(wide, 60);
  const auto horizontal = [](float vertical, float aspect) {
    return std::atan(std::tan(glm::radians(vertical) / 2) * aspect);
  };
  EXPECT_NEAR(horizontal(narrow, 9.0f / 19.5f), horizontal(60, 9.0f / 16), 1e-5);

  World world(testing_support::QuietConfig());
  auto* camera = world.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  // The component sits on a different object and has to find the camera. No frame runs before the
  // check, so the camera must already exist when this is added.
  world.CreateObject("fov")->AddComponent<CameraAutoFOV>();
  EXPECT_NEAR(camera->fieldOfView, CameraAutoFOV::VerticalFOVFor(60, 9.0f / 16, camera->Aspect()), 1e-4);
}

TEST(Behaviours, DestroyOnReleaseBuildDropsDebugAidsOutsideDevelopmentBuilds) {
  for (bool development : {true, false}) {
    auto config = testing_support::QuietConfig();
    config.developmentBuild = development;
    World world(config);
    world.CreateObject("debug")->AddComponent<DestroyOnReleaseBuild>();
    // The object is removed in the course of a frame, so the count is read after one step.
    world.Step(0.016f);
    EXPECT_EQ(world.ActiveScene()->RootCount(), development ? 1u : 0u);
  }
}

TEST(Behaviours, LifecycleHooksFireAtTheirChosenPoints) {
  World world(testing_support::QuietConfig());
  std::vector<std::string> log;
  Object* o = world.CreateObject("o");
  // Kept off while listeners are attached; otherwise the earliest hooks could fire before anything
  // is listening.
  o->SetActive(false);
  using Hook = VL_LifecycleHookedEvent::Hook;
  // The loop relies on the hook values running from 0 without gaps and on WhenDestroyed being the
  // last. A hook added after it would go untested.
  for (int h = 0; h <= static_cast<int>(Hook::WhenDestroyed); ++h) {
    auto* e = o->AddComponent<VL_LifecycleHookedEvent>();
    e->hook = static_cast<Hook>(h);
    e->onHook.AddListener([&log, h] { log.push_back(engine::EnumNames<Hook>::Name(static_cast<Hook>(h))); });
  }
  auto* callbacks = o->AddComponent<LifecycleCallbacks>();
  for (auto [list, name] : {std::pair{&callbacks->onCreated, "created"}, {&callbacks->onStarted, "started"},
                            {&callbacks->onEnabled, "enabled"}, {&callbacks->onDisabled, "disabled"},
                            {&callbacks->onDestroyed, "destroyed"}})
    list->AddListener([&log, n = std::string(name)] { log.push_back(n); });

  o->SetActive(true);
  // Activation finishes one component before the next, in the order they were added, so the hooked
  // events log both their entries before the callbacks component logs "created".
  EXPECT_EQ(log, (std::vector<std::string>{"WhenCreated", "WhenEnabled", "created", "enabled"}));
  log.clear();
  world.Step(0.02f);  // one physics step
  EXPECT_EQ(log, (std::vector<std::string>{"WhenStarted", "started", "EachPhysicsStep", "EachFrame", "AfterEachFrame"}));
  log.clear();
  world.Destroy(o);
  // Destruction waits for the end of the frame, so the frame hooks still run once more. The step
  // is too short for a physics step. Unlike activation, teardown goes in phases: everything is
  // disabled before anything is destroyed.
  world.Step(0.001f);
  EXPECT_EQ(log, (std::vector<std::string>{"EachFrame", "AfterEachFrame", "WhenDisabled", "disabled",
                                           "WhenDestroyed", "destroyed"}));
}

TEST(VLPreferences, HasTheFrameworkColoursAndOneIsMadeWhenNoneIsLoaded) {
  World world(testing_support::QuietConfig());
  VL_Preferences& made = VL_Preferences::Get(world);
  // A repeated call must return the same instance, or changes made through one reference would be
  // lost to other callers.
  EXPECT_EQ(&VL_Preferences::Get(world), &made);
  auto near = [](const glm::vec4& a, const glm::vec4& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-4f))); };
  EXPECT_TRUE(near(made.adsColor, glm::vec4(255, 236, 98, 255) / 255.0f));
  EXPECT_TRUE(near(made.analyticsColor, glm::vec4(255, 149, 52, 255) / 255.0f));
  EXPECT_TRUE(near(made.economyColor, glm::vec4(69, 203, 64, 255) / 255.0f));
  EXPECT_TRUE(near(made.levelManagementColor, glm::vec4(115, 132, 255, 255) / 255.0f));
  EXPECT_TRUE(near(made.userInterfaceColor, glm::vec4(255, 88, 246, 255) / 255.0f));
  EXPECT_TRUE(near(made.missingReferenceHighlight, glm::vec4(1.05f, 1.1f, 0.9f, 1)));

  testing_support::TempDir dir;
  // One colour is given here, with no alpha; it must load as opaque black.
  dir.Write("settings/preferences.json", R"({"type": "VL_Preferences", "adsColor": "#000000"})");
  auto config = testing_support::QuietConfig();
  config.contentDir = dir.Path();
  config.types = [] {
    auto r = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*r);
    Vorlund::RegisterFrameworkTypes(*r);
    return std::shared_ptr<const engine::TypeRegistry>(r);
  }();
  World loaded(config);
  auto* authored = loaded.Assets().Load<VL_Preferences>("settings/preferences");
  ASSERT_NE(authored, nullptr);
  // Once a preferences asset is loaded, Get hands out that one instead of making its own.
  EXPECT_EQ(&VL_Preferences::Get(loaded), authored);
  EXPECT_TRUE(near(authored->adsColor, glm::vec4(0, 0, 0, 1)));
  authored->Reset();
  EXPECT_TRUE(near(authored->adsColor, made.adsColor));
}

// Holds the framework's authored records, as a game component would.
struct Holder : engine::Component {
  VL_CallbackList onPressed;
  SceneField level;
  // These names are the keys the JSON below uses for a Holder's fields.
  static void Reflect(engine::ClassBuilder<Holder>& c) {
    c.Field("onPressed", &Holder::onPressed).Field("level", &Holder::level);
  }
};

TEST(VLCallbackList, BindsOperationsByNameWithStoredArgumentsAndDropsStaleOnesWithAWarning) {
  testing_support::TempDir dir;
  // Of the four actions, the first and third are valid. The second names a missing operation and
  // the fourth leaves out the argument SetActive needs. Paths such as "/Lid" start at the
  // template's root.
  dir.Write("templates/panel.json", R"({"type": "Template", "root": {"name": "Panel",
      "components": [{"type": "Holder", "level": "Main",
                      "onPressed": {"actions": [{"o": "/Seq", "method": "Play"},
                                                {"o": "/Lid", "method": "Open"},
                                                {"o": "/Lid", "method": "SetActive",
                                                 "parameters": [{"type": "Bool", "boolValue": false}]},
                                                {"o": "/Lid", "method": "SetActive"}]}}],
      "children": [{"name": "Seq", "components": [{"type": "VL_Sequence", "steps": [{"type": "Delay", "delay": 1}]}]},
                   {"name": "Lid"}]}})");
  // The level is written as an object here and as a plain string in the panel; both forms must
  // load.
  dir.Write("templates/other.json", R"({"type": "Template", "root": {
      "components": [{"type": "Holder", "level": {"sceneName": "Other"}}]}})");
  auto config = testing_support::QuietConfig();
  config.contentDir = dir.Path();
  config.types = [] {
    auto r = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*r);
    Vorlund::RegisterFrameworkTypes(*r);
    engine::RegisterClass<Holder, engine::Component>(*r, "Holder");
    return std::shared_ptr<const engine::TypeRegistry>(r);
  }();
  World world(config);
  auto* panel = world.Assets().Load<engine::Template>("templates/panel");
  auto* other = world.Assets().Load<engine::Template>("templates/other");
  ASSERT_TRUE(panel && other);
  panel->Root();  // built, and checked, when first asked for
  other->Root();
  // Dropped actions are reported as warnings, so the error list has to stay empty even though two
  // bindings were bad.
  ASSERT_TRUE(world.Assets().Errors().empty()) << world.Assets().Errors().front();
  // An operation that no longer exists, and one called with the wrong number of arguments.
  const std::vector<std::string> expected{
      "templates/panel.json: /root/components/0/onPressed/actions/1: dropped: 'Lid' has no operation 'Open' taking 0 argument(s)",
      "templates/panel.json: /root/components/0/onPressed/actions/3: dropped: 'Lid' has no operation 'SetActive' taking 0 argument(s)"};
  ASSERT_EQ(world.Assets().Warnings().size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_NE(world.Assets().Warnings()[i].find(expected[i]), std::string::npos) << world.Assets().Warnings()[i];
  Object* copy = world.Instantiate(*panel);
  auto* holder = copy->GetComponent<Holder>();
  EXPECT_EQ(holder->onPressed.Count(), 2u);
  EXPECT_EQ(static_cast<const std::string&>(holder->level), "Main");
  EXPECT_EQ(other->Root()->GetComponent<Holder>()->level.SceneName(), "Other");
  holder->onPressed.Invoke();
  // Looking inside the copy shows that the bindings reach the instance's own children. The
  // sequence holds a one-second delay and no frame has run since Invoke, so it is still playing.
  EXPECT_TRUE(copy->Find("Seq")->GetComponent<VL_Sequence>()->IsPlaying());
  EXPECT_FALSE(copy->Find("Lid")->ActiveSelf());
}

}  // namespace behaviours_test
