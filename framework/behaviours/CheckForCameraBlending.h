#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class CameraBrain;
class VoidEventChannel;
}  // namespace engine

namespace Vorlund {

// Watches the camera rig's brain (the main camera's when none is set) and raises the two
// channels when a blend starts and when it finishes.
class CheckForCameraBlending : public engine::Component {
 public:
  engine::Handle<engine::CameraBrain> brain;
  engine::VoidEventChannel* onCameraBlendStarted = nullptr;
  engine::VoidEventChannel* onCameraBlendFinished = nullptr;

  static void Reflect(engine::ClassBuilder<CheckForCameraBlending>& c);

 protected:
  void Update() override;

 private:
  bool wasBlending_ = false;
};

}  // namespace Vorlund
