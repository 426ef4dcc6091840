#include "engine/rig/CameraNoise.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Two waves at unrelated frequencies per channel: smooth, never quite repeating, the same on
// every run.
float Wave(float t, int channel) {
  const float phase = static_cast<float>(channel) * 0.618034f;
  const float tau = glm::two_pi<float>();
  return 0.6f * std::sin(tau * (t + phase)) + 0.4f * std::sin(tau * (t * 2.371f + phase * 1.7f + 0.25f));
}

}  // namespace

glm::vec3 CameraNoise::PositionOffset() const {
  return positionAmplitude * amplitudeGain * glm::vec3(Wave(time_, 0), Wave(time_, 1), Wave(time_, 2));
}

glm::vec3 CameraNoise::RotationOffset() const {
  return rotationAmplitude * amplitudeGain * glm::vec3(Wave(time_, 3), Wave(time_, 4), Wave(time_, 5));
}

}  // namespace engine
