#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EnabledList.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Button;
class CanvasGroup;
class Canvas;
class Component;
class Graphic;
class Object;
class SkeletonAnimation;

// One thing an interface draws, in drawing order; valid until the next layout.
struct UIDrawItem {
  const Graphic* graphic = nullptr;             // an Image or a Text
  const SkeletonAnimation* skeleton = nullptr;  // or a skeleton's picture
  const Canvas* canvas = nullptr;
  glm::mat4 matrix{1};  // rectangle units to screen pixels (to world for world canvases)
  UiRect rect;
  glm::vec4 color{1};  // colour, tint and group alpha together
  bool worldSpace = false;
  // How far a pressed button above has sunk its face (rectangle units): a styled image keeps
  // its shadow this much lower, where the button at rest put it.
  float sink = 0;
};

// The world's interfaces: lays out every root canvas for the current screen size, keeps the
// draw list for the renderer front end, answers which graphic lies under a screen point (and
// installs that as the input's interface test), and turns touches into pointer events.
// Layout runs at the start of each frame (after input, so this frame's touches meet this
// frame's layout) and at its end (for drawing).
class UISystem : public System {
 public:
  explicit UISystem(World& world);
  ~UISystem() override;

  void AddCanvas(Canvas* c) {
    canvases_.Add(c);
    ++canvasesVersion_;
  }
  void RemoveCanvas(Canvas* c) {
    canvases_.Remove(c);
    ++canvasesVersion_;
  }
  void AddButton(Button* b) { buttons_.Add(b); }
  void RemoveButton(Button* b) { buttons_.Remove(b); }

  // Told of every click on an interactable button that keeps its click sound, before the
  // button's own handlers run. One listener per owner; adding again replaces it.
  using ClickListener = std::function<void(const Button&)>;
  void AddClickListener(const void* owner, ClickListener listener);
  void RemoveClickListener(const void* owner);
  void AnnounceClick(const Button& button);

  void Layout();
  const std::vector<UIDrawItem>& DrawList() const { return draw_; }
  // The topmost running raycast target under a screen point, as of the last layout.
  Graphic* Raycast(glm::vec2 screen) const;
  bool IsPointerOverUi(glm::vec2 screen) const { return Raycast(screen) != nullptr; }
  float dragThreshold = 10;  // pixels before a press becomes a drag

  void BeginFrame() override;
  void EndFrame() override;

 private:
  struct Group {
    float alpha = 1;
    bool blocks = true;
  };
  // Where a rectangle is drawn: as laid out, or moved by a pressed button above it.
  struct Pose {
    glm::mat4 draw{1};
    float sink = 0;
  };
  struct Hit {
    Handle<Graphic> graphic;  // may be destroyed before the next layout
    std::array<glm::vec2, 4> corners;
  };
  struct Press {
    int pointer = 0;
    Handle<Component> press, drag, over;
    glm::vec2 pressPosition{0};
    bool dragging = false;
    bool eligible = true;
  };
  // The interface components of one object, found once for the world's structure version.
  struct Parts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    std::vector<Component*> drawn;  // graphics and skeletons, in component order
    std::vector<bool> isGraphic;
    const SkeletonAnimation* rig = nullptr;  // the nearest skeleton above, which may fade it as a bone
  };
  const Parts& PartsOf(Object& o);
  void LayoutCanvas(Canvas& canvas, glm::vec2 screen);
  void Visit(Object& o, const UiRect& parentRect, const glm::mat4& parentMatrix, Pose pose, Group group,
             const Canvas& canvas, bool world);
  void Emit(const Parts& parts, const glm::mat4& m, const Pose& pose, const UiRect& r, const Group& g, const Canvas& canvas,
            bool world);
  void Dispatch();
  Component* HandlerAt(glm::vec2 screen, bool forDrag) const;
  // The object's pointer handlers, found once while no component or parent changed.
  const std::vector<std::pair<Component*, PointerHandler*>>& HandlersOf(const Object& o) const;
  void SetOver(Handle<Component>& over, Component* now, const PointerEvent& e);

  EnabledList<Canvas> canvases_;
  EnabledList<Button> buttons_;
  std::vector<std::pair<const void*, ClickListener>> clickListeners_;
  std::vector<UIDrawItem> draw_;
  std::vector<Hit> hits_;
  std::vector<const Button*> held_;  // buttons whose press shows, for this layout
  std::vector<Press> presses_;
  Handle<Component> hover_;
  std::unordered_map<const Object*, Parts> parts_;
  uint64_t partsVersion_ = 0;
  mutable std::unordered_map<const Object*, std::vector<std::pair<Component*, PointerHandler*>>> handlers_;
  mutable uint64_t handlersVersion_ = 0;
  uint64_t canvasesVersion_ = 1;  // counts canvases enabled and disabled
  uint64_t rootsVersion_ = 0;
  std::vector<Canvas*> rootsInOrder_;  // the canvases under no other, in the order they were enabled
  std::vector<Canvas*> roots_;         // and in drawing order
  bool laidOut_ = false;
  glm::vec2 laidOutScreen_{0};
  uint64_t laidOutVersion_ = 0;
  uint64_t laidOutCanvasesVersion_ = 0;
};

}  // namespace engine
