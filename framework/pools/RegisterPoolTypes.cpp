#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/pools/VL_PoolInitializer.h"
#include "framework/pools/VL_PoolObject.h"
#include "framework/pools/VL_Pooled.h"

namespace Vorlund {

void RegisterPoolTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_PoolObject, engine::Asset>(registry, "VL_PoolObject");
  // Added by its pool, never authored: a copy of a pooled object belongs to no pool.
  engine::RegisterClass<VL_Pooled, engine::Component>(registry, "VL_Pooled");
  auto& initializer = engine::RegisterClass<VL_PoolInitializer, engine::Component>(registry, "VL_PoolInitializer");
  engine::ClassBuilder<VL_PoolInitializer>(initializer).Field("pools", &VL_PoolInitializer::pools);
}

}  // namespace Vorlund
