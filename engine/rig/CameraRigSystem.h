#pragma once
#include "engine/core/EnabledList.h"
#include "engine/core/System.h"

namespace engine {

class CameraBrain;
class TargetGroup;
class VirtualCamera;

// The world's camera rig, stepped at the end of each frame once everything has moved: target
// groups move to their centres, virtual cameras work out their states, brains show the live one.
class CameraRigSystem : public System {
 public:
  using System::System;
  void Add(VirtualCamera* v);
  void Remove(VirtualCamera* v) { cameras_.Remove(v); }
  void Add(CameraBrain* b) { brains_.Add(b); }
  void Remove(CameraBrain* b) { brains_.Remove(b); }
  void Add(TargetGroup* g) { groups_.Add(g); }
  void Remove(TargetGroup* g) { groups_.Remove(g); }

  // The enabled virtual camera with the highest priority (ties: the most recently enabled).
  VirtualCamera* LiveCamera() const;
  // The first enabled brain (the one the renderer's camera carries).
  CameraBrain* Brain() const;
  // Runs one rig step now (the frame's end does it too, while a brain is enabled).
  void Step(float dt);
  void EndFrame() override;

 private:
  EnabledList<VirtualCamera> cameras_;
  EnabledList<CameraBrain> brains_;
  EnabledList<TargetGroup> groups_;
  int serial_ = 0;
};

}  // namespace engine
