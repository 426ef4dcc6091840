/*
 * Switches the shell object to match the soldier's state, read afresh on enable and in each late
 * update, so no event about freezing is needed.
 */
#include "game/pieces/FrozenLook.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

void FrozenLook::Reflect(engine::ClassBuilder<FrozenLook>& c) {
  c.Field("soldier", &FrozenLook::soldier).Field("shell", &FrozenLook::shell).Method("Apply", &FrozenLook::Apply);
}

void FrozenLook::Apply() {
  engine::Object* o = shell.Get();
  if (!o) return;
  const SoldierPiece* s = soldier.Get();
  if (!s) {
    if (!found_) found_ = GetComponent<SoldierPiece>();
    s = found_.Get();
  }
  const bool frozen = s && s->IsAlive() && s->State() == SoldierState::Freezed;
  // Touches the object only on a change, as this runs every frame.
  if (o->ActiveSelf() != frozen) o->SetActive(frozen);
}

}  // namespace game
