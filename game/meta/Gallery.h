#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/PointerHandler.h"
#include "game/meta/GalleryItem.h"

namespace engine {
class Image;
class RectTransform;
class Template;
class Text;
}  // namespace engine

namespace game {

class ItemOwnedEvent;

// Pages side by side in a content rectangle: a drag past the threshold turns one page, a shorter
// one snaps back; the dots under it show the page in view.
class SnappedScrollView : public engine::Component, public engine::PointerHandler {
 public:
  engine::Handle<engine::RectTransform> content;
  engine::Handle<engine::Object> dotsContainer;
  std::string emptyDot = "sprites/hud/dot.png";
  std::string selectedDot = "sprites/hud/dotCurrent.png";
  float swipeThreshold = 0.2f;  // of half a page
  int startFromPage = 0;
  bool autoPlaceContents = true;

  static void Reflect(engine::ClassBuilder<SnappedScrollView>& c);

  void Refresh();
  void SelectContent(int index);
  void SelectNext() { SelectContent(current_ + 1); }
  void SelectPrevious() { SelectContent(current_ - 1); }
  int Current() const { return current_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The drag's end at content x (canvas units, 0 = the current page in view) over pages of width w.
  void EndDragAt(float offset, float width);

  bool WantsDrag() const override { return true; }
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 protected:
  void Start() override;

 private:
  float PageWidth() const;
  void PlaceContent(float offset);

  std::vector<engine::Handle<engine::RectTransform>> pages_;
  std::vector<engine::Handle<engine::Image>> dots_;
  int current_ = 0;
  float dragOffset_ = 0;
};

// One item in the gallery: its picture (a silhouette while locked), its price, and the green
// frame while it is worn. A tap buys, selects or refuses with a red flash.
class GallerySlot : public engine::Component {
 public:
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Image> background;
  engine::Handle<engine::Image> highlight;
  engine::Handle<engine::Object> costPanel;
  engine::Handle<engine::Text> costText;
  engine::Handle<engine::Object> rvPanel;
  engine::Handle<engine::Text> rvText;
  engine::Handle<engine::Object> lockedMark;
  engine::Handle<engine::Text> nameText;
  ItemOwnedEvent* itemOwnedEvent = nullptr;
  glm::vec4 normalBackground{0.2f, 0.25f, 0.32f, 1};
  glm::vec4 redBackground{0.75f, 0.15f, 0.15f, 1};
  glm::vec4 greenHighlight{0.3f, 0.9f, 0.4f, 1};

  std::function<void()> onSelect;

  static void Reflect(engine::ClassBuilder<GallerySlot>& c);

  void Setup(GalleryItem* item);
  void Refresh() { Setup(item_); }
  void OnTap();
  void OnGetRvEnd(const std::string& placement);
  void Select();
  void CheckSelection();
  GalleryItem* Item() const { return item_; }
  bool Refused() const { return refused_; }

 private:
  void RedAnimation();

  GalleryItem* item_ = nullptr;
  bool refused_ = false;
};

// The slots of one category, on pages of elementsPerView.
class Gallery : public engine::Component {
 public:
  GalleryItemCategory* category = nullptr;
  bool showAddCurrencyButton = true;
  int elementsPerView = 6;
  engine::Template* dotTemplate = nullptr;
  engine::Template* gridTemplate = nullptr;
  engine::Template* slotTemplate = nullptr;
  engine::Handle<SnappedScrollView> root;

  static void Reflect(engine::ClassBuilder<Gallery>& c);

  std::function<void(GalleryItem*)> onItemSelected;

  void Init();
  void AddItem(GalleryItem* item);
  void CheckSelections();
  void RefreshSlots();
  const std::vector<engine::Handle<GallerySlot>>& Slots() const { return slots_; }
  int PageCount() const { return static_cast<int>(grids_.size()); }

 private:
  std::vector<engine::Handle<GallerySlot>> slots_;
  std::vector<engine::Handle<engine::Object>> grids_;
};

// The gallery window: one gallery per category, filled from the packs at start, opened from the
// level interface.
class GalleryManager : public engine::Component {
 public:
  std::vector<engine::Handle<Gallery>> galleries;
  std::vector<GalleryItemsPack*> contentPacks;
  engine::Handle<engine::Object> window;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Object> galleryButton;
  engine::Variable<int>* currentLevel = nullptr;
  engine::Variable<int>* skinTryLevel = nullptr;
  engine::EventChannel<bool>* pauseRequest = nullptr;  // the game stands still while it is open
  UIRenderZoneDataEvent* requestRenderZoneOpen = nullptr;  // the preview of the chosen item
  engine::VoidEventChannel* requestRenderZoneClose = nullptr;
  int activeGallery = 0;

  static void Reflect(engine::ClassBuilder<GalleryManager>& c);

  void Fill();
  void SetGallery(int index);
  void NextGallery() { SetGallery(activeGallery + 1); }
  void Open();
  void Close();
  void ShowButton();
  void HideButton();
  bool IsOpen() const;
  void ShowPreview(GalleryItem* item);

 protected:
  void Start() override { Fill(); }

 private:
  bool filled_ = false;
};

}  // namespace game
