/*
 * Turns the first touch of water into a single splash: both physics callbacks work out a point and
 * pass it to OnContact, which checks the tag and plays the effect.
 */
#include "game/pieces/Splasher.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/VFXManager.h"

namespace game {

void Splasher::Reflect(engine::ClassBuilder<Splasher>&) {}

void Splasher::Start() {
  if (engine::Scene* scene = GetObject().GetScene()) manager_ = VFXManager::InScene(*scene);
}

void Splasher::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider) return;
  const glm::vec3 point = collision.contacts.empty() ? GetTransform().Position() : collision.contacts[0].point;
  OnContact(collision.collider->GetObject(), point);
}

void Splasher::OnTriggerEnter(engine::Collider& other) {
  // A trigger reports no contact points: the splash is where the water is nearest.
  OnContact(other.GetObject(), other.ClosestPoint(GetTransform().Position()));
}

void Splasher::OnContact(const engine::Object& other, const glm::vec3& point) {
  if (!IsActiveAndEnabled() || other.Tag() != kWaterTag) return;
  if (VFXManager* m = manager_.Get()) m->PlayWaterSplash(point);
  // This is what limits it to one splash, as the check above turns later contacts away. It happens
  // even when no manager was found.
  SetEnabled(false);
}

}  // namespace game
