#include "game/meta/Reward.h"

#include "engine/content/Asset.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/economy/VL_Currency.h"

namespace game {

namespace {

void Own(GalleryItem* item, const ItemOwnedCallback& onItemOwned) {
  item->SetLockState(ItemLockState::Owned);
  if (onItemOwned) onItemOwned(item);
}

// Perks are reached through their bound AddUses operation, so any asset kind that counts uses
// can be given by a reward.
void AddUses(engine::Asset& perk, int amount) {
  engine::World& world = perk.GetWorld();
  const engine::ClassInfo* info = world.Types().ClassOf(perk);
  const engine::MethodInfo* method = info ? info->FindMethod("AddUses", 1) : nullptr;
  if (!method) {
    world.GetLog().Warning("[VL] Reward: " + perk.Path() + " takes no uses");
    return;
  }
  const engine::Value arg = amount;
  method->invoke(perk, &arg);
}

}  // namespace

void RewardElement::Collect(const ItemOwnedCallback& onItemOwned, const CurrencyEarnedCallback& onCurrencyEarned) const {
  switch (type) {
    case Type::Currency:
      if (!currency) return;
      currency->Earn(amount.Value(), updateCurrency);
      if (onCurrencyEarned) onCurrencyEarned(currency);
      return;
    case Type::Item:
      if (item) Own(item, onItemOwned);
      return;
    case Type::ItemFromPack:
      if (!itemPack) return;
      if (GalleryItem* first = itemPack->GetFirstLocked()) Own(first, onItemOwned);
      return;
    case Type::PerkUses:
      if (perk) AddUses(*perk, perkAmount.Value());
      return;
    case Type::Other:
      genericCollect.Invoke();
      return;
  }
}

void Reward::Collect(const ItemOwnedCallback& onItemOwned, const CurrencyEarnedCallback& onCurrencyEarned) {
  for (const RewardElement& element : elements) element.Collect(onItemOwned, onCurrencyEarned);
  Collected = true;
}

}  // namespace game
