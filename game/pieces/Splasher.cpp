#include "game/pieces/Splasher.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/VFXManager.h"

namespace game {

void Splasher::Reflect(engine::ClassBuilder<Splasher>&) {}

void Splasher::Start() {
  // The scene's effects manager: the first one found among the scene's objects.
  if (engine::Scene* scene = GetObject().GetScene()) {
    for (size_t i = 0; i < scene->RootCount() && !manager_; ++i)
      manager_ = scene->Root(i)->GetComponentInChildren<VFXManager>();
  }
}

void Splasher::OnContact(const engine::Object& other, const glm::vec3& point) {
  if (!IsActiveAndEnabled() || other.Tag() != kWaterTag) return;
  if (VFXManager* m = manager_.Get()) m->PlayWaterSplash(point);
  SetEnabled(false);
}

}  // namespace game
