#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/Tween.h"

namespace engine {
class CameraNoise;
}

namespace Vorlund {

// Shakes the rig's camera through its noise component: the amplitude rises to the intensity and
// falls back to 0. Without a noise component it turns itself off.
class CameraRigShaker : public engine::Component {
 public:
  float shakeIntensity = 1;
  float shakeDuration = 0.5f;  // seconds, up and down

  static void Reflect(engine::ClassBuilder<CameraRigShaker>& c);

  void Shake();
  // Half the intensity in half the time.
  void ShakeLight();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pulse(float intensity, float halfDuration);

  engine::CameraNoise* noise_ = nullptr;
  engine::TweenHandle up_, down_;
};

}  // namespace Vorlund
