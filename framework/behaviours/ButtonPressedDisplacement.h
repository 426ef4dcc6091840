#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Vorlund {

// Pushes a button's label down while the button is held (and interactive), back on release.
// Defaults: the button on its object and the rectangle of the first label below it.
class ButtonPressedDisplacement : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  engine::Handle<engine::RectTransform> label;
  float offsetX = 0;
  float offsetY = 4;

  static void Reflect(engine::ClassBuilder<ButtonPressedDisplacement>& c);

  bool IsDisplaced() const { return displaced_; }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override { SetDisplaced(false); }

 private:
  void SetDisplaced(bool on);

  bool displaced_ = false;
  glm::vec2 rest_{0};
};

}  // namespace Vorlund
