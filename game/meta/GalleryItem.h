#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/events/Variable.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"
#include "game/hud/UIRenderZone.h"

namespace Vorlund {
class VL_Currency;
}

namespace game {

enum class ItemLockState { Locked = 0, Unlocked = 1, Owned = 2 };
enum class GalleryCostType { Currency = 0, RV = 1 };

// A page set of the gallery: its look and title.
class GalleryItemCategory : public engine::Asset {
 public:
  std::string title;
  std::string galleryBackground;
  std::string galleryDotEmpty;
  std::string galleryDotFull;
  std::string galleryShine;
  std::string specialTitleAnimation;

  static void Reflect(engine::ClassBuilder<GalleryItemCategory>& c);
};

// An item of the skin gallery. Its lock state is kept per item in the store under
// "ItemLock_" + its name, read when the item is loaded (a fresh install takes lockState).
class GalleryItem : public engine::Asset {
 public:
  static constexpr const char* itemLockKey = "ItemLock_";
  // Videos watched towards an item bought by videos, kept across runs.
  static constexpr const char* rvWatchedKey = "ItemRvWatched_";
  // Shown in a slot whose item has no picture.
  static constexpr const char* placeholderImage = "sprites/icons/soldier.png";
  // Shown in the preview of an item that has no model.
  static constexpr const char* placeholderModel = "templates/meta/previewPlaceholder";

  std::string galleryImage;
  glm::vec4 galleryImageColor{1.0f};  // the picture's tint once the item is no longer locked
  std::string displayName;
  GalleryItemCategory* category = nullptr;
  engine::Variable<GalleryItem*>* targetVariable = nullptr;  // written by Select (the active skin)
  Vorlund::VL_BoolReference availability{true};
  bool invertAvailability = false;
  ItemLockState lockState = ItemLockState::Locked;  // the state on a fresh install
  GalleryCostType costType = GalleryCostType::Currency;
  Vorlund::VL_Currency* currency = nullptr;
  Vorlund::VL_FloatReference cost{1.0f};
  UIRenderZoneData renderData;  // how the preview shows it
  glm::vec2 unlockPreviewMaskHeightRange{0.0f, 1.0f};
  int rvWatched = 0;

  static void Reflect(engine::ClassBuilder<GalleryItem>& c);

  std::string ItemKey() const { return itemLockKey + Name(); }
  std::string RvWatchedKey() const { return rvWatchedKey + Name(); }
  // One more video watched towards the price; stored at once.
  void AddRvWatched();
  bool Available() const { return availability.Value() != invertAvailability; }
  ItemLockState LockState() const { return currentLockState_; }
  // Stores the state at once.
  void SetLockState(ItemLockState state);
  // Never below 0.
  float Cost() const;
  // The picture, or the placeholder when the item has none.
  const std::string& Image() const;
  // Writes the item into its target variable and stores the choice.
  void Select();
  // The render data, with a call back to OnPreviewInstantiated once the model stands; an item
  // without a model shows the placeholder.
  UIRenderZoneData PreviewData();
  virtual void OnPreviewInstantiated(engine::Object* /*preview*/) {}
  // The item this variable holds is the one a player sees as selected.
  bool IsSelected() const { return targetVariable && targetVariable->Value() == this; }

 protected:
  void OnLoaded(engine::LoadContext& context) override;
  void OnEnable() override;

 private:
  ItemLockState currentLockState_ = ItemLockState::Locked;
};

// An ordered set of gallery items (a skin pack).
class GalleryItemsPack : public engine::Asset {
 public:
  std::vector<GalleryItem*> data;

  static void Reflect(engine::ClassBuilder<GalleryItemsPack>& c);

  // The first item in order that is available and still locked; null when there is none.
  GalleryItem* GetFirstLocked() const;
};

}  // namespace game

SQUAD_ENUM_NAMES(game::ItemLockState, "Locked", "Unlocked", "Owned");
SQUAD_ENUM_NAMES(game::GalleryCostType, "Currency", "RV");
