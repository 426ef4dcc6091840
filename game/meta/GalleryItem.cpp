/*
 * Keeps each gallery item's lock state and watched-video count in the key-value store, under keys
 * built from the item's name, and supplies the picture, price and preview data shown for it.
 * OnEnable brings the stored values into memory; after that SetLockState and AddRvWatched change
 * memory and store together, so the two agree. Because the keys hang on the name, renaming an item
 * leaves its saved progress behind under the old key.
 */
#include "game/meta/GalleryItem.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/LoadContext.h"
#include "engine/store/KeyValueStore.h"
#include "framework/economy/VL_Currency.h"
#include "game/meta/ProgressStore.h"

namespace game {

void GalleryItemCategory::Reflect(engine::ClassBuilder<GalleryItemCategory>& c) {
  c.Field("title", &GalleryItemCategory::title)
      .Field("galleryBackground", &GalleryItemCategory::galleryBackground)
      .Field("galleryDotEmpty", &GalleryItemCategory::galleryDotEmpty)
      .Field("galleryDotFull", &GalleryItemCategory::galleryDotFull)
      .Field("galleryShine", &GalleryItemCategory::galleryShine)
      .Field("specialTitleAnimation", &GalleryItemCategory::specialTitleAnimation);
}

void GalleryItem::Reflect(engine::ClassBuilder<GalleryItem>& c) {
  c.Field("galleryImage", &GalleryItem::galleryImage)
      .Field("galleryImageColor", &GalleryItem::galleryImageColor)
      .Field("displayName", &GalleryItem::displayName)
      .Field("category", &GalleryItem::category)
      .Field("targetVariable", &GalleryItem::targetVariable)
      .Field("availability", &GalleryItem::availability)
      .Field("invertAvailability", &GalleryItem::invertAvailability)
      .Field("lockState", &GalleryItem::lockState)
      .Field("costType", &GalleryItem::costType)
      .Field("currency", &GalleryItem::currency)
      .Field("cost", &GalleryItem::cost)
      .Field("renderData", &GalleryItem::renderData)
      .Field("unlockPreviewMaskHeightRange", &GalleryItem::unlockPreviewMaskHeightRange)
      .Field("rvWatched", &GalleryItem::rvWatched)
      .Method("Select", &GalleryItem::Select);
}

float GalleryItem::Cost() const { return std::max(0.0f, cost.Value()); }

const std::string& GalleryItem::Image() const {
  // The function returns a reference, so the fallback must be a string that outlives the call.
  static const std::string placeholder = placeholderImage;
  return galleryImage.empty() ? placeholder : galleryImage;
}

UIRenderZoneData GalleryItem::PreviewData() {
  UIRenderZoneData data = renderData;
  // Only the copy gets the placeholder; renderData itself stays without a model.
  if (!data.modelTemplate) data.modelTemplate = GetWorld().Assets().Load<engine::Template>(placeholderModel);
  // Replaces any callback already in renderData. It captures this, so the item must outlive the
  // use of the returned data.
  data.onInstantiate = [this](engine::Object* preview) { OnPreviewInstantiated(preview); };
  return data;
}

void GalleryItem::Select() {
  // Without a target variable nothing is stored either, since its name goes into the stored
  // choice.
  if (!targetVariable) return;
  targetVariable->SetValue(this);
  ProgressStore::SetActiveItem(GetWorld(), targetVariable->Name(), Name());
}

void GalleryItem::OnLoaded(engine::LoadContext& context) {
  // The game shows a placeholder in its place; the content check names it.
  if (galleryImage.empty()) context.Error("no galleryImage: the gallery would show a placeholder");
  // Only items the gallery shows (those with a category) need a model of their own.
  if (category && !renderData.modelTemplate)
    context.Error("no renderData.modelTemplate: the preview would show a placeholder");
}

void GalleryItem::OnEnable() {
  auto& store = GetWorld().Store();
  // A stored count wins over the loaded one; a negative one is read as 0.
  if (store.HasKey(RvWatchedKey())) rvWatched = std::max(0, store.GetInt(RvWatchedKey(), 0));
  if (!store.HasKey(ItemKey())) {
    // The first run writes the asset's default, so changing lockState later does not reach a
    // player who already has the key.
    SetLockState(lockState);
    return;
  }
  const int stored = store.GetInt(ItemKey(), static_cast<int>(lockState));
  // A stored 7 becomes 2 (Owned), a stored -1 becomes 0 (Locked).
  const int valid = std::clamp(stored, static_cast<int>(ItemLockState::Locked), static_cast<int>(ItemLockState::Owned));
  if (valid != stored) {
    // A state from a broken save is read as the nearest one and written back.
    GetWorld().GetLog().Warning("[VL] " + ItemKey() + ": stored lock state " + std::to_string(stored) +
                                " is out of range, read as " + std::to_string(valid));
    SetLockState(static_cast<ItemLockState>(valid));
    return;
  }
  // The store already holds this value, so it is set directly without writing it again.
  currentLockState_ = static_cast<ItemLockState>(valid);
}

void GalleryItem::AddRvWatched() {
  ++rvWatched;
  GetWorld().Store().SetInt(RvWatchedKey(), rvWatched);
}

void GalleryItem::SetLockState(ItemLockState state) {
  currentLockState_ = state;
  GetWorld().Store().SetInt(ItemKey(), static_cast<int>(state));
}

void GalleryItemsPack::Reflect(engine::ClassBuilder<GalleryItemsPack>& c) { c.Field("data", &GalleryItemsPack::data); }

GalleryItem* GalleryItemsPack::GetFirstLocked() const {
  // Null entries are skipped, and Unlocked items are passed over just like Owned ones.
  for (GalleryItem* item : data)
    if (item && item->Available() && item->LockState() == ItemLockState::Locked) return item;
  return nullptr;
}

}  // namespace game
