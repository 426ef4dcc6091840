/*
 * Turns win, lose and start events into panels. A win or lose event schedules ShowWin or ShowLose
 * under the shared name "show", and Hide cancels that name before it switches both panels off. The
 * stars are counted when the panel opens, not when the event arrives, so a count written during
 * the delay is still shown.
 */
#include "game/hud/LevelResultBanner.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Image.h"

namespace game {

void LevelResultBanner::Reflect(engine::ClassBuilder<LevelResultBanner>& c) {
  c.Field("onLevelWinEvent", &LevelResultBanner::onLevelWinEvent)
      .Field("onLevelLoseEvent", &LevelResultBanner::onLevelLoseEvent)
      .Field("onLevelStartEvent", &LevelResultBanner::onLevelStartEvent)
      .Field("starsEarned", &LevelResultBanner::starsEarned)
      .Field("winPanel", &LevelResultBanner::winPanel)
      .Field("losePanel", &LevelResultBanner::losePanel)
      .Field("stars", &LevelResultBanner::stars)
      .Field("starOnColor", &LevelResultBanner::starOnColor)
      .Field("starOffColor", &LevelResultBanner::starOffColor)
      .Field("showDelay", &LevelResultBanner::showDelay)
      .Method("ShowWin", &LevelResultBanner::ShowWin)
      .Method("ShowLose", &LevelResultBanner::ShowLose)
      .Method("Hide", &LevelResultBanner::Hide);
}

void LevelResultBanner::OnEnable() {
  if (onLevelWinEvent) onLevelWinEvent->Register<&LevelResultBanner::OnWin>(this);
  if (onLevelLoseEvent) onLevelLoseEvent->Register<&LevelResultBanner::OnLose>(this);
  if (onLevelStartEvent) onLevelStartEvent->Register<&LevelResultBanner::Hide>(this);
  Hide();
}

void LevelResultBanner::OnDisable() {
  if (onLevelWinEvent) onLevelWinEvent->Unregister<&LevelResultBanner::OnWin>(this);
  if (onLevelLoseEvent) onLevelLoseEvent->Unregister<&LevelResultBanner::OnLose>(this);
  if (onLevelStartEvent) onLevelStartEvent->Unregister<&LevelResultBanner::Hide>(this);
  // Drops a result still waiting for its delay; its callback holds a plain pointer to this
  // component.
  CancelInvoke("show");
}

void LevelResultBanner::ShowWin() {
  const int earned = starsEarned ? starsEarned->Value() : 0;
  // Stars fill from the front: with 2 earned, indexes 0 and 1 get starOnColor and index 2 gets
  // starOffColor. Without starsEarned the count is 0.
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::Image* star = stars[i].Get()) star->SetColor(static_cast<int>(i) < earned ? starOnColor : starOffColor);
  if (losePanel) losePanel->SetActive(false);
  if (winPanel) winPanel->SetActive(true);
}

void LevelResultBanner::ShowLose() {
  if (winPanel) winPanel->SetActive(false);
  if (losePanel) losePanel->SetActive(true);
}

void LevelResultBanner::Hide() {
  // Without this, a restart within the delay would let the old result open its panel over the new
  // level.
  CancelInvoke("show");
  if (winPanel) winPanel->SetActive(false);
  if (losePanel) losePanel->SetActive(false);
}

}  // namespace game
