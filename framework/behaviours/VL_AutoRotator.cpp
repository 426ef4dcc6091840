/*
 * Rotates the object by a small turn each frame. Awake orders the speed bounds, Start may replace
 * the speed and axis with random ones, and Update applies whatever they hold.
 */
#include "framework/behaviours/VL_AutoRotator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void VL_AutoRotator::Reflect(engine::ClassBuilder<VL_AutoRotator>& c) {
  c.Field("angularSpeed", &VL_AutoRotator::angularSpeed)
      .Field("axis", &VL_AutoRotator::axis)
      .Field("space", &VL_AutoRotator::space)
      .Field("randomSpeed", &VL_AutoRotator::randomSpeed)
      .Field("angularSpeedMin", &VL_AutoRotator::angularSpeedMin)
      .Field("angularSpeedMax", &VL_AutoRotator::angularSpeedMax)
      .Field("randomAxis", &VL_AutoRotator::randomAxis);
}

void VL_AutoRotator::Awake() { angularSpeedMax = std::max(angularSpeedMax, angularSpeedMin); }

void VL_AutoRotator::Start() {
  engine::Random& random = GetWorld().GetRandom();
  // Overwrites the authored angularSpeed; Awake has already made sure the maximum is not below the
  // minimum.
  if (randomSpeed) angularSpeed = random.Range(angularSpeedMin, angularSpeedMax);
  if (randomAxis) {
    // Uniform on the unit sphere: uniform height, uniform angle around it.
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, glm::two_pi<float>());
    // The circle's radius at height z: 0.8 for z = 0.6. The max keeps rounding from passing a
    // negative number to sqrt.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    axis = {r * std::cos(angle), r * std::sin(angle), z};
  }
}

void VL_AutoRotator::Update() {
  // An axis shorter than about 1e-6 has no usable direction, and normalizing zero would divide by
  // zero.
  if (glm::dot(axis, axis) < 1e-12f) return;
  // At 90 degrees per second, a 0.02 s frame turns 1.8 degrees.
  const glm::quat turn =
      glm::angleAxis(glm::radians(angularSpeed * GetWorld().GetTime().deltaTime), glm::normalize(axis));
  engine::Transform& t = GetTransform();
  if (space == Space::World)
    t.SetRotation(turn * t.Rotation());
  else
    t.SetLocalRotation(t.LocalRotation() * turn);
}

}  // namespace Vorlund
