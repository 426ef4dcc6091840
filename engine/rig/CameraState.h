#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Where a camera stands and what its lens shows.
struct CameraState {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;       // vertical, degrees
  float orthographicSize = 5;   // half the view height
};

CameraState Blend(const CameraState& from, const CameraState& to, float t);

}  // namespace engine
