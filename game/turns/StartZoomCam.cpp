/*
 * Adds up game time each frame and, on the first update that finds more than duration gone, lowers
 * the camera's priority and disables itself, so the release happens once.
 */
#include "game/turns/StartZoomCam.h"

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/rig/VirtualCamera.h"

namespace game {

void StartZoomCam::Reflect(engine::ClassBuilder<StartZoomCam>& c) {
  c.Field("cam", &StartZoomCam::cam).Field("duration", &StartZoomCam::duration);
}

void StartZoomCam::Update() {
  if (time > duration) {
    if (engine::VirtualCamera* camera = cam.Get()) camera->SetPriority(releasedPriority);
    SetEnabled(false);
  }
  time += GetWorld().GetTime().deltaTime;
}

}  // namespace game
