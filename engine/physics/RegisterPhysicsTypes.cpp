/*
 * Ties the names used for reflection to the members of the physics components and enters their
 * classes in the type registry. Each Reflect lists only what its own class adds, so BoxCollider
 * gives just size while isTrigger, center, friction and bounciness come under Collider, the base
 * it is registered with. The names are separate strings, so renaming a C++ member leaves the
 * reflected name as it was.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"

namespace engine {

void Rigidbody::Reflect(ClassBuilder<Rigidbody>& c) {
  c.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Method("SetIsKinematic", &Rigidbody::SetIsKinematic)
      .Method("WakeUp", &Rigidbody::WakeUp);
}

void Collider::Reflect(ClassBuilder<Collider>& c) {
  c.Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("friction", &Collider::friction)
      .Field("bounciness", &Collider::bounciness);
}

void BoxCollider::Reflect(ClassBuilder<BoxCollider>& c) { c.Field("size", &BoxCollider::size); }
void SphereCollider::Reflect(ClassBuilder<SphereCollider>& c) { c.Field("radius", &SphereCollider::radius); }
void CapsuleCollider::Reflect(ClassBuilder<CapsuleCollider>& c) {
  c.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

// Collider goes in before the three shapes that name it as their base.
void RegisterPhysicsTypes(TypeRegistry& registry) {
  RegisterClass<Rigidbody, Component>(registry, "Rigidbody");
  RegisterClass<Collider, Component>(registry, "Collider");
  RegisterClass<BoxCollider, Collider>(registry, "BoxCollider");
  RegisterClass<SphereCollider, Collider>(registry, "SphereCollider");
  RegisterClass<CapsuleCollider, Collider>(registry, "CapsuleCollider");
}

}  // namespace engine
