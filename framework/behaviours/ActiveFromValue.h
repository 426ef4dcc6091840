#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class Object;
}

namespace Vorlund {

// Keeps the targets shown exactly while a flag (often a variable instancer a screen controller
// sets) reads true, or false when inverted. Read every frame, so any writer is followed.
class ActiveFromBool : public engine::Component {
 public:
  VL_BoolReference value;
  bool invert = false;
  std::vector<engine::Handle<engine::Object>> targets;

  static void Reflect(engine::ClassBuilder<ActiveFromBool>& c);
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

// Hides the target whenever this object is shown and shows it again after the delay (a button
// that waits before it can be pressed). Real time when unscaledTime, so it runs while paused.
class ShowAfterDelay : public engine::Component {
 public:
  VL_FloatReference delay;
  bool unscaledTime = true;
  engine::Handle<engine::Object> target;

  static void Reflect(engine::ClassBuilder<ShowAfterDelay>& c);

 protected:
  void OnEnable() override;
};

}  // namespace Vorlund
