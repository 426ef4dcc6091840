#include "game/pieces/VFXManager.h"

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

engine::Object* VFXManager::PlayFx(Vorlund::VL_PoolObject* pool, const glm::vec3& point) {
  return pool ? pool->Get(point, glm::quat(1, 0, 0, 0)) : nullptr;
}

void VFXManager::PlayBulletHit(glm::vec3 point) { PlayFx(bulletHitPool, point); }
void VFXManager::PlayBulletExplosion(glm::vec3 point) { PlayFx(bulletExplosionPool, point); }
void VFXManager::PlayWaterSplash(glm::vec3 point) { PlayFx(waterSplashPool, point); }

}  // namespace game
