/*
 * Fills a fixed set of icon slots with the soldier types found in the player's army. Show only
 * schedules the reading; FindAllSoldierTypes then clears the slots, gathers the types and pops in
 * one icon for each. Hide cancels a reading still waiting and shrinks the icons away.
 */
#include "game/hud/SoldierIcons.h"

#include <algorithm>

#include "engine/core/FindInScenes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Image.h"
#include "game/hud/HudPop.h"
#include "game/pieces/SoldierPiece.h"
#include "game/pieces/SoldierSheetData.h"
#include "game/turns/PlayerArmy.h"

namespace game {

void SoldierIcons::Reflect(engine::ClassBuilder<SoldierIcons>& c) {
  c.Field("iconSlots", &SoldierIcons::iconSlots)
      .Field("delay", &SoldierIcons::delay)
      .Method("Show", &SoldierIcons::Show)
      .Method("FindAllSoldierTypes", &SoldierIcons::FindAllSoldierTypes)
      .Method("Hide", &SoldierIcons::Hide);
}

void SoldierIcons::Show() {
  Invoke("FindAllSoldierTypes", delay.Value(), [this] { FindAllSoldierTypes(); });
}

void SoldierIcons::FindAllSoldierTypes() {
  // All slots are cleared first, so an army with fewer types, or no army at all, leaves no old
  // icons behind.
  for (auto& slot : iconSlots)
    if (engine::Image* image = slot.Get()) image->GetObject().SetActive(false);
  const PlayerArmy* army = engine::FindInLoadedScenes<PlayerArmy>(GetWorld());
  if (!army) return;
  std::vector<const SoldierSheetData*> types;
  for (const auto& piece : army->pieces) {
    const SoldierPiece* soldier = piece.Get();
    const SoldierSheetData* info = soldier ? soldier->Info() : nullptr;
    // Types are compared by the address of their sheet: pieces with sheets A, B, A give two icons,
    // A then B.
    if (info && std::find(types.begin(), types.end(), info) == types.end()) types.push_back(info);
  }
  // Types beyond the number of slots are left out.
  for (size_t i = 0; i < types.size() && i < iconSlots.size(); ++i)
    if (engine::Image* image = iconSlots[i].Get()) {
      image->SetSprite(types[i]->soldierIcon);
      HudPopIn(image->GetObject());
    }
}

void SoldierIcons::Hide() {
  // Otherwise a reading scheduled by Show could bring the icons back after they were hidden.
  CancelInvoke("FindAllSoldierTypes");
  for (auto& slot : iconSlots)
    if (engine::Image* image = slot.Get()) HudPopOut(image->GetObject());
}

}  // namespace game
