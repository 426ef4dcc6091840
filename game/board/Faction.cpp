/*
 * Keeps a faction's active soldiers as a list of handles, in the order they registered.
 */
#include "game/board/Faction.h"

#include <algorithm>

#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

void Faction::Reflect(engine::ClassBuilder<Faction>& c) { c.Field("isPlayer", &Faction::isPlayer); }

void Faction::RegisterActive(SoldierPiece* soldier) { activePieces_.emplace_back(soldier); }

void Faction::UnregisterActive(SoldierPiece* soldier) {
  // Compares the object each handle resolves to; one entry goes per call, so a soldier registered
  // twice needs two calls.
  auto it = std::find_if(activePieces_.begin(), activePieces_.end(),
                         [&](const engine::Handle<SoldierPiece>& h) { return h.Get() == soldier; });
  if (it != activePieces_.end()) activePieces_.erase(it);
}

}  // namespace game
