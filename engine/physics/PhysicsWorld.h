#pragma once
#include <cfloat>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/EnabledList.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;
class Rigidbody;
struct Ray;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

// Light physics for one world, stepped once per physics step after FixedUpdate. Deterministic:
// a fixed step, one thread, and bodies and colliders always taken in the order they were
// enabled. Contacts are resolved with a fixed number of impulse iterations (restitution and
// friction), then overlaps are pushed apart. An optional ground plane stands in for a floor.
class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(World& world);

  const glm::vec3& Gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g) { gravity_ = g; }
  // A solid horizontal plane at y = height (off by default).
  void SetGroundPlane(bool enabled, float height = 0, float friction = 0.6f, float bounciness = 0);
  bool HasGroundPlane() const { return ground_; }
  float GroundHeight() const { return groundHeight_; }
  int solverIterations = 10;

  // Whether solid colliders on two layers meet (all do at first); triggers ignore this.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Whether two particular solid colliders meet (parts of one ragdoll, say).
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // The nearest collider on the ray within maxDistance whose object's layer is in layerMask.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = FLT_MAX, int layerMask = -1,
               bool hitTriggers = true) const;
  // Every such collider, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = FLT_MAX, int layerMask = -1,
                                     bool hitTriggers = true) const;
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = -1,
                                       bool hitTriggers = true) const;

  void FixedStep(float dt) override;
  void WakeAll();

  // --- kept by the components ---
  void AddBody(Rigidbody* body) { bodies_.Add(body); }
  void RemoveBody(Rigidbody* body);
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  // The inverse inertia of a body in world axes, from its own collider's shape.
  static glm::mat3 InverseInertia(const Rigidbody& body);

 private:
  struct Entry;
  struct BodyState;
  struct SolverContact;
  struct Pair {
    Handle<Collider> a, b;  // a has the lower id
    bool trigger = false;
    bool seen = false;
  };
  struct Event {
    enum Kind { Enter, Stay, Exit } kind;
    bool trigger;
    Handle<Collider> self, other;
    Collision collision;
  };

  void TrackPair(Collider& a, Collider& b, bool trigger, const std::vector<ShapeContact>* contacts,
                 const glm::vec3& relativeVelocity);
  void Dispatch(std::vector<Event>& events);

  glm::vec3 gravity_{0, -9.81f, 0};
  bool ground_ = false;
  float groundHeight_ = 0, groundFriction_ = 0.6f, groundBounciness_ = 0;
  EnabledList<Rigidbody> bodies_;
  EnabledList<Collider> colliders_;
  int nextColliderId_ = 1;
  bool Ignored(const Collider& a, const Collider& b) const;
  std::map<std::pair<int, int>, Pair> pairs_;
  uint32_t layerMatrix_[32];  // bit b of row a: layers a and b meet
  std::vector<std::pair<int, int>> ignoredPairs_;
  std::vector<Event> events_;
};

}  // namespace engine
