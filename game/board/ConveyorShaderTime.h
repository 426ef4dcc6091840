#pragma once
#include <string>

#include "engine/core/Component.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

// Scrolls the belts' texture: each frame the global shader value "_ConveyorTime" becomes the
// fractional part of game time times conveyorSpeed.
class ConveyorShaderTime : public engine::Component {
 public:
  Vorlund::VL_FloatReference conveyorSpeed{0.4f};
  const std::string conveyorTimeProperty = "_ConveyorTime";

  static void Reflect(engine::ClassBuilder<ConveyorShaderTime>& c);

 protected:
  void Update() override;
};

}  // namespace game
