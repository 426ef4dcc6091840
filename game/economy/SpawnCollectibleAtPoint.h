#pragma once
#include <glm/glm.hpp>

#include "engine/events/Action.h"
#include "engine/reflect/ReflectFwd.h"

namespace Vorlund {
class VL_PoolObject;
}

namespace game {

// Puts a pooled object (a key, say) where something died; a collectible piece is picked up at
// once when autoCollect is set.
class SpawnCollectibleAtPoint : public engine::PointAction {
 public:
  Vorlund::VL_PoolObject* pool = nullptr;
  bool autoCollect = false;

  static void Reflect(engine::ClassBuilder<SpawnCollectibleAtPoint>& c);

  void Do(const glm::vec3& position) override;
};

}  // namespace game
