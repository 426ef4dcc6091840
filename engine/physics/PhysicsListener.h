#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0};
  glm::vec3 normal{0, 1, 0};  // pushes the receiving collider away from the other
  float separation = 0;       // negative while they overlap
};

// What a receiver learns of a collision with another collider.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other's body, if any
  Collider* thisCollider = nullptr;
  std::vector<ContactPoint> contacts;
  glm::vec3 relativeVelocity{0};  // this body's velocity minus the other's, at the first contact
};

// Implemented by components that want to hear physics contacts. The physics world calls them
// after each physics step on the running components of the collider's object (and of its
// body's object when that is another one):
//   OnTriggerEnter/Stay/Exit  when a trigger collider and another collider start, go on or stop
//                             overlapping (one of the two must have a rigid body);
//   OnCollisionEnter/Stay/Exit when two solid colliders start, go on or stop touching.
// Stay is called once per step while it lasts. Exit is left out when the other collider was
// destroyed; a disabled one still reports its exit.
class PhysicsListener {
 public:
  virtual ~PhysicsListener() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace engine
