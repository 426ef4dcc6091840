/*
 * Keeps each gallery item's lock state in step with the store and picks the next item of a pack to
 * give out. Loading fills a cached state from the store, and later changes go through
 * SetLockState, which updates cache and store together, so LockState answers without a store read.
 * The pack search reads that cache, so an item that has not been enabled yet counts as Locked.
 */
#include "game/meta/GalleryItem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/store/KeyValueStore.h"

namespace game {

void GalleryItem::Reflect(engine::ClassBuilder<GalleryItem>& c) {
  c.Field("availability", &GalleryItem::availability)
      .Field("invertAvailability", &GalleryItem::invertAvailability)
      .Field("lockState", &GalleryItem::lockState);
}

void GalleryItem::OnEnable() {
  auto& store = GetWorld().Store();
  // Storing the authored state on first load pins it: changing lockState in the asset later has no
  // effect where the key already exists.
  if (!store.HasKey(ItemKey())) {
    SetLockState(lockState);
    return;
  }
  const int stored = store.GetInt(ItemKey(), static_cast<int>(lockState));
  // A stored 7 becomes 2 (Owned) and a stored -1 becomes 0 (Locked).
  const int valid = std::clamp(stored, static_cast<int>(ItemLockState::Locked), static_cast<int>(ItemLockState::Owned));
  if (valid != stored) {
    // A state from a broken save is read as the nearest one and written back.
    GetWorld().GetLog().Warning("[VL] " + ItemKey() + ": stored lock state " + std::to_string(stored) +
                                " is out of range, read as " + std::to_string(valid));
    SetLockState(static_cast<ItemLockState>(valid));
    return;
  }
  currentLockState_ = static_cast<ItemLockState>(valid);
}

void GalleryItem::SetLockState(ItemLockState state) {
  currentLockState_ = state;
  GetWorld().Store().SetInt(ItemKey(), static_cast<int>(state));
}

void GalleryItemsPack::Reflect(engine::ClassBuilder<GalleryItemsPack>& c) { c.Field("data", &GalleryItemsPack::data); }

GalleryItem* GalleryItemsPack::GetFirstLocked() const {
  for (GalleryItem* item : data)
    if (item && item->Available() && item->LockState() == ItemLockState::Locked) return item;
  return nullptr;
}

}  // namespace game
