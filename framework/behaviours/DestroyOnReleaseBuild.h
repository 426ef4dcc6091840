#pragma once
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Vorlund {

// Debugging aids carry this: outside development builds their object is destroyed at creation.
class DestroyOnReleaseBuild : public engine::Component {
 protected:
  void Awake() override {
    if (!GetWorld().Config().developmentBuild) GetWorld().Destroy(&GetObject());
  }
};

}  // namespace Vorlund
