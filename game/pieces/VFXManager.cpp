#include "game/pieces/VFXManager.h"

#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/PoolAccess.h"

namespace game {

void VFXManager::Reflect(engine::ClassBuilder<VFXManager>& c) {
  PoolField(c, "bulletExplosionPool", &VFXManager::bulletExplosionPool);
  PoolField(c, "bulletHitPool", &VFXManager::bulletHitPool);
  PoolField(c, "waterSplashPool", &VFXManager::waterSplashPool);
  c.Method("PlayBulletHit", &VFXManager::PlayBulletHit)
      .Method("PlayBulletExplosion", &VFXManager::PlayBulletExplosion)
      .Method("PlayWaterSplash", &VFXManager::PlayWaterSplash);
}

engine::Object* VFXManager::PlayFx(Vorlund::VL_PoolObject* pool, const glm::vec3& point) {
  return TakeFromPool(pool, point, glm::quat(1, 0, 0, 0));
}

void VFXManager::PlayBulletHit(glm::vec3 point) { PlayFx(bulletHitPool, point); }
void VFXManager::PlayBulletExplosion(glm::vec3 point) { PlayFx(bulletExplosionPool, point); }
void VFXManager::PlayWaterSplash(glm::vec3 point) { PlayFx(waterSplashPool, point); }

}  // namespace game
