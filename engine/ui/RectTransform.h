#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class ClassBuilder;
class Canvas;

// A rectangle in its parent's rectangle (units: canvas pixels). Its anchors are fractions of
// the parent's rectangle; when they meet, the rectangle is sizeDelta large, otherwise it
// stretches with the parent by the anchors' span plus sizeDelta. The pivot is the fraction of
// its own rectangle that sits at the anchors' reference point plus anchoredPosition.
//
// The UI system's layout writes the resulting pivot position into the object's local position,
// and takes moves of the local position (tweens) back into anchoredPosition, so both read alike.
struct UiRect {
  glm::vec2 min{0};   // relative to the pivot
  glm::vec2 size{0};
  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
};

// Its values change through the setters only, which tell the world that the interface must be
// laid out again.
class RectTransform : public Component {
 public:
  static void Reflect(ClassBuilder<RectTransform>& c);

  const glm::vec2& AnchorMin() const { return anchorMin_; }
  const glm::vec2& AnchorMax() const { return anchorMax_; }
  const glm::vec2& Pivot() const { return pivot_; }
  const glm::vec2& SizeDelta() const { return sizeDelta_; }
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  void SetSizeDelta(glm::vec2 size);
  // Makes the rectangle this large under its current anchors (as of the last layout).
  void SetSize(glm::vec2 size);

  // --- the last layout's results ---
  bool IsLaidOut() const { return laidOut_; }
  const UiRect& Rect() const { return rect_; }
  float Width() const { return rect_.size.x; }
  float Height() const { return rect_.size.y; }
  // From the rectangle's local units to screen pixels (origin bottom left) for screen canvases,
  // to world space for world canvases.
  const glm::mat4& LayoutMatrix() const { return matrix_; }
  bool InWorldSpace() const { return worldSpace_; }
  // Bottom left, top left, top right, bottom right, in screen pixels.
  const std::array<glm::vec2, 4>& ScreenCorners() const { return corners_; }
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // The point in the rectangle's local units (pivot at 0); false when it cannot be placed.
  bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;
  // The canvas this rectangle belongs to (its own, or the nearest above).
  Canvas* GetCanvas() const;

 private:
  friend class UISystem;
  void Sync() const;
  void Changed() const;
  UiRect Place(const UiRect& parent);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100};
  mutable glm::vec2 anchoredPosition_{0};
  UiRect rect_;
  glm::mat4 matrix_{1};
  std::array<glm::vec2, 4> corners_{};
  glm::vec2 parentSize_{0};
  bool laidOut_ = false;
  bool worldSpace_ = false;
  mutable glm::vec2 written_{0};  // the local position the layout last wrote
  mutable bool wrote_ = false;
};

}  // namespace engine
