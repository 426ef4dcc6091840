/*
 * The height is computed afresh from game time on each update, not added up in steps, so it does
 * not drift with the frame rate.
 */
#include "framework/behaviours/FloatingObject.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void FloatingObject::Reflect(engine::ClassBuilder<FloatingObject>& c) {
  c.Field("amplitude", &FloatingObject::amplitude).Field("frequency", &FloatingObject::frequency);
}

void FloatingObject::Start() { startHeight_ = GetTransform().LocalPosition().y; }

void FloatingObject::Update() {
  const double phase = glm::two_pi<double>() * frequency * GetWorld().GetTime().time;
  // Only y is replaced, so sideways movement made by other code is kept.
  glm::vec3 p = GetTransform().LocalPosition();
  p.y = startHeight_ + amplitude * static_cast<float>(std::sin(phase));
  GetTransform().SetLocalPosition(p);
}

}  // namespace Vorlund
