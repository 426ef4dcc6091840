/*
 * Keeps a side's active soldiers as a list of handles, and rebuilds that list for a copied world
 * by swapping each soldier for its copy.
 */
#include "game/board/Faction.h"

#include <algorithm>

#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/SoldierPiece.h"
#include "engine/reflect/LoadContext.h"

namespace game {

void Faction::Reflect(engine::ClassBuilder<Faction>& c) { c.Field("isPlayer", &Faction::isPlayer); }

void Faction::RegisterActive(SoldierPiece* soldier) { activePieces_.emplace_back(soldier); }

void Faction::UnregisterActive(SoldierPiece* soldier) {
  auto it = std::find_if(activePieces_.begin(), activePieces_.end(),
                         [&](const engine::Handle<SoldierPiece>& h) { return h.Get() == soldier; });
  if (it != activePieces_.end()) activePieces_.erase(it);
}

void Faction::CopyRunningState(const engine::Asset& original, const engine::CloneContext& context) {
  const auto* from = dynamic_cast<const Faction*>(&original);
  if (!from) return;
  activePieces_.clear();
  // A soldier without a copy in this context is left out, so the copied list can be shorter than
  // the original's.
  for (const auto& soldier : from->activePieces_)
    if (SoldierPiece* copy = context.Remapped(soldier.Get())) activePieces_.emplace_back(copy);
}

}  // namespace game
