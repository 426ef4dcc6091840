#pragma once
#include "engine/core/Component.h"

namespace engine {

template <class T>
class ClassBuilder;

// Fades and gates a part of an interface: its alpha multiplies the graphics below it, and
// below a group that is not interactable (or does not block raycasts) nothing is, unless a
// lower group ignores the groups above it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Reflect(ClassBuilder<CanvasGroup>& c);
  void SetAlpha(float a) { alpha = a; }
  void SetInteractable(bool on) { interactable = on; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
};

}  // namespace engine
