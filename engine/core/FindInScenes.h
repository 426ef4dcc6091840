#pragma once
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// The first T of the loaded scenes, scene by scene and depth first through each root; active
// objects only unless includeInactive.
template <class T>
T* FindInLoadedScenes(World& world, bool includeInactive = false) {
  for (size_t s = 0; s < world.SceneCount(); ++s) {
    Scene* scene = world.SceneAt(s);
    if (!scene->IsLoaded()) continue;
    for (size_t r = 0; r < scene->RootCount(); ++r)
      if (T* found = scene->Root(r)->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace engine
