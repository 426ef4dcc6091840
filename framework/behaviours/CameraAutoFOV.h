#pragma once
#include "engine/core/Component.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Keeps the horizontal view of the main camera the same on every screen shape: at creation it
// sets the vertical field of view so that the horizontal one equals that of
// referenceVerticalFOV at referenceAspectRatio.
class CameraAutoFOV : public engine::Component {
 public:
  float referenceVerticalFOV = 60;             // degrees
  float referenceAspectRatio = 9.0f / 16.0f;  // width / height

  static void Reflect(engine::ClassBuilder<CameraAutoFOV>& c);

  // The vertical field of view (degrees) that gives the reference's horizontal view at aspect.
  static float VerticalFOVFor(float referenceVerticalFOV, float referenceAspectRatio, float aspect);

 protected:
  void Awake() override;
};

}  // namespace Vorlund
