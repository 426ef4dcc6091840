#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

class SoldierPiece;

// One side of the game and its soldiers that are active right now. Soldiers register as they
// become active and unregister as they stop; the asset outlives levels.
class Faction : public engine::Asset {
 public:
  bool isPlayer = false;

  static void Reflect(engine::ClassBuilder<Faction>& c);

  bool IsPlayer() const { return isPlayer; }
  const std::vector<engine::Handle<SoldierPiece>>& ActivePieces() const { return activePieces_; }
  // Appends, without a check for duplicates.
  void RegisterActive(SoldierPiece* soldier);
  // Removes the first entry of soldier, if any.
  void UnregisterActive(SoldierPiece* soldier);
  // The original's active soldiers, as their copies, in its order.
  void CopyRunningState(const engine::Asset& original, const engine::CloneContext& context) override;

 private:
  std::vector<engine::Handle<SoldierPiece>> activePieces_;
};

}  // namespace game
