/*
 * Waits for level-loaded events and activates obj at the first one that finds the current level
 * index high enough, then disables itself.
 */
#include "game/hud/UnlockAtLevel.h"

#include "engine/reflect/ClassBuilder.h"

namespace game {

void UnlockAtLevel::Reflect(engine::ClassBuilder<UnlockAtLevel>& c) {
  c.Field("level", &UnlockAtLevel::level)
      .Field("obj", &UnlockAtLevel::obj)
      .Field("currentLevelIndex", &UnlockAtLevel::currentLevelIndex)
      .Field("onLevelLoaded", &UnlockAtLevel::onLevelLoaded)
      .Method("Check", &UnlockAtLevel::Check);
}

void UnlockAtLevel::OnEnable() {
  if (onLevelLoaded) onLevelLoaded->Register<&UnlockAtLevel::Check>(this);
}

void UnlockAtLevel::OnDisable() {
  if (onLevelLoaded) onLevelLoaded->Unregister<&UnlockAtLevel::Check>(this);
}

void UnlockAtLevel::Check() {
  // With level 5, an index of 4 leaves the component waiting for the next event, while 5 passes.
  if (!currentLevelIndex || currentLevelIndex->Value() < level) return;
  if (engine::Object* shown = obj.Get()) shown->SetActive(true);
  SetEnabled(false);  // stays shown
}

}  // namespace game
