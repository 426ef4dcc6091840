#pragma once
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"

namespace game {

enum class ItemLockState { Locked = 0, Unlocked = 1, Owned = 2 };

// An item of the skin gallery. Its lock state is kept per item in the store under
// "ItemLock_" + its name, read when the item is loaded (a fresh install takes lockState).
class GalleryItem : public engine::Asset {
 public:
  static constexpr const char* itemLockKey = "ItemLock_";

  Vorlund::VL_BoolReference availability{true};
  bool invertAvailability = false;
  ItemLockState lockState = ItemLockState::Locked;  // the state on a fresh install

  static void Reflect(engine::ClassBuilder<GalleryItem>& c);

  std::string ItemKey() const { return itemLockKey + Name(); }
  bool Available() const { return availability.Value() != invertAvailability; }
  ItemLockState LockState() const { return currentLockState_; }
  // Stores the state at once.
  void SetLockState(ItemLockState state);

 protected:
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
