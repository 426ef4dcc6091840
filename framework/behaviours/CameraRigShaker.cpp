/*
 * Both shake methods go through Pulse, which chains two tweens on the noise component's amplitude
 * gain: the rise starts the fall from its completion callback. The two handles are kept so that a
 * new shake or a disable can kill whichever half is running.
 */
#include "framework/behaviours/CameraRigShaker.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/rig/CameraNoise.h"
#include "engine/tween/TweenSystem.h"

namespace Vorlund {

void CameraRigShaker::Reflect(engine::ClassBuilder<CameraRigShaker>& c) {
  c.Field("shakeIntensity", &CameraRigShaker::shakeIntensity)
      .Field("shakeDuration", &CameraRigShaker::shakeDuration)
      .Method("Shake", &CameraRigShaker::Shake)
      .Method("ShakeLight", &CameraRigShaker::ShakeLight);
}

void CameraRigShaker::OnEnable() {
  noise_ = GetObject().GetComponentInChildren<engine::CameraNoise>(true);
  if (!noise_) {
    SetEnabled(false);
    return;
  }
  noise_->SetAmplitudeGain(0);
}

// Zeroing the gain after the kills matters because a shake cut off midway would leave the camera
// shaking.
void CameraRigShaker::OnDisable() {
  up_.Kill();
  down_.Kill();
  if (noise_) noise_->SetAmplitudeGain(0);
}

// With the default fields this rises to 1 in 0.25 s and falls in 0.25 s.
void CameraRigShaker::Shake() { Pulse(shakeIntensity, shakeDuration * 0.5f); }

void CameraRigShaker::ShakeLight() { Pulse(shakeIntensity * 0.5f, shakeDuration * 0.25f); }

void CameraRigShaker::Pulse(float intensity, float halfDuration) {
  if (!noise_ || !IsActiveAndEnabled()) return;
  up_.Kill();
  down_.Kill();
  // The tween lambdas hold a handle, so once the component is gone they read 0 and write nothing.
  engine::Handle<engine::CameraNoise> noise(noise_);
  auto get = [noise] { return noise ? noise->amplitudeGain : 0.0f; };
  auto set = [noise](float v) {
    if (noise) noise->SetAmplitudeGain(v);
  };
  engine::TweenSystem& tweens = GetWorld().Get<engine::TweenSystem>();
  up_ = tweens.To(get, set, intensity, halfDuration).SetLink(this).OnComplete([this, get, set, halfDuration] {
    down_ = GetWorld().Get<engine::TweenSystem>().To(get, set, 0.0f, halfDuration).SetLink(this);
  });
}

}  // namespace Vorlund
