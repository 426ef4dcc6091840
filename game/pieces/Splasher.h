#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class VFXManager;

// On a part of a soldier's ragdoll: splashes once, where the part first touches water (an
// object tagged "Water", solid or a trigger).
class Splasher : public engine::Component, public engine::PhysicsListener {
 public:
  static constexpr const char* kWaterTag = "Water";

  static void Reflect(engine::ClassBuilder<Splasher>& c);

  VFXManager* Manager() const { return manager_.Get(); }
  // A contact of this object's collider with other at point.
  void OnContact(const engine::Object& other, const glm::vec3& point);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Start() override;

 private:
  engine::Handle<VFXManager> manager_;
};

}  // namespace game
