/*
 * Keeps a perk's state and stored uses, and runs the aiming of perks that need a target.
 * Activate() spends a use, announces the change around the OnActivate() hook, and applies the
 * effect at once unless the perk must complete. For a targeted perk that hook places pointers over
 * valid soldiers; a tap goes through Launch() to OnLaunch(), and the effect is announced when
 * TriggerOnLaunchEvent() is called. Deactivate() takes the pointers away and restores input.
 */
#include "game/perks/Perk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "framework/economy/VL_Currency.h"
#include "framework/economy/VL_PayButton.h"
#include "framework/pools/VL_PoolObject.h"
#include "framework/ui/VL_UtilityAnimations.h"
#include "game/board/Faction.h"
#include "game/perks/PerkTargetPointerReader.h"
#include "game/pieces/SoldierPiece.h"
#include "game/turns/InputReadingObject.h"

namespace game {

void Perk::Reflect(engine::ClassBuilder<Perk>& c) {
  c.Field("displayName", &Perk::displayName)
      .Field("unlockLevel", &Perk::unlockLevel)
      .Field("icon", &Perk::icon)
      .Field("currency", &Perk::currency)
      .Field("cost", &Perk::cost)
      .Field("rvCost", &Perk::rvCost)
      .Field("useRV", &Perk::useRV)
      .Field("usedEvent", &Perk::usedEvent)
      .Field("onUse", &Perk::onUse)
      .Method("Activate", &Perk::Activate)
      .Method("Deactivate", &Perk::Deactivate)
      .Method("AddUses", &Perk::AddUses)
      .Method("SetCost", &Perk::SetCost);
}

void Perk::OnEnable() {
  // An asset still marked in use when it is enabled is put back to idle, and listeners hear it
  // once, without the OnDeactivate() hook.
  if (inUse_) {
    inUse_ = false;
    onActiveStateChange_.Raise(false);
  }
  usesCount_ = std::max(0, GetWorld().Store().GetInt(Key(), 0));
}

void Perk::OnDisable() { StoreUses(); }

void Perk::StoreUses() { GetWorld().Store().SetInt(Key(), usesCount_); }

float Perk::Cost() const { return Vorlund::SafePrice(cost.Value()); }

int Perk::RvCost() const { return std::max(0, rvCost.Value()); }

void Perk::SetInUse(bool value) {
  if (inUse_ == value) return;
  inUse_ = value;
  onActiveStateChange_.Raise(value);
}

void Perk::Activate() {
  if (inUse_) return;
  // With 3 owned uses a normal activation stores 2, while a free one keeps 3 and spends the free
  // mark below. With 0 uses the perk still activates, so payment has to be settled by the caller.
  if (!freeUse_ && usesCount_ > 0) {
    --usesCount_;
    StoreUses();
  }
  // Set before the first announcement, so a listener that calls Activate() again returns at the
  // guard.
  inUse_ = true;
  freeUse_ = false;
  onActiveStateChange_.Raise(true);
  OnActivate();
  onActiveStateChange_.Raise(true);
  // A targeted perk takes effect at its launch.
  if (!MustComplete()) TakeEffect();
}

void Perk::Deactivate() {
  if (!inUse_) return;
  inUse_ = false;
  onActiveStateChange_.Raise(false);
  OnDeactivate();
  onActiveStateChange_.Raise(false);
}

void Perk::AddUses(int amount) {
  // A negative amount cannot take the count below zero: 2 uses and an amount of -5 leave 0.
  usesCount_ = std::max(0, usesCount_ + amount);
  StoreUses();
  onUsesChange_.Raise();
}

void Perk::SetCost(float value) {
  // A cost of 0 switches to videos and a cost of 50 switches back to currency, so the two
  // references always change together here.
  useRV.SetValue(value == 0);
  cost.SetValue(value);
}

void TargetedPerk::Reflect(engine::ClassBuilder<TargetedPerk>& c) {
  c.Field("targetFactions", &TargetedPerk::targetFactions)
      .Field("pointerMask", &TargetedPerk::pointerMask)
      .Field("pointerPool", &TargetedPerk::pointerPool)
      .Field("inputReading", &TargetedPerk::inputReading);
}

void TargetedPerk::OnActivate() {
  engine::World& world = GetWorld();
  // The reader is made on first use and kept for later activations; if its object has been
  // destroyed, the handle is empty and a new one is made.
  if (!reader_) {
    engine::Object* holder = world.CreateObject(Name() + "PointerReader");
    PerkTargetPointerReader* reader = holder->AddComponent<PerkTargetPointerReader>();
    reader->mask = pointerMask;
    reader->onTap = [this](engine::Object& pointer, SoldierPiece& soldier) { Launch(pointer, soldier); };
    reader_ = engine::Handle<PerkTargetPointerReader>(reader);
  }
  PerkTargetPointerReader* reader = reader_.Get();
  reader->Init();
  reader->GetObject().SetActive(true);
  if (inputReading) inputReading->Disable();
  for (Faction* faction : targetFactions) {
    if (!faction) continue;
    const auto soldiers = faction->ActivePieces();  // a copy: pointers may wake pieces
    for (const auto& handle : soldiers) {
      SoldierPiece* soldier = handle.Get();
      // A soldier without a pointer cannot be tapped, so the condition here decides who can be
      // hit.
      if (!soldier || !TargetingCondition(*soldier) || !pointerPool) continue;
      const engine::Transform& t = soldier->GetTransform();
      if (engine::Object* pointer = pointerPool->Get(t.Position(), t.Rotation())) reader->Add(*pointer, *soldier);
    }
  }
}

// Undoes OnActivate() and tolerates a missing reader, pool or input object, as each may be unset.
void TargetedPerk::OnDeactivate() {
  if (inputReading) inputReading->ResetDefaultValue();
  if (pointerPool) pointerPool->RecycleAll();
  if (PerkTargetPointerReader* reader = reader_.Get()) {
    reader->Init();
    reader->GetObject().SetActive(false);
  }
}

// Applies the same faction and soldier checks as OnActivate(), but places nothing and stops at the
// first match.
bool TargetedPerk::AnyTarget() const {
  for (const Faction* faction : targetFactions) {
    if (!faction) continue;
    for (const auto& handle : faction->ActivePieces())
      if (SoldierPiece* s = handle.Get(); s && TargetingCondition(*s)) return true;
  }
  return false;
}

// Marks the choice by punching the tapped pointer and popping out the others, then hands the
// soldier to the perk's own OnLaunch(). Pointers without the animation component are passed over
// and do not hold up the launch.
void TargetedPerk::Launch(engine::Object& pointer, SoldierPiece& soldier) {
  if (PerkTargetPointerReader* reader = reader_.Get()) {
    for (const auto& other : reader->Pointers()) {
      engine::Object* o = other.Get();
      if (!o) continue;
      auto* animations = o->GetComponent<Vorlund::VL_UtilityAnimations>();
      if (!animations) continue;
      if (o == &pointer)
        animations->Punch();
      else
        animations->PopOut();
    }
  }
  OnLaunch(soldier);
}

}  // namespace game
