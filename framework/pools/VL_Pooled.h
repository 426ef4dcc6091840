#pragma once
#include "engine/core/Component.h"

namespace Vorlund {

class VL_PoolObject;

// Put on every copy by its pool (never by hand), so that deactivating the object by any means
// returns it to the pool and destroying it by any means takes it out.
class VL_Pooled : public engine::Component {
 public:
  bool IsBeeingDestroyed = false;  // set when the engine destroys the object
  VL_PoolObject* Pooler = nullptr;

 protected:
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace Vorlund
