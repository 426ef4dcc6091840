#pragma once
// Taking objects from and giving them back to framework pools. A missing pool hands out
// nothing and takes nothing back.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/reflect/ClassBuilder.h"

#if __has_include("framework/pools/VL_PoolObject.h")
#include "framework/pools/VL_PoolObject.h"
#define SQUAD_HAS_POOLS 1
#else
namespace Vorlund {
class VL_PoolObject;
}
#define SQUAD_HAS_POOLS 0
#endif

namespace game {

inline engine::Object* TakeFromPool(Vorlund::VL_PoolObject* pool, const glm::vec3& position, const glm::quat& rotation) {
#if SQUAD_HAS_POOLS
  return pool ? pool->Get(position, rotation) : nullptr;
#else
  (void)pool, (void)position, (void)rotation;
  return nullptr;
#endif
}

inline void RecycleToPool(Vorlund::VL_PoolObject* pool, engine::Object* object) {
#if SQUAD_HAS_POOLS
  if (pool && object) pool->Recycle(object);
#else
  (void)pool, (void)object;
#endif
}

template <class T>
void PoolField(engine::ClassBuilder<T>& c, const char* name, Vorlund::VL_PoolObject* T::*member) {
#if SQUAD_HAS_POOLS
  c.Field(name, member);
#else
  (void)c, (void)name, (void)member;
#endif
}

}  // namespace game
