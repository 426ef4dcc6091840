/*
 * Takes an object from the pool at the given point, unrotated, and on request collects it
 * immediately.
 */
#include "game/economy/SpawnCollectibleAtPoint.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/board/CollectiblePiece.h"

namespace game {

void SpawnCollectibleAtPoint::Reflect(engine::ClassBuilder<SpawnCollectibleAtPoint>& c) {
  c.Field("pool", &SpawnCollectibleAtPoint::pool).Field("autoCollect", &SpawnCollectibleAtPoint::autoCollect);
}

void SpawnCollectibleAtPoint::Do(const glm::vec3& position) {
  if (!pool) return;
  // glm::quat takes w first, so this is the identity rotation.
  engine::Object* spawned = pool->Get(position, glm::quat(1, 0, 0, 0));
  if (!spawned || !autoCollect) return;
  // An object without a CollectiblePiece just stays where it was placed.
  if (auto* piece = spawned->GetComponent<CollectiblePiece>()) piece->Collect();
}

}  // namespace game
