/*
 * Runs the enabled target groups, virtual cameras and brains in that order, so each stage works
 * from what the one before has just written. EndFrame calls Step with the frame's delta time, and
 * LiveCamera chooses by priority, then by the serial given in Add.
 */
#include "engine/rig/CameraRigSystem.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/TargetGroup.h"
#include "engine/rig/VirtualCamera.h"

namespace engine {

// The serial rises on each Add, so a camera added again wins ties.
void CameraRigSystem::Add(VirtualCamera* v) {
  cameras_.Add(v);
  v->enableSerial_ = ++serial_;
}

// Priorities 10, 10 and 5 with serials 1, 3 and 4 give the camera with serial 3; no cameras give
// null.
VirtualCamera* CameraRigSystem::LiveCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : cameras_.Snapshot())
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->EnableSerial() > best->EnableSerial()))
      best = v;
  return best;
}

CameraBrain* CameraRigSystem::Brain() const {
  auto all = brains_.Snapshot();
  return all.empty() ? nullptr : all.front();
}

void CameraRigSystem::Step(float dt) {
  groups_.ForEach([](TargetGroup& g) { g.GetTransform().SetPosition(g.Center()); });
  const CameraBrain* brain = Brain();
  const Camera* camera = brain ? brain->GetComponent<Camera>() : Camera::Main(GetWorld());
  const glm::vec2 screen = GetWorld().GetInput().ScreenSize();
  // Without a camera the screen's ratio is used, or 1 when its height is zero.
  const float aspect = camera ? camera->Aspect() : (screen.y > 0 ? screen.x / screen.y : 1.0f);
  const bool orthographic = camera && camera->orthographic;
  cameras_.ForEach([&](VirtualCamera& v) { v.UpdateState(dt, aspect, orthographic); });
  const float unscaled = GetWorld().GetTime().unscaledDeltaTime;
  brains_.ForEach([&](CameraBrain& b) { b.UpdateBrain(b.ignoreTimeScale ? unscaled : dt); });
}

// Without a brain nothing shows what the rig works out (a level copied to be searched): the
// frame's end skips it.
void CameraRigSystem::EndFrame() {
  if (!brains_.Empty()) Step(GetWorld().GetTime().deltaTime);
}

}  // namespace engine
