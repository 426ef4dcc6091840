#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Handle.h"
#include "game/board/BulletHandlerPiece.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

// One side of the game and its soldiers that are active right now. Soldiers register as they
// become active and unregister as they stop; the asset outlives levels.
class Faction : public engine::Asset {
 public:
  bool isPlayer = false;

  static void Reflect(engine::ClassBuilder<Faction>& c);

  bool IsPlayer() const { return isPlayer; }
  const std::vector<engine::Handle<BulletHandlerPiece>>& ActivePieces() const { return activePieces_; }
  // Appends, without a check for duplicates.
  void RegisterActive(BulletHandlerPiece* soldier);
  // Removes the first entry of soldier, if any.
  void UnregisterActive(BulletHandlerPiece* soldier);

 private:
  std::vector<engine::Handle<BulletHandlerPiece>> activePieces_;
};

}  // namespace game
