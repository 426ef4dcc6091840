/*
 * Each physics callback reduces its collision to the object that owns the other collider and
 * invokes the matching response list with a handle to it.
 */
#include "framework/behaviours/CollisionCallbacks.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

namespace {
// A collision without a collider gives an empty handle. The lists are invoked all the same, so
// responses must be ready for one.
engine::Handle<engine::Object> OtherObject(const engine::Collision& collision) {
  return engine::Handle<engine::Object>(collision.collider ? &collision.collider->GetObject() : nullptr);
}
}  // namespace

void CollisionCallbacks::Reflect(engine::ClassBuilder<CollisionCallbacks>& c) {
  c.Field("onCollisionEnter", &CollisionCallbacks::onCollisionEnter)
      .Field("onCollisionStay", &CollisionCallbacks::onCollisionStay)
      .Field("onCollisionExit", &CollisionCallbacks::onCollisionExit);
}

void CollisionCallbacks::OnCollisionEnter(const engine::Collision& collision) {
  onCollisionEnter.Invoke(OtherObject(collision));
}

void CollisionCallbacks::OnCollisionStay(const engine::Collision& collision) {
  onCollisionStay.Invoke(OtherObject(collision));
}

void CollisionCallbacks::OnCollisionExit(const engine::Collision& collision) {
  onCollisionExit.Invoke(OtherObject(collision));
}

}  // namespace Vorlund
