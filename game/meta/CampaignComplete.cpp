/*
 * Shows a panel for a limited time after the first win of the last level. The work is split over
 * two events: the win sets pending_ and a stored mark, and the opening of the win screen shows the
 * panel, so the win must be raised first. The panel is hidden again by the timer or when the win
 * screen closes.
 */
#include "game/meta/CampaignComplete.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/routines/Routine.h"
#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_LevelsSettings.h"

namespace game {

void CampaignComplete::Reflect(engine::ClassBuilder<CampaignComplete>& c) {
  c.Field("levelsSettings", &CampaignComplete::levelsSettings)
      .Field("currentLevel", &CampaignComplete::currentLevel)
      .Field("onLevelWinEvent", &CampaignComplete::onLevelWinEvent)
      .Field("onWinScreenOpen", &CampaignComplete::onWinScreenOpen)
      .Field("onWinScreenClose", &CampaignComplete::onWinScreenClose)
      .Field("panel", &CampaignComplete::panel)
      .Field("showSeconds", &CampaignComplete::showSeconds);
}

void CampaignComplete::Awake() { Hide(); }

void CampaignComplete::OnEnable() {
  if (onLevelWinEvent) onLevelWinEvent->Register<&CampaignComplete::OnWin>(this);
  if (onWinScreenOpen) onWinScreenOpen->Register<&CampaignComplete::OnOpen>(this);
  if (onWinScreenClose) onWinScreenClose->Register<&CampaignComplete::Hide>(this);
}

// Must mirror OnEnable pair by pair, or a disabled component would still be called.
void CampaignComplete::OnDisable() {
  if (onLevelWinEvent) onLevelWinEvent->Unregister<&CampaignComplete::OnWin>(this);
  if (onWinScreenOpen) onWinScreenOpen->Unregister<&CampaignComplete::OnOpen>(this);
  if (onWinScreenClose) onWinScreenClose->Unregister<&CampaignComplete::Hide>(this);
}

void CampaignComplete::OnWin() {
  if (!levelsSettings || !currentLevel) return;
  auto& store = GetWorld().Store();
  const int last = levelsSettings->LevelCount();
  // The level number is compared with the count, so it runs from 1: with 30 levels, only 30
  // passes. A nonzero stored mark means an earlier win already counted.
  if (last < 1 || currentLevel->Value() != last || store.GetInt(key) != 0) return;
  // Stored at the win, so winning the last level again does not bring the panel back.
  store.SetInt(key, 1);
  pending_ = true;
}

void CampaignComplete::OnOpen() {
  if (!pending_) return;
  // Cleared before the panel check, so a missing panel uses up the request too.
  pending_ = false;
  engine::Object* o = panel.Get();
  if (!o) return;
  o->SetActive(true);
  // Copied so that the wait keeps the duration read at opening.
  const float seconds = showSeconds;
  StartRoutine(engine::FromLambda([this, seconds]() -> engine::Routine {
    co_await engine::WaitRealSeconds(seconds);
    Hide();
  }));
}

void CampaignComplete::Hide() {
  if (engine::Object* o = panel.Get()) o->SetActive(false);
}

}  // namespace game
