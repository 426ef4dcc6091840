#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class ClassBuilder;
class VirtualCamera;
}  // namespace engine

namespace game {

// Holds the level's opening camera for a moment, then lets the others take over.
class StartZoomCam : public engine::Component {
 public:
  engine::Handle<engine::VirtualCamera> cam;
  float duration = 1;
  float time = 0;

  static constexpr int releasedPriority = 1;

  static void Reflect(engine::ClassBuilder<StartZoomCam>& c);

 protected:
  void Update() override;
};

}  // namespace game
