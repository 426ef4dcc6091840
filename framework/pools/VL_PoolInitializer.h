#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "framework/pools/VL_PoolObject.h"

namespace Vorlund {

// Builds its pools when it is created, so that their backlog is made before play needs it.
class VL_PoolInitializer : public engine::Component {
 public:
  std::vector<VL_PoolObject*> pools;

 protected:
  void Awake() override {
    for (VL_PoolObject* pool : pools)
      if (pool) pool->Init();
  }
};

}  // namespace Vorlund
