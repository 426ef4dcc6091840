#pragma once
// The little of animation and physics a soldier's look needs: animators driven by named
// triggers and rigid bodies that animation drives until death turns them into a ragdoll. Until
// the engine's animation and physics components are linked in, these stand-ins carry the
// calls; swapping them for the engine's types is a change of the aliases below.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Stand-in for an animator: remembers the triggers set on it, in order.
class PieceAnimator : public engine::Component {
 public:
  std::vector<std::string> triggers;
  void SetTrigger(const std::string& name) { triggers.push_back(name); }
};

// Stand-in for a rigid body: kinematic while animated; remembers the impulses it was given.
class PieceRigidbody : public engine::Component {
 public:
  struct Impulse {
    glm::vec3 force;
    glm::vec3 position;
  };
  bool isKinematic = false;
  std::vector<Impulse> impulses;
  void SetIsKinematic(bool value) { isKinematic = value; }
  bool IsKinematic() const { return isKinematic; }
  void AddImpulseAtPosition(const glm::vec3& force, const glm::vec3& position) {
    if (!isKinematic) impulses.push_back({force, position});
  }
};

using Animator = PieceAnimator;
using Rigidbody = PieceRigidbody;

}  // namespace game
