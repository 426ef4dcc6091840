#pragma once
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "framework/levels/VL_LevelsSettings.h"

namespace game {

// A component on the root of a level's template in the level list (the level's data, its turn
// loop), or null: the interface reads a level's settings without waiting for it to load.
template <class T>
T* LevelTemplateComponent(const Vorlund::VL_LevelsSettings* levels, int levelIndex) {
  const engine::Template* level = levels ? levels->GetLevel(levelIndex) : nullptr;
  engine::Object* root = level ? level->Root() : nullptr;
  return root ? root->GetComponent<T>() : nullptr;
}

}  // namespace game
