#pragma once
#include "engine/core/Handle.h"

namespace engine {

// Root of objects, components and assets: things that have a class in the type registry,
// can be the target of an authored response, and can be held by a handle.
class Reflectable : public Lifetimed {
 public:
  ~Reflectable() override = default;
};

}  // namespace engine
