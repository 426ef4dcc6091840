/*
 * Keeps a level label in step with the level: the loaded channel writes the composed text for the
 * current level, and the gameplay end channel blanks it if hiding is switched on.
 */
#include "framework/levels/VL_LevelLabel.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

namespace Vorlund {

void VL_LevelLabel::Reflect(engine::ClassBuilder<VL_LevelLabel>& c) {
  c.Field("settings", &VL_LevelLabel::settings)
      .Field("labelText", &VL_LevelLabel::labelText)
      .Field("hideOnLevelEnd", &VL_LevelLabel::hideOnLevelEnd)
      .Field("label", &VL_LevelLabel::label)
      .Field("currentLevel", &VL_LevelLabel::currentLevel)
      .Field("onLevelLoadedEvent", &VL_LevelLabel::onLevelLoadedEvent)
      .Field("onGameplayEndEvent", &VL_LevelLabel::onGameplayEndEvent)
      .Method("ShowLabel", &VL_LevelLabel::ShowLabel)
      .Method("HideLabel", &VL_LevelLabel::HideLabel);
}

void VL_LevelLabel::OnEnable() {
  // Copies are kept so that OnDisable leaves the channels it registered on, even if the fields
  // have been changed since.
  loadedRegistered_ = onLevelLoadedEvent;
  endRegistered_ = onGameplayEndEvent;
  if (loadedRegistered_) loadedRegistered_->Register<&VL_LevelLabel::ShowLabel>(this);
  if (endRegistered_) endRegistered_->Register<&VL_LevelLabel::HideLabel>(this);
}

void VL_LevelLabel::OnDisable() {
  if (loadedRegistered_) loadedRegistered_->Unregister<&VL_LevelLabel::ShowLabel>(this);
  if (endRegistered_) endRegistered_->Unregister<&VL_LevelLabel::HideLabel>(this);
  loadedRegistered_ = endRegistered_ = nullptr;
}

void VL_LevelLabel::ShowLabel() {
  // With no level variable there is no number to compose, so the label keeps its present text.
  if (!currentLevel) return;
  if (engine::Text* t = label.Get()) t->SetText(Compose(currentLevel->Value()));
}

void VL_LevelLabel::HideLabel() {
  if (!HideOnLevelEnd()) return;
  // Only the text is emptied; the component stays registered, so the next load fills the label
  // again.
  if (engine::Text* t = label.Get()) t->SetText("");
}

}  // namespace Vorlund
