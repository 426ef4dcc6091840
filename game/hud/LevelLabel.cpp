/*
 * Composes the label from the level number and an optional title, and shows it again on each level
 * change while the component is enabled.
 */
#include "game/hud/LevelLabel.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelTemplates.h"
#include "game/levels/KVRLevelData.h"

namespace game {

void LevelLabel::Reflect(engine::ClassBuilder<LevelLabel>& c) {
  c.Field("levelsSettings", &LevelLabel::levelsSettings)
      .Field("tutorialName", &LevelLabel::tutorialName)
      .Method("Refresh", &LevelLabel::Refresh);
}

void LevelLabel::OnEnable() {
  VL_LevelLabel::OnEnable();
  if (currentLevel && currentLevel->changed) {
    // Remembers the channel itself, so OnDisable unregisters from the same one even if
    // currentLevel has changed since.
    registered_ = currentLevel->changed;
    registered_->Register<&LevelLabel::OnLevelChanged>(this);
  }
  Refresh();
}

void LevelLabel::OnDisable() {
  VL_LevelLabel::OnDisable();
  if (registered_) registered_->Unregister<&LevelLabel::OnLevelChanged>(this);
  registered_ = nullptr;
}

std::string LevelLabel::Compose(int level) const {
  // With the title Patrols, level 0 gives "Tutorial: Patrols" under the default name; no data or
  // an empty title leaves the bare text.
  std::string text = level == 0 ? tutorialName : VL_LevelLabel::Compose(level);
  if (const KVRLevelData* data = LevelTemplateComponent<KVRLevelData>(levelsSettings, level))
    if (!data->LevelTitle().empty()) text += ": " + data->LevelTitle();
  return text;
}

}  // namespace game
