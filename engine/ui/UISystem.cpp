/*
 * Lays out the canvases into a draw list and a hit list, and turns touches and mouse movement into
 * pointer events. BeginFrame brings the layout up to date, dispatches the input against it and
 * steps the buttons; EndFrame applies the button looks and lays out again if something changed. A
 * whole Layout walks the canvases in sorting order, while LayoutMoved rewrites the slots of moved
 * subtrees. Fading and blocking live in a separate list of shades, worked out when the draw list
 * or a hit test needs them, so a fade costs no layout.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiStyle.h"

namespace engine {
namespace {

// Gives the corners in the order bottom left, top left, top right, bottom right, so that
// neighbours share an edge as Inside expects. A world rectangle without a main camera keeps four
// zero corners, which hold no point.
std::array<glm::vec2, 4> CornersOf(const glm::mat4& m, const UiRect& r, bool world, World& w) {
  const glm::vec2 lo = r.min, hi = r.Max();
  const glm::vec3 local[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
  std::array<glm::vec2, 4> out{};
  Camera* camera = world ? Camera::Main(w) : nullptr;
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 p(m * glm::vec4(local[i], 1));
    if (!world) {
      out[i] = glm::vec2(p);
    } else if (camera) {
      const glm::vec3 s = camera->WorldToScreenPoint(p);
      if (s.z <= 0) return {};  // behind the camera: not on screen
      out[i] = glm::vec2(s);
    }
  }
  return out;
}

// Looks at which side of each edge p lies. In a square from 0 to 10, (5, 5) gives -50 for all four
// edges and is inside; (15, 5) gives -150 for the left edge and 50 for the right, so it is
// outside. Four equal corners give zeros and hold nothing.
bool Inside(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
  float sign = 0;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = q[i], b = q[(i + 1) % 4];
    const float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (c == 0) continue;
    if (sign == 0)
      sign = c;
    else if ((c > 0) != (sign > 0))
      return false;
  }
  return sign != 0;
}

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

}  // namespace

// The input keeps a function that holds this, so the destructor has to take it back.
UISystem::UISystem(World& world) : System(world) {
  world.GetInput().SetUiHitTest([this](glm::vec2 p) { return IsPointerOverUi(p); });
}

UISystem::~UISystem() { GetWorld().GetInput().SetUiHitTest(nullptr); }

void UISystem::AddClickListener(const void* owner, ClickListener listener) {
  for (auto& entry : clickListeners_)
    if (entry.first == owner) {
      entry.second = std::move(listener);
      return;
    }
  clickListeners_.emplace_back(owner, std::move(listener));
}

void UISystem::RemoveClickListener(const void* owner) {
  std::erase_if(clickListeners_, [owner](const auto& entry) { return entry.first == owner; });
}

void UISystem::AnnounceClick(const Button& button) {
  // A copy: a listener may add or remove listeners.
  const auto listeners = clickListeners_;
  for (const auto& entry : listeners)
    if (entry.second) entry.second(button);
}

void UISystem::BeginFrame() {
  // The last frame's closing layout holds unless something it read changed since, or a touch
  // must find what it lands on.
  const Staleness stale = LayoutStale();
  if (stale == Staleness::Whole || GetWorld().GetInput().TouchCount() > 0 || (stale == Staleness::Moved && !LayoutMoved()))
    Layout();
  Dispatch();
  // The looks follow the states at the end of the frame, before drawing.
  const float dt = GetWorld().GetTime().unscaledDeltaTime;
  buttons_.ForEach([dt](Button& b) { b.StepPress(dt); });
}

void UISystem::EndFrame() {
  buttons_.ForEach([](Button& b) { b.ApplyTransition(); });
  const Staleness stale = LayoutStale();
  if (stale == Staleness::Whole || (stale == Staleness::Moved && !LayoutMoved())) Layout();
}

UISystem::CanvasSettings UISystem::SettingsOf(const Canvas& c) {
  return {&c,
          static_cast<int>(c.renderMode),
          c.sortingOrder,
          static_cast<int>(c.scaleMode),
          c.scaleFactor,
          c.referenceResolution,
          static_cast<int>(c.matchMode),
          c.matchWidthOrHeight};
}

UISystem::Staleness UISystem::LayoutStale() {
  World& w = GetWorld();
  // These checks come first, since the loop below follows plain canvas pointers gathered under the
  // same versions.
  if (!laidOut_ || w.StructureVersion() != laidOutVersion_ || w.InterfaceVersion() != laidOutInterfaceVersion_ ||
      canvasesVersion_ != laidOutCanvasesVersion_ || w.GetInput().ScreenSize() != laidOutScreen_)
    return Staleness::Whole;
  for (size_t i = 0; i < roots_.size(); ++i) {
    // A world canvas is seen through the camera, which moves on its own.
    if (roots_[i]->renderMode == CanvasRenderMode::WorldSpace) return Staleness::Whole;
    if (!(SettingsOf(*roots_[i]) == laidOutSettings_[i])) return Staleness::Whole;
  }
  return w.InterfaceMoves().empty() ? Staleness::Fresh : Staleness::Moved;
}

// Redoes the moved subtrees in place; false asks for a whole layout. An object listed before its
// moved ancestor is redone by the ancestor's walk, and one listed after it finds the new parent
// matrix in its record, so the order of the list does not matter.
bool UISystem::LayoutMoved() {
  // Nothing was added, removed or switched since the whole layout (that would make it stale as a
  // whole), so every subtree still has as many draw items and hits, where they were.
  std::vector<Object*>& moved = GetWorld().InterfaceMoves();
  const size_t count = moved.size();  // the walk's own writes join the list
  for (size_t i = 0; i < count; ++i) {
    Object& o = *moved[i];
    const auto it = parts_.find(&o);
    if (it == parts_.end() || it->second.placed.layout != wholeLayouts_) {
      // Not placed: inactive, or the root of a canvas, whose transform a screen canvas does not
      // read. Anything else is unknown here.
      if (o.ActiveInHierarchy() && !o.GetComponent<Canvas>()) return false;
      continue;
    }
    const Placed p = it->second.placed;  // the walk writes it afresh
    redoing_ = true;
    // Writing restarts at the subtree's first slots: one that began at draw item 5 and has three
    // items overwrites 5, 6 and 7.
    drawCursor_ = p.draw;
    hitCursor_ = p.hit;
    Visit(o, p.parentRect, p.parentMatrix, p.pose, p.parentShade, *p.canvas, p.world);
    redoing_ = false;
  }
  moved.clear();  // with the layout's own writes
  return true;
}

void UISystem::Layout() {
  // These lists go together: drawShades_ runs parallel to draw_, and both it and the hits hold
  // indices into shades_. Raising wholeLayouts_ marks the placement records of earlier layouts as
  // out of date.
  draw_.clear();
  drawShades_.clear();
  hits_.clear();
  shades_.clear();
  ++wholeLayouts_;
  const glm::vec2 screen = GetWorld().GetInput().ScreenSize();
  // Parts and root canvases found in an earlier pass hold while no component or parent changed
  // since.
  const uint64_t version = GetWorld().StructureVersion();
  if (version != partsVersion_) {
    parts_.clear();
    partsVersion_ = version;
  }
  if (version != laidOutVersion_ || canvasesVersion_ != rootsVersion_) {
    rootsVersion_ = canvasesVersion_;
    rootsInOrder_.clear();
    for (Canvas* c : canvases_.Snapshot())
      if (c->IsRootCanvas()) rootsInOrder_.push_back(c);
  }
  // Sorted as a copy: canvases with equal sortingOrder fall back to the order they were found in,
  // whatever an earlier sort did.
  roots_ = rootsInOrder_;
  std::stable_sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  laidOutSettings_.clear();
  for (const Canvas* c : roots_) laidOutSettings_.push_back(SettingsOf(*c));
  // Held buttons move the object of their graphic (theirs, or the face they stand in for).
  held_.clear();
  // Visit searches held_ for the objects it passes and uses the target graphic without a check, so
  // the list is filled first and leaves out buttons without one.
  buttons_.ForEach([this](Button& b) {
    if (b.PressAmount() > 0 && b.TargetGraphic()) held_.push_back(&b);
  });
  for (Canvas* c : roots_) LayoutCanvas(*c, screen);
  laidOut_ = true;
  laidOutScreen_ = screen;
  // The version read at the start is kept, so a structure change during the walk still leaves the
  // layout stale.
  laidOutVersion_ = version;
  laidOutCanvasesVersion_ = canvasesVersion_;
  // The layout's own writes (positions it placed) are no change to lay out again for.
  laidOutInterfaceVersion_ = GetWorld().InterfaceVersion();
  GetWorld().InterfaceMoves().clear();
}

// Looks up an object's components once per structure version. The search for a rig starts at the
// parent and stops at the nearest skeleton, so a skeleton on the object itself does not count.
UISystem::Parts& UISystem::PartsOf(Object& o) {
  auto [it, added] = parts_.try_emplace(&o);
  Parts& parts = it->second;
  if (added) {
    parts.rect = o.GetComponent<RectTransform>();
    parts.group = o.GetComponent<CanvasGroup>();
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.ComponentAt(i);
      if (dynamic_cast<Graphic*>(c)) {
        parts.drawn.push_back(c);
        parts.isGraphic.push_back(true);
      } else if (dynamic_cast<SkeletonAnimation*>(c)) {
        parts.drawn.push_back(c);
        parts.isGraphic.push_back(false);
      }
    }
    for (Object* up = o.Parent(); up && !parts.rig; up = up->Parent()) parts.rig = up->GetComponent<SkeletonAnimation>();
  }
  return parts;
}

// A shade is added after its parent, so the parent's index is the smaller one; -1 means no parent.
// RefreshShades relies on this to settle the list in one forward pass.
int UISystem::AddShade(const CanvasGroup* group, const SkeletonAnimation* rig, const Object* bone, int parent) {
  Shade shade;
  shade.group = const_cast<CanvasGroup*>(group);
  shade.rig = const_cast<SkeletonAnimation*>(rig);
  shade.bone = const_cast<Object*>(bone);
  shade.parent = parent;
  shades_.push_back(std::move(shade));
  return static_cast<int>(shades_.size()) - 1;
}

// A group of 0.5 under a parent at 0.5 comes to 0.25, or to 0.5 if it ignores the groups above. A
// group that is switched off passes the parent's values on. The bone's alpha is multiplied in
// last, so it fades even a group that ignores its parents.
void UISystem::RefreshShades() const {
  for (Shade& s : shades_) {
    float alpha = 1;
    bool blocks = true;
    if (s.parent >= 0) {
      alpha = shades_[static_cast<size_t>(s.parent)].alpha;
      blocks = shades_[static_cast<size_t>(s.parent)].blocks;
    }
    if (const CanvasGroup* g = s.group.Get(); g && g->IsActiveAndEnabled()) {
      if (g->ignoreParentGroups) {
        alpha = 1;
        blocks = true;
      }
      alpha *= g->alpha;
      blocks = blocks && g->blocksRaycasts;
    }
    if (const SkeletonAnimation* rig = s.rig.Get())
      if (const Object* bone = s.bone.Get()) alpha *= rig->BoneAlpha(*bone);
    s.alpha = alpha;
    s.blocks = blocks;
  }
}

// Colours are worked out on reading, so a new colour or tint needs no layout either. A skeleton
// gets white with the shade's alpha.
const std::vector<UIDrawItem>& UISystem::DrawList() const {
  RefreshShades();
  for (size_t i = 0; i < draw_.size(); ++i) {
    UIDrawItem& item = draw_[i];
    const int shade = drawShades_[i];
    const float alpha = shade >= 0 ? shades_[static_cast<size_t>(shade)].alpha : 1.0f;
    if (item.graphic) {
      item.color = item.graphic->color * item.graphic->Tint();
      item.color.a *= alpha;
    } else {
      item.color = glm::vec4(1, 1, 1, alpha);
    }
  }
  return draw_;
}

void UISystem::LayoutCanvas(Canvas& canvas, glm::vec2 screen) {
  Object& root = canvas.GetObject();
  const Parts& rootParts = PartsOf(root);
  RectTransform* rt = rootParts.rect;
  const bool world = canvas.renderMode == CanvasRenderMode::WorldSpace;
  UiRect rect;
  glm::mat4 m(1);
  if (world) {
    const glm::vec2 size = rt ? rt->SizeDelta() : glm::vec2(100);
    const glm::vec2 pivot = rt ? rt->Pivot() : glm::vec2(0.5f);
    rect = {-pivot * size, size};
    m = root.GetTransform().WorldMatrix();
  } else {
    // A 1080 by 1920 screen at scale 2 is 540 by 960 units, centred on 0; the matrix takes the
    // corner (-270, -480) to pixel (0, 0).
    const float s = canvas.ScaleFactor(screen);
    const glm::vec2 size = screen / s;
    rect = {-size * 0.5f, size};
    m = glm::scale(glm::translate(glm::mat4(1), glm::vec3(screen * 0.5f, 0)), glm::vec3(s, s, 1));
  }
  if (rt) {
    rt->rect_ = rect;
    rt->matrix_ = m;
    rt->worldSpace_ = world;
    rt->corners_ = CornersOf(m, rect, world, GetWorld());
    rt->laidOut_ = true;
  }
  root.GetTransform().Watch();
  const int shade = rootParts.group ? AddShade(rootParts.group, nullptr, nullptr, -1) : -1;
  const Pose pose{m, 0};
  Emit(rootParts, m, pose, rect, shade, canvas, world);
  for (size_t i = 0; i < root.ChildCount(); ++i) Visit(*root.Child(i), rect, m, pose, shade, canvas, world);
}

// Places one object and then its children. Two matrices go down side by side: m for layout and
// hits, and pose.draw, which also carries the shrinking and sinking of held buttons. pose is taken
// by value, so an effect reaches the children but not the siblings.
void UISystem::Visit(Object& o, const UiRect& parentRect, const glm::mat4& parentMatrix, Pose pose, int shade,
                     const Canvas& canvas, bool world) {
  // Watched even while inactive: switching it on must lay out again.
  o.GetTransform().Watch();
  if (!o.ActiveInHierarchy()) return;
  Parts& parts = PartsOf(o);
  Placed& placed = parts.placed;
  // Kept up to date in a redo as well, since a later entry of the moved list may start from this
  // record.
  placed.parentRect = parentRect;
  placed.parentMatrix = parentMatrix;
  placed.pose = pose;
  if (!redoing_) {
    placed.layout = wholeLayouts_;
    placed.parentShade = shade;
    placed.canvas = &canvas;
    placed.world = world;
    placed.draw = draw_.size();
    placed.hit = hits_.size();
  }
  RectTransform* rt = parts.rect;
  const UiRect rect = rt ? rt->Place(parentRect) : parentRect;
  const glm::mat4& local = o.GetTransform().LocalMatrix();
  const glm::mat4 m = parentMatrix * local;
  pose.draw = pose.draw * local;
  const auto held =
      std::find_if(held_.begin(), held_.end(), [&](const Button* b) { return &b->TargetGraphic()->GetObject() == &o; });
  if (held != held_.end()) {
    // The face shrinks about its centre and sinks; the layout (and so the hit area) stays.
    const Button* b = *held;
    const float a = b->PressAmount();
    const Image* image = b->TargetImage();
    const float depth = image && image->style ? image->style->pressDepth * a : 0.0f;
    // A pressedScale of 0.9 at half a press gives 0.95.
    const float s = 1 + (b->pressedScale - 1) * a;
    const glm::vec2 c = rect.Center();
    // Read from the last call up: the centre moves to 0, the face is scaled, then it goes back,
    // lowered by depth.
    pose.draw = glm::translate(pose.draw, glm::vec3(c.x, c.y - depth, 0));
    pose.draw = glm::scale(pose.draw, glm::vec3(s, s, 1));
    pose.draw = glm::translate(pose.draw, glm::vec3(-c, 0));
    pose.sink += depth;
  }
  if (rt) {
    rt->rect_ = rect;
    rt->matrix_ = m;
    rt->worldSpace_ = world;
    rt->corners_ = CornersOf(m, rect, world, GetWorld());
    rt->laidOut_ = true;
  }
  // A redo keeps the shade it had, because adding one would grow shades_ while drawShades_ still
  // holds the old index.
  if (redoing_)
    shade = placed.shade;
  else if (parts.group || parts.rig)
    shade = placed.shade = AddShade(parts.group, parts.rig, &o, shade);
  else
    placed.shade = shade;
  Emit(parts, m, pose, rect, shade, canvas, world);
  for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), rect, m, pose, shade, canvas, world);
}

void UISystem::PutDraw(const UIDrawItem& item, int shade) {
  if (redoing_) {
    draw_[drawCursor_++] = item;
    return;
  }
  draw_.push_back(item);
  drawShades_.push_back(shade);
}

void UISystem::PutHit(Hit hit) {
  if (redoing_)
    hits_[hitCursor_++] = std::move(hit);
  else
    hits_.push_back(std::move(hit));
}

// Graphics leave a draw item and a hit, skeletons a draw item alone. The hit uses the layout's
// corners, not the pose, so a shrunken button can still be hit over its full area. It is stored
// even when raycastTarget is off, so Raycast sees that flag as it is now.
void UISystem::Emit(const Parts& parts, const glm::mat4& m, const Pose& pose, const UiRect& r, int shade,
                    const Canvas& canvas, bool world) {
  for (size_t i = 0; i < parts.drawn.size(); ++i) {
    Component* c = parts.drawn[i];
    if (!c->IsActiveAndEnabled()) continue;
    if (parts.isGraphic[i]) {
      auto* graphic = static_cast<Graphic*>(c);
      PutDraw({graphic, nullptr, &canvas, pose.draw, r, glm::vec4(1), world, pose.sink}, shade);
      PutHit({graphic, parts.rect ? parts.rect->corners_ : CornersOf(m, r, world, GetWorld()), shade});
    } else {
      auto* skeleton = static_cast<SkeletonAnimation*>(c);
      PutDraw({nullptr, skeleton, &canvas, pose.draw, r, glm::vec4(1), world, pose.sink}, shade);
    }
  }
}

// Goes from the last hit to the first, as later ones are drawn on top. The shades are refreshed
// once per call at most, and not before a shaded hit contains the point.
Graphic* UISystem::Raycast(glm::vec2 screen) const {
  bool shaded = false;
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    Graphic* g = it->graphic.Get();
    if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;  // gone or switched off since the layout
    if (!Inside(it->corners, screen)) continue;
    if (it->shade >= 0) {
      if (!shaded) RefreshShades();
      shaded = true;
      if (!shades_[static_cast<size_t>(it->shade)].blocks) continue;
    }
    return g;
  }
  return nullptr;
}

const std::vector<std::pair<Component*, PointerHandler*>>& UISystem::HandlersOf(const Object& o) const {
  if (const uint64_t version = GetWorld().StructureVersion(); version != handlersVersion_) {
    handlers_.clear();
    handlersVersion_ = version;
  }
  auto [it, added] = handlers_.try_emplace(&o);
  if (added)
    for (size_t i = 0; i < o.ComponentCount(); ++i)
      if (PointerHandler* h = AsHandler(o.ComponentAt(i))) it->second.emplace_back(o.ComponentAt(i), h);
  return it->second;
}

// The topmost graphic alone decides: if neither its object nor an ancestor has a fitting handler,
// the result is null, even when another graphic underneath has one.
Component* UISystem::HandlerAt(glm::vec2 screen, bool forDrag) const {
  Graphic* hit = Raycast(screen);
  if (!hit) return nullptr;
  for (Object* o = &hit->GetObject(); o; o = o->Parent())
    for (const auto& [c, h] : HandlersOf(*o))
      if (c->IsActiveAndEnabled() && (!forDrag || h->WantsDrag())) return c;
  return nullptr;
}

// The old handler hears of the exit before the new one hears of the enter; an unchanged handler
// gets neither.
void UISystem::SetOver(Handle<Component>& over, Component* now, const PointerEvent& e) {
  if (over.Get() == now) return;
  if (PointerHandler* old = AsHandler(over.Get())) old->OnPointerExit(e);
  over = now;
  if (PointerHandler* h = AsHandler(now)) h->OnPointerEnter(e);
}

// Takes the touches through their phases, with one Press per finger holding the handlers chosen
// when it began. Finger 0 shares hover_ with the mouse, so hovering is updated when no touch has
// that id.
void UISystem::Dispatch() {
  Input& input = GetWorld().GetInput();
  bool mouseDown = false;
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch& t = input.GetTouch(i);
    if (t.fingerId == 0) mouseDown = true;
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == t.fingerId; });
    PointerEvent e{t.fingerId, t.position, t.deltaPosition, press != presses_.end() ? press->pressPosition : t.position};
    if (t.phase == TouchPhase::Began) {
      if (press != presses_.end()) presses_.erase(press);
      // The hover ends first, so a handler under the mouse gets an exit and then the enter of the
      // press.
      if (t.fingerId == 0) SetOver(hover_, nullptr, e);
      Press p;
      p.pointer = t.fingerId;
      p.pressPosition = t.position;
      Component* handler = HandlerAt(t.position, false);
      p.press = handler;
      // Press and drag are chosen apart, so one handler can take the press while another, higher
      // in the tree, takes the drag.
      p.drag = HandlerAt(t.position, true);
      presses_.push_back(p);
      SetOver(presses_.back().over, handler, e);
      if (PointerHandler* h = AsHandler(handler)) h->OnPointerDown(e);
      continue;
    }
    if (press == presses_.end()) continue;
    SetOver(press->over, HandlerAt(t.position, false), e);
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
      if (!press->dragging && press->drag && glm::length(t.position - press->pressPosition) > dragThreshold) {
        press->dragging = true;
        // Once a different handler takes the drag, the release is no click; a handler that takes
        // both press and drag can still get one.
        if (press->drag.Get() != press->press.Get()) press->eligible = false;
        if (PointerHandler* d = AsHandler(press->drag.Get())) d->OnBeginDrag(e);
      }
      if (press->dragging && t.phase == TouchPhase::Moved)
        if (PointerHandler* d = AsHandler(press->drag.Get())) d->OnDrag(e);
      continue;
    }
    // Ended or cancelled: the press lets go; a press ending over where it began clicks.
    Press done = *press;
    // Taken out before the handlers are called, which leaves the copy to work from; the calls go
    // in the order up, click, end of drag, exit.
    presses_.erase(press);
    Component* pressed = done.press.Get();
    if (PointerHandler* h = AsHandler(pressed)) {
      h->OnPointerUp(e);
      if (t.phase == TouchPhase::Ended && done.eligible && HandlerAt(t.position, false) == pressed) h->OnPointerClick(e);
    }
    if (done.dragging)
      if (PointerHandler* d = AsHandler(done.drag.Get())) d->OnEndDrag(e);
    SetOver(done.over, nullptr, e);
  }
  // Presses whose touch went away without an end are let go without a click.
  for (size_t i = 0; i < presses_.size();) {
    bool live = false;
    for (int k = 0; k < input.TouchCount(); ++k) live = live || input.GetTouch(k).fingerId == presses_[i].pointer;
    if (live) {
      ++i;
      continue;
    }
    Press gone = presses_[i];
    presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(i));
    // The touch is gone, so the place of the press serves as its position.
    const PointerEvent e{gone.pointer, gone.pressPosition, glm::vec2(0), gone.pressPosition};
    if (PointerHandler* h = AsHandler(gone.press.Get())) h->OnPointerUp(e);
    if (gone.dragging)
      if (PointerHandler* d = AsHandler(gone.drag.Get())) d->OnEndDrag(e);
    SetOver(gone.over, nullptr, e);
  }
  // The mouse hovering with no button held.
  if (!mouseDown) {
    const glm::vec2 pos = input.MousePosition();
    SetOver(hover_, HandlerAt(pos, false), PointerEvent{0, pos, glm::vec2(0), pos});
  }
}

}  // namespace engine
