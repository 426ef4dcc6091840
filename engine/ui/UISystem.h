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

// One thing an interface draws, in drawing order; valid until the next layout (its colour as of
// the last call of DrawList).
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
// frame's layout) and at its end (for drawing), each time only when something it reads changed:
// the screen, the objects or their components, a canvas's settings, a held button's press (the
// world's structure and interface versions) lay everything out again; an object it placed that
// moved, or whose rectangle changed, only that object's subtree, in place. Colours and group
// alphas are no part of the layout: the draw list reads them when it is asked for, and a hit
// test reads whether graphics catch the pointer when it is made.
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
  // The draw list of the last layout, its colours as they stand now.
  const std::vector<UIDrawItem>& DrawList() const;
  // The topmost running raycast target under a screen point, as of the last layout.
  Graphic* Raycast(glm::vec2 screen) const;
  bool IsPointerOverUi(glm::vec2 screen) const { return Raycast(screen) != nullptr; }
  float dragThreshold = 10;  // pixels before a press becomes a drag

  void BeginFrame() override;
  void EndFrame() override;

 private:
  // A canvas group or a skeleton fading its bones, over the shades above it (parent: an index
  // into shades_, -1 for none); alpha and blocks are worked out when read.
  struct Shade {
    Handle<CanvasGroup> group;
    Handle<SkeletonAnimation> rig;
    Handle<Object> bone;
    int parent = -1;
    float alpha = 1;
    bool blocks = true;
  };
  // What a root canvas's layout reads of its settings.
  struct CanvasSettings {
    const Canvas* canvas = nullptr;
    int renderMode = 0;
    int sortingOrder = 0;
    int scaleMode = 0;
    float scaleFactor = 1;
    glm::vec2 referenceResolution{0};
    int matchMode = 0;
    float matchWidthOrHeight = 0;
    bool operator==(const CanvasSettings&) const = default;
  };
  // Where a rectangle is drawn: as laid out, or moved by a pressed button above it.
  struct Pose {
    glm::mat4 draw{1};
    float sink = 0;
  };
  struct Hit {
    Handle<Graphic> graphic;  // may be destroyed before the next layout
    std::array<glm::vec2, 4> corners;
    int shade = -1;
  };
  struct Press {
    int pointer = 0;
    Handle<Component> press, drag, over;
    glm::vec2 pressPosition{0};
    bool dragging = false;
    bool eligible = true;
  };
  // Where the last whole layout met an object: what its parent handed down, and where its draw
  // items and hits begin, so its subtree can be laid out again alone.
  struct Placed {
    uint64_t layout = 0;  // the whole layout it belongs to
    UiRect parentRect;
    glm::mat4 parentMatrix{1};
    Pose pose;
    int parentShade = -1;
    int shade = -1;  // its own, once its group or skeleton is taken in
    const Canvas* canvas = nullptr;
    bool world = false;
    size_t draw = 0, hit = 0;
  };
  // The interface components of one object, found once for the world's structure version.
  struct Parts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    std::vector<Component*> drawn;  // graphics and skeletons, in component order
    std::vector<bool> isGraphic;
    const SkeletonAnimation* rig = nullptr;  // the nearest skeleton above, which may fade it as a bone
    Placed placed;
  };
  enum class Staleness { Fresh, Moved, Whole };
  Parts& PartsOf(Object& o);
  static CanvasSettings SettingsOf(const Canvas& canvas);
  // Whether anything the last layout read has changed since, and how much.
  Staleness LayoutStale();
  // Lays out again the subtrees of the objects that moved; false when one cannot be.
  bool LayoutMoved();
  void LayoutCanvas(Canvas& canvas, glm::vec2 screen);
  void Visit(Object& o, const UiRect& parentRect, const glm::mat4& parentMatrix, Pose pose, int shade,
             const Canvas& canvas, bool world);
  void Emit(const Parts& parts, const glm::mat4& m, const Pose& pose, const UiRect& r, int shade, const Canvas& canvas,
            bool world);
  int AddShade(const CanvasGroup* group, const SkeletonAnimation* rig, const Object* bone, int parent);
  void RefreshShades() const;
  void PutDraw(const UIDrawItem& item, int shade);
  void PutHit(Hit hit);
  void Dispatch();
  Component* HandlerAt(glm::vec2 screen, bool forDrag) const;
  // The object's pointer handlers, found once while no component or parent changed.
  const std::vector<std::pair<Component*, PointerHandler*>>& HandlersOf(const Object& o) const;
  void SetOver(Handle<Component>& over, Component* now, const PointerEvent& e);

  EnabledList<Canvas> canvases_;
  EnabledList<Button> buttons_;
  std::vector<std::pair<const void*, ClickListener>> clickListeners_;
  mutable std::vector<UIDrawItem> draw_;
  std::vector<int> drawShades_;  // each draw item's shade
  std::vector<Hit> hits_;
  mutable std::vector<Shade> shades_;  // parents before children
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
  std::vector<CanvasSettings> laidOutSettings_;  // of roots_, as laid out
  bool laidOut_ = false;
  glm::vec2 laidOutScreen_{0};
  uint64_t laidOutVersion_ = 0;
  uint64_t laidOutCanvasesVersion_ = 0;
  uint64_t laidOutInterfaceVersion_ = 0;
  uint64_t wholeLayouts_ = 0;
  // While a subtree is laid out again, its draw items and hits are written over from here.
  bool redoing_ = false;
  size_t drawCursor_ = 0, hitCursor_ = 0;
};

}  // namespace engine
