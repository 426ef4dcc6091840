/*
 * Pays out rewards: a reward walks its elements in order, and each element switches on its type to
 * decide what to give. Currency and item payouts report through optional callbacks, while perk
 * uses and authored callbacks do not. An element whose target is unset gives nothing and does not
 * hold up those after it.
 */
#include "game/meta/Reward.h"

#include "framework/economy/VL_Currency.h"
#include "game/perks/Perk.h"

namespace game {

namespace {

void Own(GalleryItem* item, const ItemOwnedCallback& onItemOwned) {
  item->SetLockState(ItemLockState::Owned);
  if (onItemOwned) onItemOwned(item);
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
      // Own marks the item Owned at once, so two elements naming the same pack give two different
      // items. A pack with nothing left to unlock pays nothing.
      if (GalleryItem* first = itemPack->GetFirstLocked()) Own(first, onItemOwned);
      return;
    case Type::PerkUses:
      if (perk) perk->AddUses(perkAmount.Value());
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
