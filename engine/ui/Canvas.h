#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

template <class T>
class ClassBuilder;

enum class CanvasRenderMode {
  ScreenSpaceOverlay = 0,
  ScreenSpaceCamera = 1,  // laid out like an overlay
  WorldSpace = 2          // a rectangle in the world, sized by its own RectTransform
};
enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class CanvasMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// The root of an interface. A screen canvas covers the screen; its scale factor turns canvas
// units into pixels: scaleFactor as authored, or, scaling with the screen, the screen measured
// against referenceResolution (by width at match 0, by height at match 1, between on a
// logarithmic scale; Expand takes the smaller ratio, Shrink the larger). Canvases draw in rising
// sortingOrder; a canvas under another one is laid out as part of it.
class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  glm::vec2 referenceResolution{1080, 1920};
  CanvasMatchMode matchMode = CanvasMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;

  static void Reflect(ClassBuilder<Canvas>& c);

  float ScaleFactor(glm::vec2 screen) const;
  float ScaleFactor() const;
  // The canvas size in its own units for the current screen.
  glm::vec2 Size() const;
  bool IsRootCanvas() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::CanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");
SQUAD_ENUM_NAMES(engine::CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
SQUAD_ENUM_NAMES(engine::CanvasMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");
