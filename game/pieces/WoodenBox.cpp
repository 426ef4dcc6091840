/*
 * Bullet hits and kills all end in DestroyBox, which takes effect once per box. Two flags carry
 * the state: destroyed_ says whether the box still stands, canDrop_ whether breaking it runs the
 * actions. A box can therefore stand with its drop already spent, as after loading "0", and then
 * breaks without running them.
 */
#include "game/pieces/WoodenBox.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/board/Cell.h"
#include "engine/reflect/LoadContext.h"

namespace game {

void WoodenBox::Reflect(engine::ClassBuilder<WoodenBox>& c) {
  c.Field("onDestroyActions", &WoodenBox::onDestroyActions)
      .Field("breakPool", &WoodenBox::breakPool)
      .Field("geometry", &WoodenBox::geometry)
      .Method("Kill", &WoodenBox::Kill)
      .Method("DestroyBox", &WoodenBox::DestroyBox);
}

void WoodenBox::OnBulletInteraction(Direction, BulletHandleMode mode) {
  if (mode == BulletHandleMode::TakeHit) DestroyBox();
}

void WoodenBox::Kill(Direction) { DestroyBox(); }

void WoodenBox::DestroyBox() {
  // A broken box stays broken; a second blow (a flyer and a bullet in one turn) changes nothing.
  if (destroyed_) return;
  // Set before the actions run, so one that leads back here stops at the check above.
  destroyed_ = true;
  // The cell is cleared only if this box still occupies it, so another piece there is not removed.
  if (game::Cell* c = Cell(); c && c->Occupant() == this) c->ClearOccupant();
  const glm::vec3 position = GetTransform().Position();
  if (canDrop_)
    for (engine::PointAction* action : onDestroyActions)
      if (action) action->Do(position);
  canDrop_ = false;
  if (engine::Object* g = geometry.Get()) g->SetActive(false);
  if (breakPool) breakPool->Get(position, glm::quat(1, 0, 0, 0));
}

std::string WoodenBox::GetSaveString() const { return canDrop_ ? "1" : "0"; }

// Any text other than "1", the empty string included, turns the drop off.
void WoodenBox::LoadSaveString(const std::string& s) { canDrop_ = s == "1"; }

bool WoodenBox::BoardGlyph(char out[2]) const {
  if (destroyed_) return false;
  out[0] = 'B';
  out[1] = ' ';
  return true;
}

void WoodenBox::CopyRunningState(const engine::Component& original, const engine::CloneContext& context) {
  BulletHandlerPiece::CopyRunningState(original, context);
  const auto& from = static_cast<const WoodenBox&>(original);
  // Neither flag is a reflected field, so both are carried over by hand.
  destroyed_ = from.destroyed_;
  canDrop_ = from.canDrop_;
}

}  // namespace game
