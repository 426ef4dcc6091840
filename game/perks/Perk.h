#pragma once
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/reflect/ResponseList.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class Object;
}
namespace Vorlund {
class VL_Currency;
class VL_PoolObject;
}  // namespace Vorlund

namespace game {

class Faction;
class InputReadingObject;
class PerkTargetPointerReader;
class SoldierPiece;

// A one-shot power-up used during a level. It keeps its owned uses in the store under
// "Perk_" + its name, knows its price (in a currency or in rewarded videos) and the level from
// which it can be used, and tells listeners when it goes in and out of use: each change is
// announced twice, before and after the kind's own step.
class Perk : public engine::Asset {
 public:
  static constexpr const char* keyPrefix = "Perk_";

  std::string displayName;
  Vorlund::VL_IntReference unlockLevel;
  std::string icon;  // the button's icon: a glyph of the icon font
  Vorlund::VL_Currency* currency = nullptr;
  Vorlund::VL_FloatReference cost;
  Vorlund::VL_IntReference rvCost{1};
  Vorlund::VL_BoolReference useRV;
  engine::VoidEventChannel* usedEvent = nullptr;  // raised when the perk takes effect (daily missions count it)
  engine::ResponseList<> onUse;                   // the same moment, for this perk alone (its sound)

  static void Reflect(engine::ClassBuilder<Perk>& c);

  int UsesCount() const { return usesCount_; }
  std::string Key() const { return keyPrefix + Name(); }
  bool InUse() const { return inUse_; }
  // Announces the change once, and only when the value changes.
  void SetInUse(bool value);
  bool FreeUse() const { return freeUse_; }
  void SetFreeUse(bool value) { freeUse_ = value; }
  // A price read from broken data (negative, not a number) counts as 0.
  float Cost() const;
  int RvCost() const;

  virtual bool MustComplete() const { return false; }
  virtual bool IsAvailable() const { return true; }

  void Activate();
  void Deactivate();
  void AddUses(int amount);
  // 0 makes a use bought by video; anything else, bought for that much of the currency.
  void SetCost(float value);

  engine::EventChannel<bool>& OnActiveStateChange() { return onActiveStateChange_; }
  engine::VoidEventChannel& OnUsesChange() { return onUsesChange_; }

 protected:
  // The perk takes effect: at activation, or for an aimed perk at its launch.
  void TakeEffect() {
    onUse.Invoke();
    if (usedEvent) usedEvent->Raise();
  }
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  void StoreUses();

 private:
  int usesCount_ = 0;
  bool inUse_ = false;
  bool freeUse_ = false;
  engine::EventChannel<bool> onActiveStateChange_;
  engine::VoidEventChannel onUsesChange_;
};

// A perk aimed at one soldier: while it is active the player's moves are blocked, a pointer
// stands over every soldier it can hit, and a tap on a pointer launches it there.
class TargetedPerk : public Perk {
 public:
  std::vector<Faction*> targetFactions;
  int pointerMask = -1;
  Vorlund::VL_PoolObject* pointerPool = nullptr;
  InputReadingObject* inputReading = nullptr;

  static void Reflect(engine::ClassBuilder<TargetedPerk>& c);

  bool MustComplete() const override { return true; }
  PerkTargetPointerReader* Reader() const { return reader_.Get(); }

  engine::VoidEventChannel& OnLaunchEvent() { return onLaunchEvent_; }
  void TriggerOnLaunchEvent() {
    onLaunchEvent_.Raise();
    TakeEffect();
  }
  virtual bool TargetingCondition(SoldierPiece& /*soldier*/) const { return true; }
  virtual void OnLaunch(SoldierPiece& /*soldier*/) {}
  // The pointer reader's tap handler.
  void Launch(engine::Object& pointer, SoldierPiece& soldier);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  // Some active soldier of the target factions passes the condition.
  bool AnyTarget() const;

 private:
  engine::Handle<PerkTargetPointerReader> reader_;
  engine::VoidEventChannel onLaunchEvent_;
};

}  // namespace game
