/*
 * Publishes a wrapped scroll offset to the shaders every frame.
 */
#include "game/board/ConveyorShaderTime.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/RenderGlobals.h"

namespace game {

void ConveyorShaderTime::Reflect(engine::ClassBuilder<ConveyorShaderTime>& c) {
  c.Field("conveyorSpeed", &ConveyorShaderTime::conveyorSpeed);
}

void ConveyorShaderTime::Update() {
  engine::World& world = GetWorld();
  const double scrolled = world.GetTime().time * static_cast<double>(conveyorSpeed.Value());
  // Subtracting the floor wraps negative speeds upwards too: -0.3 becomes 0.7, while 4.8 becomes
  // 0.8. The double keeps the fraction fine before narrowing.
  world.Get<engine::RenderGlobals>().SetGlobalFloat(conveyorTimeProperty, static_cast<float>(scrolled - std::floor(scrolled)));
}

}  // namespace game
