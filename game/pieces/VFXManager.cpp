/*
 * Plays pooled effects at a given point and finds the manager that serves a scene. InScene asks a
 * lookup system held by the scene's world, which remembers the outcome of its search for each
 * scene.
 */
#include "game/pieces/VFXManager.h"

#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/World.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/pools/VL_PoolObject.h"

namespace game {

void VFXManager::Reflect(engine::ClassBuilder<VFXManager>& c) {
  c.Field("bulletExplosionPool", &VFXManager::bulletExplosionPool)
      .Field("bulletHitPool", &VFXManager::bulletHitPool)
      .Field("waterSplashPool", &VFXManager::waterSplashPool)
      .Method("PlayBulletHit", &VFXManager::PlayBulletHit)
      .Method("PlayBulletExplosion", &VFXManager::PlayBulletExplosion)
      .Method("PlayWaterSplash", &VFXManager::PlayWaterSplash);
}

namespace {

// Per world: the manager found for each scene.
class VFXManagerLookup final : public engine::System {
 public:
  using engine::System::System;

  VFXManager* Find(engine::Scene& scene) {
    Found& found = found_[&scene];
    // A kept manager counts only while it lives and still belongs to this scene.
    if (VFXManager* m = found.manager.Get(); m && m->GetObject().GetScene() == &scene) return m;
    const int64_t frame = GetWorld().GetTime().frameCount;
    // A miss holds for one frame: ten calls in frame 7 search once, and a call in frame 8 searches
    // again. The searched flag tells a real miss in frame 0 from a fresh entry, whose frame is
    // also 0.
    if (found.searched && !found.manager && found.frame == frame) return nullptr;
    // A manager that moved to another scene is still alive, and its handle would end the loop
    // below before it began.
    found.manager = nullptr;
    for (size_t i = 0; i < scene.RootCount() && !found.manager; ++i)
      found.manager = scene.Root(i)->GetComponentInChildren<VFXManager>();
    found.searched = true;
    found.frame = frame;
    return found.manager.Get();
  }

 private:
  struct Found {
    engine::Handle<VFXManager> manager;
    bool searched = false;
    int64_t frame = 0;
  };
  std::unordered_map<const engine::Scene*, Found> found_;
};

}  // namespace

VFXManager* VFXManager::InScene(engine::Scene& scene) { return scene.GetWorld().Get<VFXManagerLookup>().Find(scene); }

engine::Object* VFXManager::PlayFx(Vorlund::VL_PoolObject* pool, const glm::vec3& point) {
  // glm takes w first, so this is the identity rotation.
  return pool ? pool->Get(point, glm::quat(1, 0, 0, 0)) : nullptr;
}

void VFXManager::PlayBulletHit(glm::vec3 point) { PlayFx(bulletHitPool, point); }
void VFXManager::PlayBulletExplosion(glm::vec3 point) { PlayFx(bulletExplosionPool, point); }
void VFXManager::PlayWaterSplash(glm::vec3 point) { PlayFx(waterSplashPool, point); }

}  // namespace game
