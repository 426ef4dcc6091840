/*
 * Writes the move count, and the level's target when there is one, to a label. Both the move
 * counter and the level index can trigger Refresh, which rebuilds the text through Describe, so a
 * level change also picks up the new target.
 */
#include "game/hud/MovesLabel.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelTemplates.h"
#include "game/turns/CoreLoopManager.h"

namespace game {

void MovesLabel::Reflect(engine::ClassBuilder<MovesLabel>& c) {
  c.Field("playerMoves", &MovesLabel::playerMoves)
      .Field("levelIndex", &MovesLabel::levelIndex)
      .Field("levelsSettings", &MovesLabel::levelsSettings)
      .Field("label", &MovesLabel::label)
      .Field("prefix", &MovesLabel::prefix)
      .Method("Refresh", &MovesLabel::Refresh);
}

void MovesLabel::OnEnable() {
  if (playerMoves && playerMoves->changed) {
    movesChanged_ = playerMoves->changed;
    movesChanged_->Register<&MovesLabel::OnChanged>(this);
  }
  // When both variables share one channel, a second registration is skipped and levelChanged_
  // stays null, so OnDisable unregisters just once.
  if (levelIndex && levelIndex->changed && levelIndex->changed != movesChanged_) {
    levelChanged_ = levelIndex->changed;
    levelChanged_->Register<&MovesLabel::OnChanged>(this);
  }
  Refresh();
}

void MovesLabel::OnDisable() {
  if (movesChanged_) movesChanged_->Unregister<&MovesLabel::OnChanged>(this);
  if (levelChanged_) levelChanged_->Unregister<&MovesLabel::OnChanged>(this);
  movesChanged_ = levelChanged_ = nullptr;
}

std::string MovesLabel::Describe() const {
  std::string text = prefix + std::to_string(playerMoves ? playerMoves->Value() : 0);
  // The target comes from the level's template, so it is known before the level itself is loaded.
  const CoreLoopManager* loop = levelIndex ? LevelTemplateComponent<CoreLoopManager>(levelsSettings, levelIndex->Value()) : nullptr;
  if (loop) text += " / " + std::to_string(loop->targetMoves);
  return text;
}

void MovesLabel::Refresh() {
  if (label) label->SetText(Describe());
}

}  // namespace game
