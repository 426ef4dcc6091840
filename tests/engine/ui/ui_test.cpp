/*
 * Drives the user interface through whole world steps: tests lay out rects on a canvas, feed
 * pointer events to Input, step, and read back corners, clicks, button states or the draw list.
 * Input and layout take effect during a step, so nearly every check follows one. Positions come in
 * two measures, canvas units for rects and pixels for the pointer and screen corners, usually at
 * half a pixel per unit. The last test compares the layout kept between frames with one redone
 * from scratch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CountingText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiStyle.h"
#include "support/TestWorld.h"

namespace ui_test {

using engine::Button;
using engine::Canvas;
using engine::Image;
using engine::Object;
using engine::RectTransform;
using engine::World;

// One step of a 60 Hz clock; durations below turn into frame counts with it, such as 0.25 s into
// 15 frames.
constexpr float kFrame = 1.0f / 60;

// Holds a world with a 540 x 960 screen and one canvas with a 1080 x 1920 reference, so one unit
// is half a pixel and the canvas centre is at pixel (270, 480). Since input refers into world,
// world has to stay declared before it.
class UiTest : public ::testing::Test {
 protected:
  World world{testing_support::QuietConfig()};
  engine::Input& input = world.GetInput();
  Canvas* canvas = nullptr;

  void SetUp() override {
    input.SetScreenSize({540, 960});
    canvas = MakeCanvas("Canvas", 0);
  }
  // The order decides which canvas lies on top: the higher one is drawn later and is hit first by
  // the pointer.
  Canvas* MakeCanvas(const std::string& name, int order) {
    Object* o = world.CreateObject(name);
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    c->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    c->referenceResolution = {1080, 1920};
    c->sortingOrder = order;
    return c;
  }
  // A rect under parent: anchors, pivot, size and position in canvas units.
  RectTransform* Rect(const std::string& name, Object& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 pivot, glm::vec2 size, glm::vec2 position) {
    Object* o = world.CreateObject(name, &parent);
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors(anchorMin, anchorMax);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
  }
  // The button is centred on its parent, with position as the offset. At 200 x 100 units it covers
  // 100 x 50 pixels, so one at {0, 0} spans x 220 to 320 and y 455 to 505 on the usual screen. The
  // Image gives the pointer something to hit. The listener keeps the clicks pointer, so the
  // counter must outlive the taps; null adds no listener.
  Button* MakeButton(const std::string& name, Object& parent, glm::vec2 position, int* clicks) {
    RectTransform* r = Rect(name, parent, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {200, 100}, position);
    r->GetObject().AddComponent<Image>();
    auto* b = r->GetObject().AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Plays a touch over several frames: press, an optional slide, release, and one more step to
  // settle. The press and the release get separate steps so that they are seen as two events. The
  // finger is lifted at up, which is what decides a click.
  void Tap(glm::vec2 down, glm::vec2 up, int finger = 0) {
    input.PointerDown(finger, down);
    world.Step(kFrame);
    if (up != down) {
      input.PointerMove(finger, up);
      world.Step(kFrame);
    }
    input.PointerUp(finger, up);
    world.Step(kFrame);
    world.Step(kFrame);
  }
  // Allows a thousandth of a unit, as positions go through several float matrices.
  static void ExpectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
  }
};

TEST_F(UiTest, RectsFollowAnchorsPivotsAndTheCanvasScale) {
  Object& root = canvas->GetObject();
  RectTransform* badge = Rect("Badge", root, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20});
  RectTransform* panel = Rect("Panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0});
  RectTransform* bar = Rect("Bar", panel->GetObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 10});
  world.Step(kFrame);
  // 540 / 1080 = 0.5, the width ratio.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  // Canvas units: 1080 x 1920 around the screen centre (270, 480), at half a pixel per unit.
  ExpectNear(badge->ScreenCorners()[2], {535, 950});
  // The badge hangs by its top right corner: (1080 - 10, 1920 - 20) = (1070, 1900) units, or (535,
  // 950) pixels. Taking off its size of 100 x 50 units gives (485, 925). Corner 0 is the bottom
  // left and corner 2 the top right.
  ExpectNear(badge->ScreenCorners()[0], {485, 925});
  // With stretched anchors the size is added to the parent's: 1080 - 40 = 1040. The bar is
  // stretched in width only, so its height of 30 is taken as it is.
  EXPECT_FLOAT_EQ(panel->Width(), 1040);
  EXPECT_FLOAT_EQ(bar->Width(), 1040);
  EXPECT_FLOAT_EQ(bar->Height(), 30);
  // The panel's bottom left is at (20, 20) units; the bar starts 10 above it, at (20, 30), which
  // is (10, 15) in pixels.
  ExpectNear(bar->ScreenCorners()[0], {10, 15});
  EXPECT_TRUE(badge->ContainsScreenPoint({500, 940}));
  EXPECT_FALSE(badge->ContainsScreenPoint({480, 940}));
  glm::vec2 local;
  ASSERT_TRUE(badge->ScreenPointToLocal({535, 950}, local));
  // Local points are measured from the pivot, which for this badge is the very corner asked about.
  ExpectNear(local, {0, 0});

  // A wider screen (now one pixel per unit): the badge stays in its corner.
  input.SetScreenSize({1080, 960});
  world.Step(kFrame);
  // The canvas is now 1080 x 960 units, so the corner is (1080 - 10, 960 - 20). The authored
  // offset below must not change with the screen.
  ExpectNear(badge->ScreenCorners()[2], {1070, 940});
  ExpectNear(badge->AnchoredPosition(), {-10, -20});
}

TEST_F(UiTest, ScaleModesMeasureTheScreenAgainstTheReference) {
  struct Case {
    engine::CanvasMatchMode mode;
    float match;
    float scale;
  };
  canvas->referenceResolution = {1080, 1920};
  // The square screen is 1 times the reference width and 1080 / 1920 = 0.5625 times its height.
  // Expand takes the smaller ratio and Shrink the larger. A match of 0.5 blends them as a
  // geometric mean, sqrt(1 * 0.5625) = 0.75, where a plain average would give 0.78125.
  for (const Case& c : {Case{engine::CanvasMatchMode::MatchWidthOrHeight, 0, 1},
                        Case{engine::CanvasMatchMode::MatchWidthOrHeight, 1, 0.5625f},
                        Case{engine::CanvasMatchMode::MatchWidthOrHeight, 0.5f, 0.75f},
                        Case{engine::CanvasMatchMode::Expand, 0, 0.5625f}, Case{engine::CanvasMatchMode::Shrink, 0, 1}}) {
    canvas->matchMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    // This overload is given the screen size, so no step and no change to Input is needed.
    EXPECT_NEAR(canvas->ScaleFactor({1080, 1080}), c.scale, 1e-5f);
  }
  canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  canvas->scaleFactor = 2;
  // A constant pixel size uses scaleFactor alone and ignores both screen and reference.
  EXPECT_EQ(canvas->ScaleFactor({1080, 1080}), 2.0f);
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* banner = Rect("Banner", canvas->GetObject(), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                               {400, 100}, {0, 0});
  world.Step(kFrame);
  // The tween knows only the Transform, so the rect has to pick up the new place from there. It
  // takes 15 frames; the 20 run leave it time to end.
  world.Get<engine::TweenSystem>().LocalMove(banner->GetTransform(), {300, 0, 0}, 0.25f);
  world.RunFrames(20);
  ExpectNear(banner->AnchoredPosition(), {300, 0});
  // The left edge is 300 - 200 = 100 units right of the centre, 50 pixels; the bottom is 50 units,
  // 25 pixels, below it.
  ExpectNear(banner->ScreenCorners()[0], {270 + 0.5f * (300 - 200), 480 - 25});
  banner->SetAnchoredPosition({-100, 50});
  // The other direction works at once, with no step between. The two values agree because anchors
  // and pivot are all centred.
  EXPECT_EQ(glm::vec2(banner->GetTransform().LocalPosition()), glm::vec2(-100, 50));
  world.Get<engine::TweenSystem>().AnchorPos(*banner, {0, 0}, 0.25f);
  world.RunFrames(20);
  ExpectNear(glm::vec2(banner->GetTransform().LocalPosition()), {0, 0});
}

TEST_F(UiTest, TheTopmostRaycastTargetIsUnderThePointer) {
  Object& root = canvas->GetObject();
  RectTransform* back = Rect("Back", root, {0, 0}, {1, 1}, glm::vec2(0.5f), {0, 0}, {0, 0});
  back->GetObject().AddComponent<Image>();
  RectTransform* label = Rect("Label", root, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {200, 200}, {0, 0});
  // The label lies above Back at the centre, and would catch the pointer there if it were a
  // target.
  label->GetObject().AddComponent<engine::Text>()->raycastTarget = false;
  Canvas* popup = MakeCanvas("Popup", 5);
  // The window is centred at pixel (270, 680) and reaches 100 pixels each way, so its lower edge
  // at y = 580 stays clear of the first probe at y = 480.
  RectTransform* window = Rect("Window", popup->GetObject(), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                               {400, 400}, {0, 400});
  Image* windowImage = window->GetObject().AddComponent<Image>();
  world.Step(kFrame);

  auto& ui = world.Get<engine::UISystem>();
  EXPECT_EQ(ui.Raycast({270, 480})->GetObject().Name(), "Back") << "the label lets the pointer through";
  EXPECT_EQ(ui.Raycast({270, 680}), windowImage) << "the higher canvas is on top";
  EXPECT_TRUE(input.IsPointerOverUi({10, 10}));
  EXPECT_FALSE(input.IsPointerOverUi({600, 10})) << "off the screen";

  // A group that does not block raycasts lets everything below it through.
  auto* group = back->GetObject().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  world.Step(kFrame);
  // Back was the only thing to hit at this point, so with its group open the interface no longer
  // claims the pointer.
  EXPECT_FALSE(input.IsPointerOverUi({10, 10}));
}

TEST_F(UiTest, ATouchThatBeginsAndEndsOnAButtonClicksIt) {
  int clicks = 0, other = 0;
  Button* play = MakeButton("Play", canvas->GetObject(), {0, 0}, &clicks);
  MakeButton("Other", canvas->GetObject(), {0, 400}, &other);
  world.Step(kFrame);
  const glm::vec2 onPlay(270, 480), onOther(270, 680), offAll(50, 50);

  Tap(onPlay, onPlay);
  EXPECT_EQ(clicks, 1);
  // Three touches that must not count: leaving the button, arriving on it from outside, and going
  // from one button to another. The last one may click neither.
  Tap(onPlay, offAll);
  Tap(offAll, onPlay);
  Tap(onPlay, onOther);
  EXPECT_EQ(clicks, 1) << "a press must end where it began";
  EXPECT_EQ(other, 0);
  // A slide of 10 pixels that stays inside the 100 pixel wide face. Finger 3 shows that buttons
  // are not tied to finger 0.
  Tap(onPlay + glm::vec2(5, 0), onPlay - glm::vec2(5, 0), 3);
  EXPECT_EQ(clicks, 2) << "a small slide on the button still clicks, with any finger";

  play->SetInteractable(false);
  Tap(onPlay, onPlay);
  EXPECT_EQ(clicks, 2);
  play->SetInteractable(true);
  // The group sits on the canvas object and reaches the buttons below it.
  auto* group = canvas->GetObject().AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  Tap(onPlay, onPlay);
  EXPECT_EQ(clicks, 2) << "a group can switch interaction off";
  // The button's own interactable flag is still true here; the state takes the group into account
  // as well.
  EXPECT_EQ(play->State(), engine::ButtonState::Disabled);
}

TEST_F(UiTest, ClickListenersHearEveryClickBeforeTheButtonUnlessItOptsOut) {
  std::vector<std::string> heard;
  Button* play = MakeButton("Play", canvas->GetObject(), {0, 0}, nullptr);
  play->onClick.AddListener([&] { heard.push_back("click"); });
  Button* quiet = MakeButton("Quiet", canvas->GetObject(), {0, 400}, nullptr);
  // Opting out keeps a button's clicks from the system-wide listeners.
  quiet->clickSound = false;
  auto& ui = world.Get<engine::UISystem>();
  int owner = 0;
  // The address of owner serves only as a key: the same one is handed to RemoveClickListener
  // later.
  ui.AddClickListener(&owner, [&](const Button& b) { heard.push_back("heard " + b.GetObject().Name()); });
  world.Step(kFrame);
  const glm::vec2 onPlay(270, 480), onQuiet(270, 680);

  Tap(onPlay, onPlay);
  Tap(onQuiet, onQuiet);
  play->SetInteractable(false);
  Tap(onPlay, onPlay);
  // The system-wide listener runs before the button's own. Quiet adds nothing, as it opted out and
  // has no listener of its own, and the tap on the disabled Play reaches neither.
  EXPECT_EQ(heard, (std::vector<std::string>{"heard Play", "click"}));

  play->SetInteractable(true);
  ui.RemoveClickListener(&owner);
  Tap(onPlay, onPlay);
  EXPECT_EQ(heard.back(), "click");
  // After the removal the last tap adds only "click", making three entries.
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(UiTest, ButtonsShowTheirStateOnTheirGraphic) {
  Button* tint = MakeButton("Tint", canvas->GetObject(), {0, 0}, nullptr);
  tint->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  Button* swap = MakeButton("Swap", canvas->GetObject(), {0, 400}, nullptr);
  swap->transition = engine::ButtonTransition::SpriteSwap;
  swap->pressedSprite = "ui/pause_down.png";
  auto* swapImage = swap->GetObject().GetComponent<Image>();
  swapImage->sprite = "ui/pause_up.png";
  // Parks the pointer away from both buttons, so that they start out neither hovered nor pressed.
  input.PointerMove(0, {10, 10});
  world.Step(kFrame);

  // Two fingers hold the two buttons at once, so each button has to track its own press.
  input.PointerDown(0, {270, 480});
  input.PointerDown(1, {270, 680});
  world.Step(kFrame);
  EXPECT_TRUE(tint->IsPressed());
  // The colour goes into the graphic's tint, apart from its authored colour; the draw item below
  // has to carry the result.
  EXPECT_EQ(tint->TargetGraphic()->Tint(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(swapImage->ActiveSprite(), "ui/pause_down.png");
  const auto& items = world.Get<engine::UISystem>().DrawList();
  auto drawn = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.graphic == tint->TargetGraphic(); });
  ASSERT_NE(drawn, items.end());
  EXPECT_EQ(drawn->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));

  input.PointerMove(0, {10, 10});  // slid off: no longer shown pressed
  world.Step(kFrame);
  // The finger is still down but off the button, and that is enough to show it at rest.
  EXPECT_EQ(tint->State(), engine::ButtonState::Normal);
  input.PointerUp(0, {10, 10});
  input.PointerUp(1, {270, 680});
  world.Step(kFrame);
  world.Step(kFrame);
  // Releasing goes back to the image's own sprite, which the swap never overwrote.
  EXPECT_EQ(swapImage->ActiveSprite(), "ui/pause_up.png");
}

// A pager that takes drags, as a scroll area does.
struct Pager : engine::Component, engine::PointerHandler {
  // Records the order of the calls with whole pixels: the delta of a single move for a drag, and
  // the full way from the press for the end.
  std::vector<std::string> log;
  // Claiming drags is what lets this component take a touch over from the button beneath the
  // finger.
  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const engine::PointerEvent&) override { log.push_back("begin"); }
  void OnDrag(const engine::PointerEvent& e) override { log.push_back("drag " + std::to_string(int(e.delta.x))); }
  void OnEndDrag(const engine::PointerEvent& e) override {
    log.push_back("end " + std::to_string(int(e.position.x - e.pressPosition.x)));
  }
};

TEST_F(UiTest, ADragTakenByAScrollAreaIsNoClick) {
  RectTransform* area = Rect("Area", canvas->GetObject(), {0, 0}, {1, 1}, glm::vec2(0.5f), {0, 0}, {0, 0});
  Pager* pager = area->GetObject().AddComponent<Pager>();
  int clicks = 0;
  // The slot is a child of the area, so the press lands on the button first, and the drag is
  // offered to the parent that wants it.
  MakeButton("Slot", area->GetObject(), {0, 0}, &clicks);
  world.Step(kFrame);

  input.PointerDown(0, {270, 480});
  world.Step(kFrame);
  // Moves 10 pixels, which starts no drag yet.
  input.PointerMove(0, {260, 480});
  world.Step(kFrame);
  // Now 70 pixels from the press, so the drag begins. Its delta is counted from the previous
  // position, 200 - 260 = -60, while the end reports 200 - 270 = -70.
  input.PointerMove(0, {200, 480});
  world.Step(kFrame);
  input.PointerUp(0, {200, 480});
  world.Step(kFrame);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(pager->log, (std::vector<std::string>{"begin", "drag -60", "end -70"}))
      << "the first 10 pixels are within the drag threshold";
}

TEST_F(UiTest, TheDrawListCarriesGroupAlphaInHierarchyOrder) {
  RectTransform* panel = Rect("Panel", canvas->GetObject(), {0, 0}, {1, 1}, glm::vec2(0.5f), {0, 0}, {0, 0});
  panel->GetObject().AddComponent<Image>()->color = {1, 0, 0, 1};
  panel->GetObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  RectTransform* icon = Rect("Icon", panel->GetObject(), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {64, 64}, {0, 0});
  auto* fill = icon->GetObject().AddComponent<Image>();
  fill->type = engine::ImageType::Filled;
  // Goes through the setter, which limits 1.5 to 1.
  fill->SetFillAmount(1.5f);
  RectTransform* hidden = Rect("Hidden", panel->GetObject(), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {64, 64}, {0, 0});
  hidden->GetObject().AddComponent<Image>();
  hidden->GetObject().SetActive(false);
  world.Step(kFrame);

  const auto& items = world.Get<engine::UISystem>().DrawList();
  // Panel and Icon only; the inactive Hidden gets no item.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].graphic->GetObject().Name(), "Panel");
  // The group's alpha multiplies that of the image: 1 * 0.5.
  EXPECT_EQ(items[0].color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(items[1].graphic, fill);
  EXPECT_EQ(fill->fillAmount, 1.0f);
  // The rect stays in canvas units; the matrix carries the scale to pixels, so a renderer must
  // apply both.
  EXPECT_FLOAT_EQ(items[1].rect.size.x, 64);
  EXPECT_FLOAT_EQ(items[1].matrix[0][0], 0.5f) << "canvas units to pixels";
}

TEST_F(UiTest, AHeldButtonShrinksAndSinksItsFaceButNotWhereItIsHit) {
  int clicks = 0;
  Button* button = MakeButton("Button", canvas->GetObject(), {0, 0}, &clicks);
  engine::UiStyle style;
  style.pressDepth = 10;
  // The image points at this local style, so style has to live through the steps below.
  button->GetComponent<Image>()->style = &style;
  RectTransform* label = Rect("Label", button->GetObject(), {0, 0}, {1, 1}, glm::vec2(0.5f), {0, 0}, {0, 0});
  label->GetObject().AddComponent<engine::Text>();
  world.Step(kFrame);
  auto& ui = world.Get<engine::UISystem>();
  // Returns a copy, since the draw list can change with a later step and a reference into it would
  // not keep the earlier look. An item not found comes back as a default one, which makes the
  // comparisons fail instead of crash.
  auto face = [&](const engine::Graphic* g) {
    for (const auto& item : ui.DrawList())
      if (item.graphic == g) return item;
    return engine::UIDrawItem{};
  };
  const glm::mat4 rest = face(button->TargetGraphic()).matrix;

  input.PointerDown(0, {270, 480});
  // Four frames are about 67 ms, past the 50 ms the press takes.
  for (int i = 0; i < 4; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(button->PressAmount(), 1.0f) << "fully in within 50 ms";
  const engine::UIDrawItem held = face(button->TargetGraphic());
  EXPECT_FLOAT_EQ(held.matrix[0][0], rest[0][0] * button->pressedScale);
  // The depth is in canvas units and matrix[1][1] turns it into pixels: 10 * 0.5 = 5 pixels down.
  EXPECT_FLOAT_EQ(held.matrix[3][1], rest[3][1] - 10 * rest[1][1]) << "sunk by the style's depth";
  EXPECT_FLOAT_EQ(held.sink, 10);
  EXPECT_EQ(face(label->GetObject().GetComponent<engine::Text>()).matrix, held.matrix) << "the label goes with it";
  // The hit area reaches 50 pixels from the centre at rest. If it shrank with the face, a touch
  // near the rim could lose its click just by pressing.
  EXPECT_TRUE(button->GetComponent<RectTransform>()->ContainsScreenPoint({270 + 49, 480})) << "hit area unchanged";

  input.PointerUp(0, {270 + 49, 480});  // inside at rest, outside the shrunk face
  world.Step(kFrame);
  EXPECT_EQ(clicks, 1);
  // Together with the step above this makes seven frames, about 117 ms.
  for (int i = 0; i < 6; ++i) world.Step(kFrame);
  EXPECT_EQ(button->PressAmount(), 0.0f) << "out within 100 ms";
  // Exact equality: the face must return to its place without any remainder.
  EXPECT_EQ(face(button->TargetGraphic()).matrix, rest);
}

TEST_F(UiTest, CountingTextEasesItsNumberToTheTargetInsideItsWords) {
  Object* o = world.CreateObject("Reward", &canvas->GetObject());
  // Adding the counter to an active object would enable it before countOnEnable, delay and
  // duration are set.
  o->SetActive(false);  // set up as loaded content is, then shown
  auto* label = o->AddComponent<engine::Text>();
  // The target is read from the text itself: 1,200 is the number, and the "+" and " coins" around
  // it must survive the counting.
  label->text = "+1,200 coins";
  auto* counter = o->AddComponent<engine::CountingText>();
  counter->countOnEnable = true;
  counter->delay = 0.1f;
  counter->duration = 0.5f;
  o->SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(label->text, "+0 coins") << "counts up from zero when shown, after its delay";
  std::vector<double> seen;
  // The delay is 6 frames and the count 30, so 40 steps see it through. Sample 12 is taken about
  // 0.23 s in, some 0.13 s after the delay ends.
  for (int i = 0; i < 40; ++i) {
    world.Step(kFrame);
    seen.push_back(counter->Shown());
  }
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen[12], 0);
  EXPECT_LT(seen[12], 1200) << "between, a while after the delay";
  EXPECT_EQ(label->text, "+1,200 coins");

  counter->decimals = 1;
  // The value keeps its second decimal while the text rounds to one: 1000.26 is shown as 1,000.3.
  counter->CountTo(1000.26f);  // down, ending exactly on the value
  world.Step(kFrame);
  EXPECT_GT(counter->Shown(), 1000.26);
  for (int i = 0; i < 40; ++i) world.Step(kFrame);
  EXPECT_EQ(label->text, "+1,000.3 coins");
  // Show sets number and text at once, without a step, and ends a count in progress.
  counter->Show(7);
  EXPECT_EQ(label->text, "+7.0 coins");
  EXPECT_FALSE(counter->Counting());
}

// The layout is kept between frames and redone, whole or for a moved subtree, only when
// something it reads changed: after each change below, what the interface shows and where it
// catches the pointer must be what a whole layout from scratch gives, and must have changed.
TEST(UiKeptLayout, EveryChangeShowsAsAWholeLayoutWouldShowIt) {
  // A small interface built anew for each change, so that no change can lean on one before it. It
  // covers what the changes touch: nested rects, two canvases, a group, a text that is no target,
  // and a button.
  struct Scene {
    World world{testing_support::QuietConfig()};
    Canvas* canvas = nullptr;
    Canvas* popup = nullptr;
    RectTransform *panel = nullptr, *icon = nullptr, *badge = nullptr;
    Image *panelImage = nullptr, *iconImage = nullptr, *popupImage = nullptr;
    engine::CanvasGroup* group = nullptr;
    Button* button = nullptr;
    Scene() {
      world.GetInput().SetScreenSize({540, 960});
      auto makeCanvas = [&](const char* name, int order) {
        Object* o = world.CreateObject(name);
        o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        c->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        c->sortingOrder = order;
        return c;
      };
      auto rect = [&](const char* name, Object& parent, glm::vec2 size, glm::vec2 at) {
        auto* r = world.CreateObject(name, &parent)->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(at);
        return r;
      };
      canvas = makeCanvas("Canvas", 0);
      popup = makeCanvas("Popup", 1);
      panel = rect("Panel", canvas->GetObject(), {600, 600}, {0, 0});
      panelImage = panel->GetObject().AddComponent<Image>();
      group = panel->GetObject().AddComponent<engine::CanvasGroup>();
      icon = rect("Icon", panel->GetObject(), {200, 200}, {100, 0});
      iconImage = icon->GetObject().AddComponent<Image>();
      badge = rect("Badge", icon->GetObject(), {50, 50}, {0, 50});
      badge->GetObject().AddComponent<engine::Text>()->raycastTarget = false;
      // At half a pixel per unit this lands on (270 - 200, 480 - 400) = (70, 80), one of the
      // points probed below and outside the panel.
      popupImage = rect("Window", popup->GetObject(), {100, 100}, {-400, -800})->GetObject().AddComponent<Image>();
      button = rect("Button", canvas->GetObject(), {200, 100}, {0, -600})->GetObject().AddComponent<Button>();
      button->GetObject().AddComponent<Image>();
    }
  };
  // A snapshot of what is drawn, where the rects are and what the pointer would hit. It compares
  // exactly, with no tolerance. Graphics are held as pointers, so two looks can only match when
  // taken from the same scene.
  struct Look {
    std::vector<std::tuple<const engine::Graphic*, glm::mat4, glm::vec2, glm::vec4>> drawn;
    std::vector<std::array<glm::vec2, 4>> corners;
    std::vector<const engine::Graphic*> hits;
    bool operator==(const Look&) const = default;
  };
  auto look = [](Scene& s) {
    Look l;
    auto& ui = s.world.Get<engine::UISystem>();
    for (const auto& item : ui.DrawList()) l.drawn.emplace_back(item.graphic, item.matrix, item.rect.size, item.color);
    // Read from the rects themselves, so a rect is checked even while it draws nothing.
    for (RectTransform* r : {s.panel, s.icon, s.badge}) l.corners.push_back(r->ScreenCorners());
    // The points lie on the panel's centre, the icon's centre, the window and the badge. The badge
    // is no target, so the last one falls through to what is below it.
    for (glm::vec2 p : {glm::vec2(270, 480), glm::vec2(320, 480), glm::vec2(70, 80), glm::vec2(320, 505)})
      l.hits.push_back(ui.Raycast(p));
    return l;
  };
  // Each entry has to alter something a Look records, or the first check in the loop fails. Some
  // show only in the hits, such as a graphic that stops being a target; the canvases' order shows
  // in the sequence of drawn items.
  const std::vector<std::pair<const char*, std::function<void(Scene&)>>> changes = {
      {"a child moved", [](Scene& s) { s.icon->GetTransform().SetLocalPosition({-50, 20, 0}); }},
      {"a parent scaled", [](Scene& s) { s.panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1}); }},
      {"a child turned", [](Scene& s) { s.icon->GetTransform().SetLocalEulerAngles({0, 0, 45}); }},
      {"a size", [](Scene& s) { s.icon->SetSizeDelta({300, 100}); }},
      {"anchors", [](Scene& s) { s.icon->SetAnchors({0, 0}, {1, 0.5f}); }},
      {"a pivot", [](Scene& s) { s.badge->SetPivot({0, 0}); }},
      {"an anchored position", [](Scene& s) { s.panel->SetAnchoredPosition({30, 40}); }},
      {"an object switched off", [](Scene& s) { s.icon->GetObject().SetActive(false); }},
      {"a graphic disabled", [](Scene& s) { s.panelImage->SetEnabled(false); }},
      {"a canvas's scale", [](Scene& s) { s.canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize; }},
      {"the canvases' order", [](Scene& s) { s.popup->sortingOrder = -1; }},
      {"the screen", [](Scene& s) { s.world.GetInput().SetScreenSize({960, 540}); }},
      {"a group's alpha", [](Scene& s) { s.group->alpha = 0.25f; }},
      {"a group letting the pointer through", [](Scene& s) { s.group->blocksRaycasts = false; }},
      {"a graphic's colour", [](Scene& s) { s.iconImage->color = {1, 0, 0, 1}; }},
      {"a graphic no longer a target", [](Scene& s) { s.iconImage->raycastTarget = false; }},
      {"a button held", [](Scene& s) {
         // The button's centre: 600 units below the canvas centre is 300 pixels, so 480 - 300 =
         // 180. The finger stays down, so the looks are taken with the button pressed.
         s.world.GetInput().PointerDown(0, {270, 180});
         s.world.Step(kFrame);
         s.world.GetInput().PointerMove(0, {270, 181});  // held, still touching
       }},
      {"an object made", [](Scene& s) {
         s.world.CreateObject("More", &s.icon->GetObject())->AddComponent<RectTransform>()->GetObject().AddComponent<Image>();
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    Scene s;
    // Lets the first layout settle, so that the change meets a kept one.
    s.world.RunFrames(2);
    const Look before = look(s);
    change(s);
    s.world.Step(kFrame);
    s.world.Step(kFrame);
    const Look kept = look(s);
    // Guards the check after it: a change without effect would make kept and whole layouts agree
    // for no reason.
    EXPECT_NE(kept, before) << "the change shows";
    // Redoes the whole layout without a step, so no time passes and no input is read between the
    // two looks. A difference then means that the kept layout missed something the change touched.
    s.world.Get<engine::UISystem>().Layout();
    EXPECT_EQ(kept, look(s)) << "as a whole layout shows it";
  }
}

}  // namespace ui_test
