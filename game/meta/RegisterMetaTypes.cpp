#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/meta/AwakeBoolEvent.h"
#include "game/meta/CampaignComplete.h"
#include "game/meta/ItemOwnedEvent.h"
#include "game/meta/LevelMap.h"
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
  engine::RegisterClass<GalleryItem, engine::Asset>(registry, "GalleryItem");
  engine::RegisterClass<SkinData, GalleryItem>(registry, "SkinData");
  engine::RegisterClass<GalleryItemsPack, engine::Asset>(registry, "GalleryItemsPack");
  engine::RegisterClass<ScoreMultiplier, engine::Component>(registry, "ScoreMultiplier");
  engine::RegisterClass<CampaignComplete, engine::Component>(registry, "CampaignComplete");
  engine::RegisterClass<LevelMap, engine::Component>(registry, "LevelMap");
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
