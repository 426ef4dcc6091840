#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Vorlund {

// A manager that lives across scene loads, one per world: the first to awake becomes the
// instance and is kept; a later copy destroys its own object. Returns whether self is kept.
template <class T>
bool KeepSingleInstance(T& self, engine::Handle<T>& instance) {
  if (instance && instance.Get() != &self) {
    self.GetWorld().Destroy(&self.GetObject());
    return false;
  }
  instance = &self;
  self.GetWorld().DontDestroyOnLoad(&self.GetObject());
  return true;
}

}  // namespace Vorlund
