#pragma once
#include <string>

#include "engine/reflect/ResponseList.h"
#include "game/board/ChessboardPiece.h"
#include "game/levels/ISavable.h"

namespace game {

// A piece that is picked up (keys). Whether it was collected is kept in the level's save.
class CollectiblePiece : public ChessboardPiece, public ISavable {
 public:
  engine::ResponseList<> onCollect;

  static void Reflect(engine::ClassBuilder<CollectiblePiece>& c);

  bool Collected() const { return collected_; }
  // OnCollect, then the onCollect responses; nothing once collected. Whether the pickup
  // succeeded, and so Collected, is the subclass's to decide.
  void Collect();

  // "1" while the piece is still on the board, "0" once collected.
  std::string GetSaveString() const override;
  // Collected unless s is "1"; the object is shown only while not collected.
  void LoadSaveString(const std::string& s) override;

 protected:
  void CopyRunningState(const engine::Component& original, const engine::CloneContext& context) override;
  virtual void OnCollect() {}
  void SetCollected(bool value) { collected_ = value; }

 private:
  bool collected_ = false;
};

}  // namespace game
