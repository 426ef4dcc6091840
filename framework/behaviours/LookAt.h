#pragma once
#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace Vorlund {

// Turns t so that its forward axis points at point; a zero up means the world's up. Nothing
// changes when the point is where t stands.
inline void FacePoint(engine::Transform& t, const glm::vec3& point, glm::vec3 up) {
  if (glm::dot(up, up) < 1e-12f) up = glm::vec3(0, 1, 0);
  const glm::vec3 forward = point - t.Position();
  if (glm::dot(forward, forward) < 1e-12f) return;
  t.SetRotation(engine::LookRotation(forward, up));
}

}  // namespace Vorlund
