/*
 * Registers the meta game's assets and components with the engine's type registry, each under a
 * text name and with its base class. Where a base is itself registered in this function, its line
 * comes before those of the classes derived from it, and new entries should keep that order. Most
 * classes need a single line; two at the end also have their fields listed here through a
 * ClassBuilder.
 */
#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/AchievementPanelAdapter.h"
#include "game/meta/AwakeBoolEvent.h"
#include "game/meta/CampaignComplete.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/Gallery.h"
#include "game/meta/IntListStringReader.h"
#include "game/meta/ItemOwnedEvent.h"
#include "game/meta/ItemUnlockMenu.h"
#include "game/meta/KeysAndChests.h"
#include "game/meta/LevelMap.h"
#include "game/meta/Mission.h"
#include "game/meta/RewardNote.h"
#include "game/meta/UIShowReward.h"
#include "game/meta/UISkeletonAnimator.h"
#include "game/meta/ScoreMultiplier.h"
#include "game/meta/SkinData.h"
#include "game/meta/SkinLoaders.h"
#include "game/meta/UIPanelBase.h"
#include "game/meta/UIPanelDailyAchievement.h"
#include "game/meta/UIWindowOrder.h"
#include "engine/events/RegisterEvents.h"

namespace game {

void RegisterMetaTypes(engine::TypeRegistry& registry) {
  // The template arguments are the class and its base, and the string is the registered name. The
  // name is written out by hand, so renaming the C++ class does not change it.
  engine::RegisterClass<UIWindow, engine::Component>(registry, "UIWindow");
  engine::RegisterClass<UIWindowOrder, engine::Component>(registry, "UIWindowOrder");
  // The class derives from an EventChannel of OpenPanelData, but the base named here is Asset; the
  // channel template in between is not mentioned.
  engine::RegisterClass<OpenPanelDataEvent, engine::Asset>(registry, "OpenPanelDataEvent");
  // Base of the daily achievement, daily reward and chest panels further down.
  engine::RegisterClass<UIPanelBase, engine::Component>(registry, "UIPanelBase");
  engine::RegisterClass<GalleryItemCategory, engine::Asset>(registry, "GalleryItemCategory");
  engine::RegisterClass<GalleryItem, engine::Asset>(registry, "GalleryItem");
  // Named as a kind of GalleryItem, not as a plain Asset, which matches the C++ inheritance and
  // lets a skin stand wherever a gallery item is expected.
  engine::RegisterClass<SkinData, GalleryItem>(registry, "SkinData");
  engine::RegisterClass<GalleryItemsPack, engine::Asset>(registry, "GalleryItemsPack");
  engine::RegisterClass<ScoreMultiplier, engine::Component>(registry, "ScoreMultiplier");
  engine::RegisterClass<CampaignComplete, engine::Component>(registry, "CampaignComplete");
  // Daily missions and their panel.
  engine::RegisterClass<MissionOptions, engine::Asset>(registry, "MissionOptions");
  // The base has no reflected fields of its own; this class adds the level variable and the
  // increments per variant. A mission points to either through its MissionOptions pointer.
  engine::RegisterClass<ReachLevelOptions, MissionOptions>(registry, "ReachLevelOptions");
  // Mission has no line of its own because it is neither an asset nor a component. MissionObject
  // is the asset that holds one, and MissionPack lists those assets.
  engine::RegisterClass<MissionObject, engine::Asset>(registry, "MissionObject");
  engine::RegisterClass<MissionPack, engine::Asset>(registry, "MissionPack");
  engine::RegisterClass<AchievementManager, engine::Asset>(registry, "AchievementManager");
  engine::RegisterClass<AchievementPanelAdapter, engine::Component>(registry, "AchievementPanelAdapter");
  engine::RegisterClass<IntListStringReader, engine::Component>(registry, "IntListStringReader");
  engine::RegisterClass<UIPanelDailyAchievement, UIPanelBase>(registry, "UIPanelDailyAchievement");
  engine::RegisterClass<UISpawnManagerBase, engine::Component>(registry, "UISpawnManagerBase");
  // The task list follows the same pattern twice: a general spawner and a general item, each
  // followed by its daily task version.
  engine::RegisterClass<UITaskSpawnManager, UISpawnManagerBase>(registry, "UITaskSpawnManager");
  engine::RegisterClass<UIItemSpawnBase, engine::Component>(registry, "UIItemSpawnBase");
  engine::RegisterClass<UIDailyTask, UIItemSpawnBase>(registry, "UIDailyTask");
  engine::RegisterClass<UIRewardBar, engine::Component>(registry, "UIRewardBar");
  engine::RegisterClass<UIRewardBarItem, engine::Component>(registry, "UIRewardBarItem");
  engine::RegisterClass<UIBackReward, engine::Component>(registry, "UIBackReward");
  engine::RegisterClass<UIRewardNote, engine::Component>(registry, "UIRewardNote");
  engine::RegisterClass<UIShowReward, engine::Component>(registry, "UIShowReward");
  engine::RegisterClass<UIBestReward, engine::Component>(registry, "UIBestReward");
  engine::RegisterClass<UISkeletonAnimator, engine::Component>(registry, "UISkeletonAnimator");
  engine::RegisterClass<DailyRewards, engine::Asset>(registry, "DailyRewards");
  engine::RegisterClass<DailyRewardAdapter, engine::Component>(registry, "DailyRewardAdapter");
  engine::RegisterClass<UIPanelDailyReward, UIPanelBase>(registry, "UIPanelDailyReward");
  engine::RegisterClass<UIDailyRewardButton, engine::Component>(registry, "UIDailyRewardButton");
  engine::RegisterClass<UIDailyRewardDay7, engine::Component>(registry, "UIDailyRewardDay7");
  // Its base, CollectiblePiece, is not registered in this function, unlike the other bases that
  // belong to the game.
  engine::RegisterClass<KeyCollectible, CollectiblePiece>(registry, "KeyCollectible");
  engine::RegisterClass<ChestRewards, engine::Asset>(registry, "ChestRewards");
  engine::RegisterClass<KeyChestPanelAdapter, engine::Component>(registry, "KeyChestPanelAdapter");
  engine::RegisterClass<UIButtonChest, engine::Component>(registry, "UIButtonChest");
  engine::RegisterClass<UIPanelChest, UIPanelBase>(registry, "UIPanelChest");
  engine::RegisterClass<UIGameKeysCollected, engine::Component>(registry, "UIGameKeysCollected");
  engine::RegisterClass<ActiveSkinLoader, engine::Component>(registry, "ActiveSkinLoader");
  engine::RegisterClass<RCSkinPackLoader, engine::Component>(registry, "RCSkinPackLoader");
  engine::RegisterClass<SnappedScrollView, engine::Component>(registry, "SnappedScrollView");
  engine::RegisterClass<GallerySlot, engine::Component>(registry, "GallerySlot");
  engine::RegisterClass<Gallery, engine::Component>(registry, "Gallery");
  // Derives from UIWindow, registered at the top, and not from UIPanelBase as the reward and chest
  // panels do.
  engine::RegisterClass<GalleryManager, UIWindow>(registry, "GalleryManager");
  engine::RegisterClass<ItemUnlockMenu, engine::Component>(registry, "ItemUnlockMenu");
  // The fields and methods it exposes are listed in LevelMap::Reflect, so a new one is added there
  // and this line stays as it is.
  engine::RegisterClass<LevelMap, engine::Component>(registry, "LevelMap");
  // The equipped skin and other gallery choices are shared variables of items.
  engine::RegisterEventKinds<GalleryItem*>(registry, "GalleryItem");
  {
    // Keep the reference: with plain auto the builder would be given a copy of the class record
    // instead of the one returned by the registration. The braces limit info to this block, so the
    // next one can use the same name.
    auto& info = engine::RegisterClass<ItemOwnedEvent, engine::Asset>(registry, "ItemOwnedEvent");
    engine::ClassBuilder<ItemOwnedEvent>(info)
        .Field("triggeredEvents", &ItemOwnedEvent::triggeredEvents)
        .Field("itemName", &ItemOwnedEvent::itemName)
        .Field("location", &ItemOwnedEvent::location)
        .Field("payment", &ItemOwnedEvent::payment);
  }
  {
    // Same pattern as above: a field added to this class has to be added to this list as well to
    // be reflected.
    auto& info = engine::RegisterClass<AwakeBoolEvent, engine::Component>(registry, "AwakeBoolEvent");
    engine::ClassBuilder<AwakeBoolEvent>(info)
        .Field("variable", &AwakeBoolEvent::variable)
        .Field("onAwake", &AwakeBoolEvent::onAwake);
  }
}

}  // namespace game
