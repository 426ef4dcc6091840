/*
 * Works out a vertical field of view from a reference view and applies it to the main camera once,
 * in Awake.
 */
#include "framework/behaviours/CameraAutoFOV.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"

namespace Vorlund {

void CameraAutoFOV::Reflect(engine::ClassBuilder<CameraAutoFOV>& c) {
  c.Field("referenceVerticalFOV", &CameraAutoFOV::referenceVerticalFOV)
      .Field("referenceAspectRatio", &CameraAutoFOV::referenceAspectRatio);
}

float CameraAutoFOV::VerticalFOVFor(float referenceVerticalFOV, float referenceAspectRatio, float aspect) {
  // Written as negated comparisons so that NaN is turned away along with zero and negative ratios.
  if (!(aspect > 0) || !(referenceAspectRatio > 0)) return referenceVerticalFOV;
  // Half the view's width at distance 1. For 60 degrees at 9:16 it is about 0.325; an aspect of
  // 0.5 then gives about 66 degrees.
  const float halfWidth = std::tan(glm::radians(referenceVerticalFOV) * 0.5f) * referenceAspectRatio;
  return glm::degrees(2.0f * std::atan(halfWidth / aspect));
}

void CameraAutoFOV::Awake() {
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) return;
  camera->fieldOfView = VerticalFOVFor(referenceVerticalFOV, referenceAspectRatio, camera->Aspect());
}

}  // namespace Vorlund
