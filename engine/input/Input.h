#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

class World;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0};       // screen pixels, origin at the bottom left
  glm::vec2 deltaPosition{0};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// Touches of the current frame. Front ends feed pointer events (the mouse is pointer 0, so it
// reads as a touch); BeginFrame turns them into phases. A touch that begins and ends between two
// frames still shows Began in one frame and Ended in the next.
class Input {
 public:
  explicit Input(World& world) : world_(world) {}

  // --- fed by front ends and tests ---
  void PointerDown(int id, glm::vec2 position);
  void PointerMove(int id, glm::vec2 position);
  void PointerUp(int id, glm::vec2 position);
  void PointerCancel(int id);
  void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

  // --- read by the game ---
  void BeginFrame();
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const {
    SQUAD_ASSERT(index >= 0 && static_cast<size_t>(index) < touches_.size(), "Input::GetTouch: no touch of that index");
    return touches_[static_cast<size_t>(index)];
  }
  // When off (the game's choice), only the first finger down is read.
  bool MultiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  bool GetMouseButtonDown() const;
  bool GetMouseButton() const;
  bool GetMouseButtonUp() const;
  glm::vec2 MousePosition() const { return mousePosition_; }
  glm::vec2 ScreenSize() const { return screenSize_; }

  // Whether a screen point lies over an interface element that takes pointer input; the
  // interface layer installs the test.
  using UiHitTest = std::function<bool(glm::vec2 screenPosition)>;
  void SetUiHitTest(UiHitTest test) { uiHitTest_ = std::move(test); }
  bool IsPointerOverUi(glm::vec2 screenPosition) const { return uiHitTest_ && uiHitTest_(screenPosition); }
  bool IsPointerOverUi() const { return IsPointerOverUi(mousePosition_); }

 private:
  enum class EventKind { Down, Move, Up, Cancel };
  struct Event {
    int id;
    EventKind kind;
    glm::vec2 position;
  };
  World& world_;
  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  bool multiTouch_ = true;
  int primaryFinger_ = -1;
  glm::vec2 mousePosition_{0};
  glm::vec2 screenSize_{540, 960};
  UiHitTest uiHitTest_;
};

}  // namespace engine
