/*
 * Moves two banners across the screen as the turn passes between the sides. Turn events and
 * SetPlayer or SetAI all lead to OnTurnChange, which opens a closed panel or slides the banners of
 * an open one. Open and Close use the shared pops, while ForceClose hides both banners at once.
 * isOpen decides which path a turn change takes.
 */
#include "game/hud/TurnPanel.h"

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Faction.h"
#include "game/hud/HudPop.h"

namespace game {

void TurnPanel::Reflect(engine::ClassBuilder<TurnPanel>& c) {
  c.Field("playerTurn", &TurnPanel::playerTurn)
      .Field("aiTurn", &TurnPanel::aiTurn)
      .Field("playerFaction", &TurnPanel::playerFaction)
      .Field("aiFaction", &TurnPanel::aiFaction)
      .Field("canvas", &TurnPanel::canvas)
      .Field("switchDuration", &TurnPanel::switchDuration)
      .Field("ease", &TurnPanel::ease)
      .Field("onChangeTurnEvent", &TurnPanel::onChangeTurnEvent)
      .Field("closeEvent", &TurnPanel::closeEvent)
      .Field("reloadEvent", &TurnPanel::reloadEvent)
      .Field("forceCloseEvent", &TurnPanel::forceCloseEvent)
      .Method("SetPlayer", &TurnPanel::SetPlayer)
      .Method("SetAI", &TurnPanel::SetAI)
      .Method("Open", &TurnPanel::Open)
      .Method("Close", &TurnPanel::Close)
      .Method("ForceClose", &TurnPanel::ForceClose);
}

void TurnPanel::OnEnable() {
  if (onChangeTurnEvent) onChangeTurnEvent->Register<&TurnPanel::OnTurnChange>(this);
  if (closeEvent) closeEvent->Register<&TurnPanel::Close>(this);
  // If both events are the same channel, Close is registered once and runs once per raise.
  if (reloadEvent && reloadEvent != closeEvent) reloadEvent->Register<&TurnPanel::Close>(this);
  if (forceCloseEvent) forceCloseEvent->Register<&TurnPanel::ForceClose>(this);
}

void TurnPanel::OnDisable() {
  if (onChangeTurnEvent) onChangeTurnEvent->Unregister<&TurnPanel::OnTurnChange>(this);
  if (closeEvent) closeEvent->Unregister<&TurnPanel::Close>(this);
  if (reloadEvent) reloadEvent->Unregister<&TurnPanel::Close>(this);
  if (forceCloseEvent) forceCloseEvent->Unregister<&TurnPanel::ForceClose>(this);
}

float TurnPanel::Width() const {
  const engine::RectTransform* rect = canvas.Get();
  return rect ? rect->Width() : 0.0f;
}

void TurnPanel::Place(engine::RectTransform* banner, float x, bool slide) {
  if (!banner) return;
  auto& tweens = GetWorld().Get<engine::TweenSystem>();
  // Slides are tracked by the banner and pops by the object's transform, so stopping a slide here
  // leaves a running pop alone.
  tweens.Kill(banner);
  if (slide)
    tweens.AnchorPos(*banner, {x, 0}, switchDuration).SetEase(ease);
  else
    banner->SetAnchoredPosition({x, 0});
}

void TurnPanel::OnTurnChange(Faction* const& faction) {
  // A turn change on a closed panel only opens it; Open puts the player's banner in the middle
  // whichever faction was passed.
  if (!isOpen) {
    Open();
    return;
  }
  const float w = Width();
  // The null test keeps a missing faction from matching a playerFaction that isn't set.
  if (faction && faction == playerFaction) {
    Place(playerTurn.Get(), 0, true);
    Place(aiTurn.Get(), w, true);
  } else if (faction && faction == aiFaction) {
    Place(aiTurn.Get(), 0, true);
    // The sides rest at opposite edges, the player's banner to the left and the other to the
    // right: with a width of 1000 they wait at -1000 and 1000.
    Place(playerTurn.Get(), -w, true);
  }
}

void TurnPanel::SetPlayer() {
  Faction* f = playerFaction;
  OnTurnChange(f);
}

void TurnPanel::SetAI() {
  Faction* f = aiFaction;
  OnTurnChange(f);
}

void TurnPanel::Open() {
  isOpen = true;
  // Both banners are placed without a slide before the pop, so they grow in where they belong.
  Place(playerTurn.Get(), 0, false);
  Place(aiTurn.Get(), Width(), false);
  for (engine::RectTransform* banner : {playerTurn.Get(), aiTurn.Get()})
    if (banner) HudPopIn(banner->GetObject());
}

void TurnPanel::Close() {
  // Cleared before the shrink ends, so a turn change during it calls Open, whose pop-in kills the
  // shrink and its hiding at the end.
  isOpen = false;
  for (engine::RectTransform* banner : {playerTurn.Get(), aiTurn.Get()})
    if (banner) HudPopOut(banner->GetObject());
}

void TurnPanel::ForceClose() {
  isOpen = false;
  auto& tweens = GetWorld().Get<engine::TweenSystem>();
  for (engine::RectTransform* banner : {playerTurn.Get(), aiTurn.Get()})
    if (banner) {
      // A banner can have a slide and a pop running together, each under its own target, so both
      // are killed before it is hidden.
      tweens.Kill(banner);
      tweens.Kill(&banner->GetObject().GetTransform());
      banner->GetObject().SetActive(false);
    }
}

}  // namespace game
