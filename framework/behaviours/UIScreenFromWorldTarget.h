#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace Vorlund {

// Keeps an interface element over a world object: after each frame's updates its anchored
// position becomes the target's screen point (plus worldOffset before and screenOffset after the
// projection) in canvas units. The element is expected to be anchored at the screen's bottom left.
class UIScreenFromWorldTarget : public engine::Component {
 public:
  engine::Handle<engine::Object> target;
  engine::Handle<engine::Camera> worldCamera;  // the main camera when not set
  glm::vec3 worldOffset{0};
  glm::vec2 screenOffset{0};  // canvas units

  static void Reflect(engine::ClassBuilder<UIScreenFromWorldTarget>& c);

 protected:
  void LateUpdate() override;
};

}  // namespace Vorlund
