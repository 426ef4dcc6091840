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
  // The last frame's closing layout holds unless the screen, the objects or their components
  // changed since, or a touch must find what it lands on.
  const glm::vec2 screen = GetWorld().GetInput().ScreenSize();
  if (!laidOut_ || screen != laidOutScreen_ || GetWorld().StructureVersion() != laidOutVersion_ ||
      canvasesVersion_ != laidOutCanvasesVersion_ || GetWorld().GetInput().TouchCount() > 0)
    Layout();
  Dispatch();
  const float dt = GetWorld().GetTime().unscaledDeltaTime;
  buttons_.ForEach([dt](Button& b) {
    b.ApplyTransition();
    b.StepPress(dt);
  });
}

void UISystem::EndFrame() {
  buttons_.ForEach([](Button& b) { b.ApplyTransition(); });
  Layout();
}

void UISystem::Layout() {
  draw_.clear();
  hits_.clear();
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
  roots_ = rootsInOrder_;
  std::stable_sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // Held buttons move the object of their graphic (theirs, or the face they stand in for).
  held_.clear();
  buttons_.ForEach([this](Button& b) {
    if (b.PressAmount() > 0 && b.TargetGraphic()) held_.push_back(&b);
  });
  for (Canvas* c : roots_) LayoutCanvas(*c, screen);
  laidOut_ = true;
  laidOutScreen_ = screen;
  laidOutVersion_ = version;
  laidOutCanvasesVersion_ = canvasesVersion_;
}

const UISystem::Parts& UISystem::PartsOf(Object& o) {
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

void UISystem::LayoutCanvas(Canvas& canvas, glm::vec2 screen) {
  Object& root = canvas.GetObject();
  RectTransform* rt = PartsOf(root).rect;
  const bool world = canvas.renderMode == CanvasRenderMode::WorldSpace;
  UiRect rect;
  glm::mat4 m(1);
  if (world) {
    const glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(100);
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    rect = {-pivot * size, size};
    m = root.GetTransform().WorldMatrix();
  } else {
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
  Group group;
  if (const CanvasGroup* g = PartsOf(root).group; g && g->IsActiveAndEnabled())
    group = {g->alpha, g->blocksRaycasts};
  const Pose pose{m, 0};
  Emit(PartsOf(root), m, pose, rect, group, canvas, world);
  for (size_t i = 0; i < root.ChildCount(); ++i) Visit(*root.Child(i), rect, m, pose, group, canvas, world);
}

void UISystem::Visit(Object& o, const UiRect& parentRect, const glm::mat4& parentMatrix, Pose pose, Group group,
                     const Canvas& canvas, bool world) {
  if (!o.ActiveInHierarchy()) return;
  const Parts& parts = PartsOf(o);
  RectTransform* rt = parts.rect;
  const UiRect rect = rt ? rt->Place(parentRect) : parentRect;
  const glm::mat4 local = o.GetTransform().LocalMatrix();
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
    const float s = 1 + (b->pressedScale - 1) * a;
    const glm::vec2 c = rect.Center();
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
  if (const CanvasGroup* g = parts.group; g && g->IsActiveAndEnabled()) {
    if (g->ignoreParentGroups) group = Group{};
    group.alpha *= g->alpha;
    group.blocks = group.blocks && g->blocksRaycasts;
  }
  if (parts.rig) group.alpha *= parts.rig->BoneAlpha(o);
  Emit(parts, m, pose, rect, group, canvas, world);
  for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), rect, m, pose, group, canvas, world);
}

void UISystem::Emit(const Parts& parts, const glm::mat4& m, const Pose& pose, const UiRect& r, const Group& g,
                    const Canvas& canvas, bool world) {
  for (size_t i = 0; i < parts.drawn.size(); ++i) {
    Component* c = parts.drawn[i];
    if (!c->IsActiveAndEnabled()) continue;
    if (parts.isGraphic[i]) {
      auto* graphic = static_cast<Graphic*>(c);
      glm::vec4 color = graphic->color * graphic->Tint();
      color.a *= g.alpha;
      draw_.push_back({graphic, nullptr, &canvas, pose.draw, r, color, world, pose.sink});
      if (graphic->raycastTarget && g.blocks)
        hits_.push_back({graphic, parts.rect ? parts.rect->corners_ : CornersOf(m, r, world, GetWorld())});
    } else {
      auto* skeleton = static_cast<SkeletonAnimation*>(c);
      draw_.push_back({nullptr, skeleton, &canvas, pose.draw, r, glm::vec4(1, 1, 1, g.alpha), world, pose.sink});
    }
  }
}

Graphic* UISystem::Raycast(glm::vec2 screen) const {
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    Graphic* g = it->graphic.Get();
    if (!g || !g->IsActiveAndEnabled()) continue;  // gone or switched off since the layout
    if (Inside(it->corners, screen)) return g;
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

Component* UISystem::HandlerAt(glm::vec2 screen, bool forDrag) const {
  Graphic* hit = Raycast(screen);
  if (!hit) return nullptr;
  for (Object* o = &hit->GetObject(); o; o = o->Parent())
    for (const auto& [c, h] : HandlersOf(*o))
      if (c->IsActiveAndEnabled() && (!forDrag || h->WantsDrag())) return c;
  return nullptr;
}

void UISystem::SetOver(Handle<Component>& over, Component* now, const PointerEvent& e) {
  if (over.Get() == now) return;
  if (PointerHandler* old = AsHandler(over.Get())) old->OnPointerExit(e);
  over = now;
  if (PointerHandler* h = AsHandler(now)) h->OnPointerEnter(e);
}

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
      if (t.fingerId == 0) SetOver(hover_, nullptr, e);
      Press p;
      p.pointer = t.fingerId;
      p.pressPosition = t.position;
      Component* handler = HandlerAt(t.position, false);
      p.press = handler;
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
        if (press->drag.Get() != press->press.Get()) press->eligible = false;
        if (PointerHandler* d = AsHandler(press->drag.Get())) d->OnBeginDrag(e);
      }
      if (press->dragging && t.phase == TouchPhase::Moved)
        if (PointerHandler* d = AsHandler(press->drag.Get())) d->OnDrag(e);
      continue;
    }
    // Ended or cancelled: the press lets go; a press ending over where it began clicks.
    Press done = *press;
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
