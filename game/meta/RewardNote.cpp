/*
 * Turns a reward's elements into one short line of text and shows it on a card that closes itself.
 * RewardText builds the words, Show puts them on the card and starts a timer named close, and Hide
 * cancels that timer and pops the card out.
 */
#include "game/meta/RewardNote.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "game/hud/HudPop.h"
#include "game/meta/Reward.h"
#include "game/perks/Perk.h"

namespace game {

std::string ItemTitle(const GalleryItem& item) { return item.displayName.empty() ? item.Name() : item.displayName; }

std::string RewardText(const Reward& reward) {
  std::string out;
  for (const RewardElement& e : reward.elements) {
    std::string part;
    switch (e.type) {
      case RewardElement::Type::Currency:
        if (e.currency) part = std::to_string(static_cast<long long>(std::lround(e.amount.Value()))) + " " + e.currency->Name();
        break;
      case RewardElement::Type::Item:
        if (e.item) part = ItemTitle(*e.item);
        break;
      case RewardElement::Type::ItemFromPack:
        if (e.itemPack) {
          // The pack is asked at the time of the call, so the name follows its current lock
          // states.
          const GalleryItem* first = e.itemPack->GetFirstLocked();
          part = first ? ItemTitle(*first) : "a new skin";
        }
        break;
      case RewardElement::Type::PerkUses:
        if (e.perk) part = std::to_string(e.perkAmount.Value()) + " x " + (e.perk->displayName.empty() ? e.perk->Name() : e.perk->displayName);
        break;
      case RewardElement::Type::Other:
        break;
    }
    // An element with a null target, or of type Other, leaves part empty; skipping it keeps a
    // stray plus sign out of the line.
    if (part.empty()) continue;
    out += (out.empty() ? "" : " + ") + part;
  }
  return out;
}

void UIRewardNote::Reflect(engine::ClassBuilder<UIRewardNote>& c) {
  c.Field("text", &UIRewardNote::text).Method("Hide", &UIRewardNote::Hide);
}

void UIRewardNote::Show(const Reward& reward, float seconds, std::function<void()> closed) {
  if (engine::Text* t = text.Get()) t->SetText("+ " + RewardText(reward));
  HudPopIn(GetObject());
  InvokeRealtime("close", seconds, [this, closed = std::move(closed)] {
    // Hide comes first, so closed can show another reward on this card without having it hidden
    // again.
    Hide();
    if (closed) closed();
  });
}

void UIRewardNote::Hide() {
  CancelInvoke("close");
  HudPopOut(GetObject());
}

}  // namespace game
