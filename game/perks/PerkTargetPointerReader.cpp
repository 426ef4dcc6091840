/*
 * Finds which pointer marker a finger lifted from and reports it through onTap. Add fills two
 * parallel lists, so one index names a pointer and its soldier; Update turns an ended touch into
 * that index through PointerAt. After one report selected_ blocks further taps until Init, which
 * also empties the lists.
 */
#include "game/perks/PerkTargetPointerReader.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "framework/utility/VL_InputHelper.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

void PerkTargetPointerReader::Add(engine::Object& pointer, SoldierPiece& soldier) {
  pointers_.emplace_back(&pointer);
  soldiers_.emplace_back(&soldier);
}

void PerkTargetPointerReader::Init() {
  selected_ = false;
  pointers_.clear();
  soldiers_.clear();
}

int PerkTargetPointerReader::PointerAt(glm::vec2 screen) const {
  engine::World& world = GetWorld();
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return -1;
  engine::RaycastHit hit;
  if (!world.Get<engine::PhysicsWorld>().Raycast(camera->ScreenPointToRay(screen), hit, 500, mask)) return -1;
  // The collider may sit on a child of the pointer, so ancestors count too. Pointers that no
  // longer exist are skipped.
  const engine::Object* struck = hit.collider ? &hit.collider->GetObject() : nullptr;
  for (size_t i = 0; i < pointers_.size(); ++i) {
    const engine::Object* p = pointers_[i].Get();
    if (p && struck && (struck == p || struck->IsDescendantOf(p))) return static_cast<int>(i);
  }
  return -1;
}

void PerkTargetPointerReader::Update() {
  if (selected_) return;
  engine::World& world = GetWorld();
  engine::Touch touch;
  bool overUI = false;
  if (!Vorlund::VL_InputHelper::GetTouch(world, touch, overUI) || overUI) return;
  if (touch.phase != engine::TouchPhase::Ended) return;
  const int i = PointerAt(touch.position);
  if (i < 0) return;
  engine::Object* pointer = pointers_[static_cast<size_t>(i)].Get();
  SoldierPiece* soldier = soldiers_[static_cast<size_t>(i)].Get();
  if (!pointer || !soldier) return;
  // Set before the call, so an Init made by the handler isn't undone. A pair with a vanished
  // pointer or soldier returns above and leaves the reader open for another tap.
  selected_ = true;
  if (onTap) onTap(*pointer, *soldier);
}

}  // namespace game
