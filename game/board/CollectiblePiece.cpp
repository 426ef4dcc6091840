/*
 * Runs a pickup until the subclass marks it collected, and turns that flag to and from its save
 * text.
 */
#include "game/board/CollectiblePiece.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/LoadContext.h"

namespace game {

void CollectiblePiece::Reflect(engine::ClassBuilder<CollectiblePiece>& c) {
  c.Field("onCollect", &CollectiblePiece::onCollect).Method("Collect", &CollectiblePiece::Collect);
}

void CollectiblePiece::Collect() {
  if (collected_) return;
  // The responses run even when OnCollect leaves the flag false, and a later call then tries
  // again.
  OnCollect();
  onCollect.Invoke();
}

std::string CollectiblePiece::GetSaveString() const { return collected_ ? "0" : "1"; }

void CollectiblePiece::LoadSaveString(const std::string& s) {
  collected_ = s != "1";
  // Also shows the object again when the save was made before the pickup.
  GetObject().SetActive(!collected_);
}

void CollectiblePiece::CopyRunningState(const engine::Component& original, const engine::CloneContext& context) {
  ChessboardPiece::CopyRunningState(original, context);
  const auto& from = static_cast<const CollectiblePiece&>(original);
  collected_ = from.collected_;
}

}  // namespace game
