#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// While enabled, pulses its object's scale: scale = start scale * (1 + pulseIntensity *
// sin(2 pi * pulseFrequency * t)), t in real (unscaled) seconds since it began, so it pulses on
// while the game is paused.
class PulsingObject : public engine::Component {
 public:
  float pulseIntensity = 0.1f;
  float pulseFrequency = 1;  // pulses per second

  static void Reflect(engine::ClassBuilder<PulsingObject>& c);

  // Enables it and stops it after count pulses (count / pulseFrequency real seconds).
  void DoPulsations(int count);
  // Back to the start scale and time; disabled until enabled again.
  void Stop();

 protected:
  void Awake() override;
  void Update() override;

 private:
  glm::vec3 startScale_{1};
  float time_ = 0;  // real seconds of pulsing
  engine::RoutineHandle stopper_;
};

}  // namespace Vorlund
