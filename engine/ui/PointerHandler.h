#pragma once
#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0};       // screen pixels, origin at the bottom left
  glm::vec2 delta{0};          // since the last frame
  glm::vec2 pressPosition{0};  // where the pointer went down
};

// Implemented by interface components that take the pointer. The UI system finds the topmost
// raycast target under the pointer and gives the event to the nearest running handler on its
// object or above. A press that starts and ends over the same handler, without a drag taken by
// another handler, is a click. Drags go to the nearest handler that wants them, once the
// pointer has moved past the drag threshold.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual bool WantsDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
