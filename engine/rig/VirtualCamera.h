#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rig/CameraState.h"

namespace engine {

template <class T>
class ClassBuilder;
class CameraNoise;
class Object;
class TargetGroup;

// A camera placement the rig's brain can make live. Each frame it works out its state:
// - following an object: at the object's position plus followOffset (smoothed by damping);
// - looking at an object: turned towards it; otherwise it keeps its own rotation;
// - when the object it looks at (or else follows) has a TargetGroup: it keeps its rotation and
//   backs off along its view until the group's box, padded by framingPadding, fits the view.
// Without either it stays where its object is. The object is moved to the state (without noise).
class VirtualCamera : public Component {
 public:
  int priority = 10;  // the brain shows the highest; ties go to the most recently enabled
  Handle<Object> follow;
  Handle<Object> lookAt;
  glm::vec3 followOffset{0, 0, -10};
  float damping = 0;  // seconds to cover most of the way to a moving follow target; 0 sticks
  float fieldOfView = 60;
  float orthographicSize = 5;
  float framingPadding = 0.1f;  // share of the view left around a framed group

  static void Reflect(ClassBuilder<VirtualCamera>& c);

  int Priority() const { return priority; }
  void SetPriority(int p) { priority = p; }
  void SetFollow(Object* target) { follow = target; }
  void SetLookAt(Object* target) { lookAt = target; }
  CameraNoise* Noise() const;
  // The state worked out in the last rig step (noise included).
  const CameraState& State() const { return state_; }
  bool IsLive() const;
  int EnableSerial() const { return enableSerial_; }

  // One rig step: aspect and projection of the camera it is shown through.
  void UpdateState(float dt, float aspect, bool orthographic);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraRigSystem;
  TargetGroup* FramedGroup() const;
  CameraState state_;
  glm::vec3 smooth_{0};
  bool placed_ = false;
  int enableSerial_ = 0;
};

}  // namespace engine
