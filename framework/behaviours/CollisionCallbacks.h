/*
 * Joins a component to the physics listener interface: each override forwards to the response list
 * of the same name, and Reflect exposes those lists under their field names.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"

namespace engine {
class Object;
}

namespace Vorlund {

// Hands the object's collisions to authored callbacks, with the other collider's object.
class CollisionCallbacks : public engine::Component, public engine::PhysicsListener {
 public:
  // The handle passed to a response can be empty, when the collision carries no collider.
  engine::ResponseList<engine::Handle<engine::Object>> onCollisionEnter;
  engine::ResponseList<engine::Handle<engine::Object>> onCollisionStay;
  engine::ResponseList<engine::Handle<engine::Object>> onCollisionExit;

  static void Reflect(engine::ClassBuilder<CollisionCallbacks>& c);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
};

}  // namespace Vorlund
