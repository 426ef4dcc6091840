#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/meta/AwakeBoolEvent.h"
#include "game/meta/CampaignComplete.h"
#include "game/meta/Gallery.h"
#include "game/meta/ItemUnlockMenu.h"
#include "game/meta/SkinLoaders.h"
#include "game/meta/ItemOwnedEvent.h"
#include "game/meta/ScoreMultiplier.h"
#include "game/meta/SkinData.h"
#include "game/meta/UIPanelBase.h"
#include "game/meta/UIWindowOrder.h"
#include "engine/events/RegisterEvents.h"

namespace game {

void RegisterMetaTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<UIWindow, engine::Component>(registry, "UIWindow");
  engine::RegisterClass<UIWindowOrder, engine::Component>(registry, "UIWindowOrder");
  engine::RegisterClass<OpenPanelDataEvent, engine::Asset>(registry, "OpenPanelDataEvent");
  engine::RegisterClass<UIPanelBase, engine::Component>(registry, "UIPanelBase");
  engine::RegisterClass<GalleryItemCategory, engine::Asset>(registry, "GalleryItemCategory");
  engine::RegisterClass<GalleryItem, engine::Asset>(registry, "GalleryItem");
  engine::RegisterClass<SkinData, GalleryItem>(registry, "SkinData");
  engine::RegisterClass<GalleryItemsPack, engine::Asset>(registry, "GalleryItemsPack");
  engine::RegisterClass<ScoreMultiplier, engine::Component>(registry, "ScoreMultiplier");
  engine::RegisterClass<CampaignComplete, engine::Component>(registry, "CampaignComplete");
  engine::RegisterClass<ActiveSkinLoader, engine::Component>(registry, "ActiveSkinLoader");
  engine::RegisterClass<RCSkinPackLoader, engine::Component>(registry, "RCSkinPackLoader");
  engine::RegisterClass<SnappedScrollView, engine::Component>(registry, "SnappedScrollView");
  engine::RegisterClass<GallerySlot, engine::Component>(registry, "GallerySlot");
  engine::RegisterClass<Gallery, engine::Component>(registry, "Gallery");
  engine::RegisterClass<GalleryManager, engine::Component>(registry, "GalleryManager");
  engine::RegisterClass<ItemUnlockMenu, engine::Component>(registry, "ItemUnlockMenu");
  // The equipped skin and other gallery choices are shared variables of items.
  engine::RegisterEventKinds<GalleryItem*>(registry, "GalleryItem");
  {
    auto& info = engine::RegisterClass<ItemOwnedEvent, engine::Asset>(registry, "ItemOwnedEvent");
    engine::ClassBuilder<ItemOwnedEvent>(info)
        .Field("triggeredEvents", &ItemOwnedEvent::triggeredEvents)
        .Field("itemName", &ItemOwnedEvent::itemName)
        .Field("location", &ItemOwnedEvent::location)
        .Field("payment", &ItemOwnedEvent::payment);
  }
  {
    auto& info = engine::RegisterClass<AwakeBoolEvent, engine::Component>(registry, "AwakeBoolEvent");
    engine::ClassBuilder<AwakeBoolEvent>(info)
        .Field("variable", &AwakeBoolEvent::variable)
        .Field("onAwake", &AwakeBoolEvent::onAwake);
  }
}

}  // namespace game
