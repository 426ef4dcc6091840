#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine
namespace Vorlund {
class VL_PoolObject;
}

namespace game {

// Shows the pooled bullet and water effects at the points the bullet channels carry.
class VFXManager : public engine::Component {
 public:
  Vorlund::VL_PoolObject* bulletExplosionPool = nullptr;
  Vorlund::VL_PoolObject* bulletHitPool = nullptr;
  Vorlund::VL_PoolObject* waterSplashPool = nullptr;

  static void Reflect(engine::ClassBuilder<VFXManager>& c);

  // An effect from pool at point with no rotation; null when the pool hands out nothing.
  engine::Object* PlayFx(Vorlund::VL_PoolObject* pool, const glm::vec3& point);
  void PlayBulletHit(glm::vec3 point);
  void PlayBulletExplosion(glm::vec3 point);
  void PlayWaterSplash(glm::vec3 point);

  // The scene's effects manager: the first found among its objects. Looked up once per scene
  // and kept while it lives (a miss is kept for the frame), so a board of pieces starting
  // together does not search the scene once each.
  static VFXManager* InScene(engine::Scene& scene);
};

}  // namespace game
