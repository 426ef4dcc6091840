/*
 * Moves the real camera to the live virtual camera's state, cutting or blending when the live one
 * changes. Each step asks CameraRigSystem for the live camera, computes output_, then writes it to
 * the transform and lens. The virtual cameras must have updated their states before that, which
 * CameraRigSystem::Step ensures.
 */
#include "engine/rig/CameraBrain.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraRigSystem.h"
#include "engine/rig/VirtualCamera.h"

namespace engine {
namespace {

// Maps linear progress to eased progress. At t 0.25, EaseIn gives 0.0625, EaseOut 0.4375 and
// EaseInOut about 0.156.
float Shape(CameraBlendStyle style, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (style) {
    case CameraBlendStyle::Cut: return 1;
    case CameraBlendStyle::Linear: return t;
    case CameraBlendStyle::EaseIn: return t * t;
    case CameraBlendStyle::EaseOut: return 1 - (1 - t) * (1 - t);
    case CameraBlendStyle::EaseInOut: return t * t * (3 - 2 * t);
  }
  return t;
}

}  // namespace

void CameraBrain::OnEnable() { GetWorld().Get<CameraRigSystem>().Add(this); }

void CameraBrain::OnDisable() {
  GetWorld().Get<CameraRigSystem>().Remove(this);
  active_ = nullptr;
  blending_ = false;
  // Without a remembered output, the first camera after enabling again cuts in.
  hasOutput_ = false;
}

float CameraBrain::BlendProgress() const {
  if (!blending_) return active_ ? 1.0f : 0.0f;
  return blendTime > 0 ? std::min(blendElapsed_ / blendTime, 1.0f) : 1.0f;
}

void CameraBrain::UpdateBrain(float dt) {
  VirtualCamera* live = GetWorld().Get<CameraRigSystem>().LiveCamera();
  if (live != active_.Get()) {
    // A blend starts from what was on screen, mid-blend included; the first camera cuts in.
    if (live && hasOutput_ && blendStyle != CameraBlendStyle::Cut && blendTime > 0) {
      // Copied, because output_ is overwritten on each step of the blend.
      from_ = output_;
      blending_ = true;
      blendElapsed_ = 0;
    } else {
      blending_ = false;
    }
    active_ = live;
  }
  if (!live) return;  // nothing live: the camera stays where it was
  const CameraState& target = live->State();
  if (blending_) {
    blendElapsed_ += dt;
    // Also ends the blend if blendTime is set to 0 midway, before the division below.
    if (blendElapsed_ >= blendTime) {
      blending_ = false;
      output_ = target;
    } else {
      // The target is read anew each step, so the blend follows a camera that is still moving.
      output_ = Blend(from_, target, Shape(blendStyle, blendElapsed_ / blendTime));
    }
  } else {
    output_ = target;
  }
  hasOutput_ = true;
  GetTransform().SetPositionAndRotation(output_.position, output_.rotation);
  if (Camera* camera = GetComponent<Camera>()) {
    camera->fieldOfView = output_.fieldOfView;
    camera->orthographicSize = output_.orthographicSize;
  }
}

}  // namespace engine
