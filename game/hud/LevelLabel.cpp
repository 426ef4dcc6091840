/*
 * Builds a text from the level number and the level's title and writes it to a label. OnEnable
 * subscribes to the number's channel and OnDisable lets go of it; each change in between rebuilds
 * the whole text through Refresh.
 */
#include "game/hud/LevelLabel.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelTemplates.h"
#include "game/levels/KVRLevelData.h"

namespace game {

void LevelLabel::Reflect(engine::ClassBuilder<LevelLabel>& c) {
  c.Field("levelIndex", &LevelLabel::levelIndex)
      .Field("levelsSettings", &LevelLabel::levelsSettings)
      .Field("label", &LevelLabel::label)
      .Field("prefix", &LevelLabel::prefix)
      .Field("tutorialName", &LevelLabel::tutorialName)
      .Method("Refresh", &LevelLabel::Refresh);
}

void LevelLabel::OnEnable() {
  if (levelIndex && levelIndex->changed) {
    // Remembered so that OnDisable unregisters from this same channel even if levelIndex has been
    // pointed elsewhere.
    registered_ = levelIndex->changed;
    registered_->Register<&LevelLabel::OnLevelChanged>(this);
  }
  // Catches up with changes made while the component was disabled.
  Refresh();
}

void LevelLabel::OnDisable() {
  if (registered_) registered_->Unregister<&LevelLabel::OnLevelChanged>(this);
  registered_ = nullptr;
}

void LevelLabel::Refresh() {
  if (!label || !levelIndex) return;
  const int level = levelIndex->Value();
  std::string text = level == 0 ? tutorialName : prefix + std::to_string(level);
  if (const KVRLevelData* data = LevelTemplateComponent<KVRLevelData>(levelsSettings, level))
    if (!data->LevelTitle().empty()) text += ": " + data->LevelTitle();
  label->SetText(text);
}

}  // namespace game
