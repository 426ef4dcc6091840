#pragma once
#include <vector>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

template <class T>
class ClassBuilder;
class Collider;

enum class ForceMode {
  Force = 0,          // newtons, over the next step
  Acceleration = 1,   // metres per second squared, over the next step, whatever the mass
  Impulse = 2,        // newton seconds, at once
  VelocityChange = 3  // metres per second, at once, whatever the mass
};

// A body moved by light physics: gravity, forces, drag, and contacts of its colliders (those on
// its object and on descendants without their own body). A kinematic body is moved by code or
// animation and only pushes others. A body that stays almost still for a while sleeps until
// something wakes it.
class Rigidbody : public Component {
 public:
  float mass = 1;          // kilograms
  float drag = 0;          // linear damping per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  static void Reflect(ClassBuilder<Rigidbody>& c);

  const glm::vec3& Velocity() const { return velocity_; }
  void SetVelocity(const glm::vec3& v);
  const glm::vec3& AngularVelocity() const { return angularVelocity_; }  // radians per second, world
  void SetAngularVelocity(const glm::vec3& w);
  bool IsKinematic() const { return isKinematic; }
  void SetIsKinematic(bool kinematic);

  // Ignored by kinematic bodies.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // A force at a world point: it also turns the body about its centre of mass.
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
  // Pushes the body away from an explosion at position: full force at the centre, fading
  // linearly to nothing at radius (radius 0: no fading). upwardsModifier moves the point the
  // push comes from down by that much, so bodies are thrown upwards.
  void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  glm::vec3 WorldCenterOfMass() const;
  bool IsSleeping() const { return sleeping_; }
  void WakeUp();
  void Sleep();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  glm::vec3 LocalCenterOfMass() const;
  // The first solid collider on the body's own object, or null; the object's colliders are
  // found once while no component or parent changes.
  const Collider* OwnSolidCollider() const;
  mutable std::vector<const Collider*> ownColliders_;
  mutable uint64_t ownCollidersVersion_ = 0;
  glm::vec3 velocity_{0};
  glm::vec3 angularVelocity_{0};
  glm::vec3 force_{0};   // accumulated until the next step, newtons
  glm::vec3 torque_{0};  // accumulated until the next step, newton metres
  bool sleeping_ = false;
  float stillTime_ = 0;
  glm::vec3 restPosition_{0};  // where it fell asleep: moving it from there wakes it
  glm::vec4 restRotation_{0};
  bool wasKinematic_ = false;
  // Its moving state in the physics step numbered solverStep_ (-1: kinematic).
  int solverIndex_ = -1;
  uint64_t solverStep_ = 0;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange");
