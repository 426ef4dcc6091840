#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ResponseList.h"
#include "framework/economy/VL_DropSpawnData.h"
#include "framework/events/VL_ValueReference.h"
#include "game/meta/GalleryItem.h"

namespace Vorlund {
class VL_Currency;
}

namespace game {

class Perk;

using ItemOwnedCallback = std::function<void(GalleryItem*)>;
using CurrencyEarnedCallback = std::function<void(Vorlund::VL_Currency*)>;

// One thing a reward gives: an amount of a currency, a gallery item, the first locked item of a
// pack, uses of a perk, or authored callbacks.
struct RewardElement {
  enum class Type { Currency = 0, Item = 1, ItemFromPack = 2, PerkUses = 3, Other = 100 };

  Type type = Type::Currency;
  Vorlund::VL_Currency* currency = nullptr;
  Vorlund::VL_FloatReference amount;
  bool updateCurrency = true;  // passed to Earn as fireUpdateEvent
  Vorlund::VL_DropSpawnData dropData;  // kept with the element for the views that show it
  GalleryItem* item = nullptr;
  GalleryItemsPack* itemPack = nullptr;
  Perk* perk = nullptr;
  Vorlund::VL_IntReference perkAmount;
  engine::ResponseList<> genericCollect;

  template <class B>
  static void Reflect(B& b) {
    b.Field("type", &RewardElement::type)
        .Field("currency", &RewardElement::currency)
        .Field("amount", &RewardElement::amount)
        .Field("updateCurrency", &RewardElement::updateCurrency)
        .Field("DropData", &RewardElement::dropData)
        .Field("item", &RewardElement::item)
        .Field("itemPack", &RewardElement::itemPack)
        .Field("perk", &RewardElement::perk)
        .Field("perkAmount", &RewardElement::perkAmount)
        .Field("genericCollect", &RewardElement::genericCollect);
  }

  const Vorlund::VL_DropSpawnData& DropData() const { return dropData; }
  void SetDropData(const Vorlund::VL_DropSpawnData& data) { dropData = data; }

  void Collect() const { Collect(nullptr, nullptr); }
  void Collect(const ItemOwnedCallback& onItemOwned, const CurrencyEarnedCallback& onCurrencyEarned) const;
};

// A list of elements paid out together. Collect does not look at Collected: collecting twice
// pays twice, so callers that must pay once check it themselves.
struct Reward {
  std::vector<RewardElement> elements;
  bool Collected = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("elements", &Reward::elements);
  }

  void Reset() { Collected = false; }
  void Collect() { Collect(nullptr, nullptr); }
  void Collect(const ItemOwnedCallback& onItemOwned) { Collect(onItemOwned, nullptr); }
  void Collect(const CurrencyEarnedCallback& onCurrencyEarned) { Collect(nullptr, onCurrencyEarned); }
  void Collect(const ItemOwnedCallback& onItemOwned, const CurrencyEarnedCallback& onCurrencyEarned);
};

// A reward with the count or amount needed to earn it (a mission variant, a bar threshold).
struct RewardWithRequirement {
  float requirement = 0;
  Reward reward;

  template <class B>
  static void Reflect(B& b) {
    b.Field("requirement", &RewardWithRequirement::requirement).Field("reward", &RewardWithRequirement::reward);
  }
};

}  // namespace game

// Other is 100, so the names are mapped by hand rather than by position.
template <>
struct engine::EnumNames<game::RewardElement::Type> {
  static int Find(std::string_view name) {
    for (int v : {0, 1, 2, 3, 100})
      if (name == Name(static_cast<game::RewardElement::Type>(v))) return v;
    return -1;
  }
  static std::string Choices() { return " (one of Currency Item ItemFromPack PerkUses Other)"; }
  static constexpr int Count() { return -1; }
  static const char* Name(game::RewardElement::Type type) {
    switch (static_cast<int>(type)) {
      case 0: return "Currency";
      case 1: return "Item";
      case 2: return "ItemFromPack";
      case 3: return "PerkUses";
      case 100: return "Other";
    }
    return "";
  }
};
