/*
 * Enables an image when the level list marks the current level as hard and disables it otherwise;
 * it doesn't listen for level changes, so SetIcon has to be called after each one.
 */
#include "game/hud/HardLevelUI.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Image.h"
#include "game/hud/LevelTemplates.h"
#include "game/levels/KVRLevelData.h"

namespace game {

void HardLevelUI::Reflect(engine::ClassBuilder<HardLevelUI>& c) {
  c.Field("image", &HardLevelUI::image)
      .Field("currentLevelIndex", &HardLevelUI::currentLevelIndex)
      .Field("levelsSettings", &HardLevelUI::levelsSettings)
      .Method("SetIcon", &HardLevelUI::SetIcon);
}

void HardLevelUI::SetIcon() {
  if (!currentLevelIndex) return;
  const KVRLevelData* data = LevelTemplateComponent<KVRLevelData>(levelsSettings, currentLevelIndex->Value());
  // When the level has no data, the image keeps whatever state it had.
  if (engine::Image* shown = image.Get(); shown && data) shown->SetEnabled(data->HardLevel());
}

}  // namespace game
