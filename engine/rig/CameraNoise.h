#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class ClassBuilder;

// Hand-held shake on the virtual camera of the same object: smooth pseudo-random offsets of
// position (in the camera's own axes) and rotation, scaled by amplitudeGain and sped up by
// frequencyGain. Gain 0 is still.
class CameraNoise : public Component {
 public:
  float amplitudeGain = 1;
  float frequencyGain = 1;
  glm::vec3 positionAmplitude{0.1f};  // world units at gain 1
  glm::vec3 rotationAmplitude{1};     // degrees at gain 1
  float frequency = 1;                // cycles per second at gain 1

  static void Reflect(ClassBuilder<CameraNoise>& c);

  void SetAmplitudeGain(float gain) { amplitudeGain = gain; }
  void SetFrequencyGain(float gain) { frequencyGain = gain; }
  void Advance(float dt) { time_ += dt * frequencyGain * frequency; }
  // The offsets now: position in camera axes and Euler degrees.
  glm::vec3 PositionOffset() const;
  glm::vec3 RotationOffset() const;
  float NoiseTime() const { return time_; }

 private:
  float time_ = 0;
};

}  // namespace engine
