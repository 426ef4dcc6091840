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
#include "game/meta/UIWindow.h"

namespace engine {
class Image;
class RectTransform;
class Template;
class Text;
}  // namespace engine
namespace Vorlund {
class PulsingObject;
class VL_Currency;
class VL_UIButtonSetter;
class VL_UtilityAnimations;
}  // namespace Vorlund
namespace services {
class VL_RVButton;
}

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

// One item in the gallery: its picture (a silhouette while locked), its price in coins or
// videos, and the green frame and turning shine while it is worn. A tap buys, selects or refuses
// with a red flash; an item priced in videos is bought by its video button, one video at a time.
class GallerySlot : public engine::Component {
 public:
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Image> background;
  engine::Handle<engine::Image> highlight;
  engine::Handle<engine::Image> shine;  // the category's shine, behind the picture of the worn item
  engine::Handle<services::VL_RVButton> button;  // the video price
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
  // One video of the price watched (the button's success): the count is kept with the item.
  void OnRvWatched(const std::string& placement);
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

// The gallery window: one gallery per category (each with its backdrop and shine), filled from
// the packs at start, opened from the level interface or by its window queue after the try level.
// Its background, menu and preview pop in and out on real time; the preview's model, drawn over
// the whole interface, stands only while the menu and the preview are fully in.
class GalleryManager : public UIWindow {
 public:
  std::vector<engine::Handle<Gallery>> galleries;
  std::vector<GalleryItemsPack*> contentPacks;
  engine::Handle<engine::Object> window;
  engine::Handle<Vorlund::VL_UtilityAnimations> background;
  engine::Handle<Vorlund::VL_UtilityAnimations> menu;
  engine::Handle<Vorlund::VL_UtilityAnimations> preview;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Object> galleryButton;
  engine::Handle<Vorlund::PulsingObject> galleryButtonContent;
  engine::Handle<engine::Image> menuBackground;
  engine::Handle<engine::Image> shineOut;
  engine::Handle<engine::Image> shineIn;
  engine::Handle<Vorlund::VL_UIButtonSetter> addCurrencyButton;
  engine::Variable<int>* currentLevel = nullptr;
  engine::Variable<int>* skinTryLevel = nullptr;
  engine::Variable<bool>* autoOpen = nullptr;
  engine::Variable<float>* coinsRewardedPerRV = nullptr;
  Vorlund::VL_Currency* rewardedCurrency = nullptr;  // what the add-currency video pays
  engine::Variable<GalleryItem*>* trySkin = nullptr;
  engine::EventChannel<bool>* pauseRequest = nullptr;  // the game stands still while it is open
  UIRenderZoneDataEvent* requestRenderZoneOpen = nullptr;  // the preview of the chosen item
  engine::VoidEventChannel* requestRenderZoneClose = nullptr;
  int activeGallery = 0;
  bool doPulsesOnClose = false;

  static void Reflect(engine::ClassBuilder<GalleryManager>& c);

  void Fill();
  void SetGallery(int index);
  // The next category, round to the first after the last.
  void NextGallery();
  // The arrows turn the pages of the category in view.
  void SelectNextPage();
  void SelectPreviousPage();
  void ShowButton();
  void HideButton();
  // At a level start: after the try level the gallery is due in the window queue (or its button
  // pulses), and the button pulses while an unlock waits at 100 %.
  void DoGalleryButtonContentAnimation();
  // The add-currency button's video was watched.
  void EarnRewardedCoins();
  bool Shown() const { return shown_; }
  bool IsShowing() const override { return IsOpen() || closing_; }
  // Whether the preview's model stands in the render zone.
  bool PreviewShown() const { return zoneOpen_; }
  void ShowPreview(GalleryItem* item);

 protected:
  void Start() override;
  void OnOpen() override;
  void OnClose() override;

 private:
  void PulseButton(int count);
  // Pops the three parts in or out, then calls done once all have ended (unless another open or
  // close came first).
  void PopAll(bool in, std::function<void()> done);
  void OpenPreview();
  void ClosePreview();
  void Closed();

  bool filled_ = false;
  bool shown_ = false;
  bool closing_ = false;   // popping out after a close
  bool zoneOpen_ = false;  // the render zone was asked to show the preview
  unsigned pops_ = 0;      // one per open and close: the later one wins
  std::string defaultBackground_;
  std::string defaultShine_;
};

}  // namespace game
