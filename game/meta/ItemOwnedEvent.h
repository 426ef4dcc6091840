#pragma once
#include <string>
#include <vector>

#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "game/meta/GalleryItem.h"

namespace game {

struct ItemOwnedEventData {
  GalleryItem* item = nullptr;
  std::string location;
  std::string payment;
};

// A channel announcing that an item became owned. Each raise also writes the item's name, the
// location and the payment into the string variables that are set, then raises the triggered
// channels without a payload.
class ItemOwnedEvent : public engine::EventChannel<ItemOwnedEventData> {
 public:
  std::vector<engine::VoidEventChannel*> triggeredEvents;
  engine::Variable<std::string>* itemName = nullptr;
  engine::Variable<std::string>* location = nullptr;
  engine::Variable<std::string>* payment = nullptr;

 protected:
  void OnEnable() override { Register<&ItemOwnedEvent::OnOwned>(this); }
  void OnDisable() override { Unregister<&ItemOwnedEvent::OnOwned>(this); }

 private:
  void OnOwned(const ItemOwnedEventData& data) {
    if (itemName) itemName->SetValue(data.item ? data.item->Name() : std::string());
    if (location) location->SetValue(data.location);
    if (payment) payment->SetValue(data.payment);
    for (auto* e : triggeredEvents)
      if (e) e->Raise();
  }
};

}  // namespace game
