#pragma once
#include <cfloat>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/EnabledList.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Shapes.h"
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Component;
class Object;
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
  ~PhysicsWorld() override;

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
  size_t ColliderCount() const { return colliders_.Size(); }
  void WakeAll();

  // --- kept by the components ---
  void AddBody(Rigidbody* body) { bodies_.Add(body); }
  void RemoveBody(Rigidbody* body);
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  // The inverse inertia of a body in world axes, from its own collider's shape.
  static glm::mat3 InverseInertia(const Rigidbody& body);

 private:
  struct BodyState {
    Rigidbody* rb = nullptr;
    bool sleeping = false;
    glm::vec3 com{0}, v{0}, w{0};
    glm::quat q{1, 0, 0, 0}, q0{1, 0, 0, 0};
    float invMass = 0;
    glm::mat3 invI{0};
    glm::vec3 pivotOffset{0};  // object position minus centre of mass, world
    glm::vec3 moved{0};        // centre-of-mass travel since the contacts were found
  };

  struct Entry {
    Collider* c = nullptr;
    Rigidbody* rb = nullptr;  // any attached body, kinematic too
    int body = -1;            // index of its moving body state, or -1 (static for the solver)
    WorldShape shape;
  };

  struct SolverContact {
    int a = -1, b = -1;
    glm::vec3 n{0}, rA{0}, rB{0}, t1{0}, t2{0};
    float depth = 0, massN = 0, massT1 = 0, massT2 = 0, friction = 0, target = 0;
    float accN = 0, accT1 = 0, accT2 = 0;
  };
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

  // The stages of a step, in order.
  void IntegrateForces(float dt);
  void PlaceColliders();
  void FindSolidContacts();
  void SolveImpulses();
  void MoveAndSeparate(float dt);
  void WriteBodies(float dt);
  void FindTriggers();
  void EndPairsAndDispatch();

  // The pairs of entries whose bounds may meet, (lower index, higher index) in ascending order:
  // a grid over the ground plane, so only neighbours are compared.
  void CandidatePairs();
  void AddContacts(int a, int b, float friction, float bounciness);
  void Wake(int body);
  glm::vec3 VelocityAt(int body, const glm::vec3& r) const;
  void TrackPair(Collider& a, Collider& b, bool trigger, const std::vector<ShapeContact>* contacts,
                 const glm::vec3& relativeVelocity);
  void Dispatch(std::vector<Event>& events);
  // The enabled-or-not physics listeners among an object's components, in component order,
  // found once while no component or parent changes.
  const std::vector<std::pair<Handle<Component>, PhysicsListener*>>& ListenersOf(const Object& o);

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

  // Working lists of a step, kept so their storage is reused.
  std::vector<BodyState> states_;
  std::vector<Entry> entries_;
  std::vector<SolverContact> contacts_;
  std::vector<ShapeContact> found_;
  std::vector<std::pair<int, int>> candidates_;
  std::vector<std::pair<uint64_t, int>> cells_;  // grid cell key, entry
  std::vector<int> everywhere_;                  // entries too large (or odd) for the grid
  std::vector<Event> dispatching_;
  uint64_t stepNumber_ = 0;
  // The candidate pairs hold while no collider joined or left and no shape changed.
  uint64_t collidersVersion_ = 0, placedCollidersVersion_ = 0;
  bool candidatesStale_ = true;
  std::unordered_map<const Object*, std::vector<std::pair<Handle<Component>, PhysicsListener*>>> listeners_;
  uint64_t listenersVersion_ = 0;
};

}  // namespace engine
