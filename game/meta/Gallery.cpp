/*
 * Runs a paged item gallery: a window holding several category galleries, each a swipeable row of
 * pages whose slots show items that can be bought, won by watching videos, or selected. The window
 * fills the galleries once from the content packs, matching items by category, and the pagers are
 * refreshed afterwards because they collect their pages from the child objects. A tap goes from
 * slot to item, then through callbacks to the gallery, which redraws its slots, and to the window,
 * which updates the preview. Slots keep no lock or selection state of their own but read it from
 * the item on each redraw. Opening and closing are animated, and a counter makes an outdated
 * animation's completion harmless.
 */
#include "game/meta/Gallery.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/tween/TweenSystem.h"
#include "framework/behaviours/PulsingObject.h"
#include "framework/economy/VL_Currency.h"
#include "framework/ui/VL_UIButtonSetter.h"
#include "framework/ui/VL_UtilityAnimations.h"
#include "game/meta/ItemOwnedEvent.h"
#include "game/meta/ProgressStore.h"
#include "services/ads/VL_RVButton.h"

namespace game {

namespace {

// Rounds to the nearest whole number, halves away from zero: 2.5 gives "3". The cast drops the
// fraction digits that to_string would print for a float.
std::string GalleryCostLabel(float cost) { return std::to_string(static_cast<int>(std::lround(cost))); }

// The videos watched of the price, after the video icon.
std::string GalleryRvLabel(const GalleryItem& item) {
  return "<sprite=1> " + std::to_string(item.rvWatched) + "/" + GalleryCostLabel(item.Cost());
}

// A handle with no live object behind it is skipped, so a slot may leave out any of these parts.
void GallerySetShown(const engine::Handle<engine::Object>& o, bool shown) {
  if (engine::Object* object = o.Get()) object->SetActive(shown);
}

// The rays turn slowly on real time, as the gallery stands over a paused game.
void GalleryTurnShine(engine::Image& shine) {
  auto& tweens = shine.GetWorld().Get<engine::TweenSystem>();
  engine::Transform& t = shine.GetObject().GetTransform();
  // Redraws and gallery changes call this again and again on the same image. The tween below is
  // registered under the transform as its target, so this check finds it and a second endless
  // rotation is not stacked on the first.
  if (tweens.IsTweening(&t)) return;
  // FastBeyond360 keeps the full turn, which would otherwise shorten to no movement since -360 and
  // 0 are the same angle. For the same reason each restart joins on without a visible jump.
  tweens.LocalRotate(t, glm::vec3(0, 0, -360), 8.0f, engine::RotateMode::FastBeyond360)
      .SetUnscaledTime()
      .SetTarget(&t)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace

// --- pager -----------------------------------------------------------------------------------

void SnappedScrollView::Reflect(engine::ClassBuilder<SnappedScrollView>& c) {
  c.Field("content", &SnappedScrollView::content)
      .Field("dotsContainer", &SnappedScrollView::dotsContainer)
      .Field("emptyDot", &SnappedScrollView::emptyDot)
      .Field("selectedDot", &SnappedScrollView::selectedDot)
      .Field("swipeThreshold", &SnappedScrollView::swipeThreshold)
      .Field("startFromPage", &SnappedScrollView::startFromPage)
      .Field("autoPlaceContents", &SnappedScrollView::autoPlaceContents)
      .Method("Refresh", &SnappedScrollView::Refresh)
      .Method("SelectContent", &SnappedScrollView::SelectContent)
      .Method("SelectNext", &SnappedScrollView::SelectNext)
      .Method("SelectPrevious", &SnappedScrollView::SelectPrevious);
}

// The start page is set first because Refresh ends by selecting current_, where an out-of-range
// value is clamped to an existing page.
void SnappedScrollView::Start() {
  current_ = startFromPage;
  Refresh();
}

// The first live page stands for the width of them all. With no page it returns 1 rather than 0,
// so the swipe limit worked out from it stays a usable number.
float SnappedScrollView::PageWidth() const {
  for (const auto& p : pages_)
    if (engine::RectTransform* page = p.Get()) return page->SizeDelta().x;
  return 1;
}

// Rebuilds the page and dot lists from the children of the two containers, in child order. It has
// to run again after pages or dots are added, as nothing else here picks them up. The current page
// is kept if it still exists.
void SnappedScrollView::Refresh() {
  pages_.clear();
  dots_.clear();
  if (engine::RectTransform* box = content.Get()) {
    const engine::Object& box_object = box->GetObject();
    for (size_t i = 0; i < box_object.ChildCount(); ++i)
      if (auto* rect = box_object.Child(i)->GetComponent<engine::RectTransform>()) pages_.emplace_back(rect);
  }
  if (engine::Object* dots = dotsContainer.Get()) {
    const size_t count = dots->ChildCount();
    for (size_t i = 0; i < count; ++i)
      if (auto* image = dots->Child(i)->GetComponent<engine::Image>()) {
        image->SetSprite(emptyDot);
        dots_.emplace_back(image);
        // A row of dots, centred under the pages.
        if (auto* rect = dots->Child(i)->GetComponent<engine::RectTransform>()) {
          // Spacing is 1.6 dot widths, measured from the middle of the row. Three dots 20 wide
          // give a step of 32 and positions -32, 0 and 32.
          const float step = rect->SizeDelta().x * 1.6f;
          rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step, 0});
        }
      }
  }
  if (autoPlaceContents) {
    float x = 0;
    float previousHalf = 0;
    for (size_t i = 0; i < pages_.size(); ++i) {
      engine::RectTransform* page = pages_[i].Get();
      const float half = page->SizeDelta().x * 0.5f;
      // Positions are page centres, so the distance between neighbours is half of each, and pages
      // of different widths touch without overlapping. Widths of 600 and 400 put the centres at 0
      // and 500.
      if (i > 0) x += previousHalf + half;
      page->SetAnchoredPosition({x, page->AnchoredPosition().y});
      previousHalf = half;
    }
  }
  // Every listed dot was just reset to the empty sprite and pages may have moved, so the current
  // page is selected anew to light its dot and centre the content.
  SelectContent(current_);
}

// Moves the container opposite to the page's own position, which brings the current page to the
// centre, then adds the drag offset. A page at 1200 dragged by -50 puts the container at -1250.
// current_ must already be a valid page index; SelectContent clamps it before coming here.
void SnappedScrollView::PlaceContent(float offset) {
  engine::RectTransform* box = content.Get();
  if (!box || pages_.empty()) return;
  const engine::RectTransform* page = pages_[static_cast<size_t>(current_)].Get();
  box->SetAnchoredPosition({-page->AnchoredPosition().x + offset, box->AnchoredPosition().y});
  // The pages have no mask: at rest only the page in view is shown, while dragging its
  // neighbours slide in too.
  for (size_t i = 0; i < pages_.size(); ++i)
    if (engine::RectTransform* p = pages_[i].Get())
      p->GetObject().SetActive(offset != 0 || static_cast<int>(i) == current_);
}

// Clamps instead of wrapping, so going past either end settles on the same page again. With no
// pages it returns before touching current_, which keeps the requested start page until a later
// Refresh finds some.
void SnappedScrollView::SelectContent(int index) {
  if (pages_.empty()) return;
  const int previous = current_;
  current_ = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
  dragOffset_ = 0;
  PlaceContent(0);
  // The old dot is cleared before the new one is lit; when both are the same page, the other order
  // would leave it dark. The range checks are needed because the start page may be out of range
  // and there may be fewer dots than pages.
  if (previous >= 0 && previous < static_cast<int>(dots_.size()))
    if (engine::Image* dot = dots_[static_cast<size_t>(previous)].Get()) dot->SetSprite(emptyDot);
  if (current_ < static_cast<int>(dots_.size()))
    if (engine::Image* dot = dots_[static_cast<size_t>(current_)].Get()) dot->SetSprite(selectedDot);
}

// swipeThreshold is a fraction of half a page. At 0.5 and a width of 800 the limit is 200: a drag
// of 150 springs back, one of -250 goes to the next page, since pulling the content left reveals
// what lies to its right.
void SnappedScrollView::EndDragAt(float offset, float width) {
  if (std::fabs(offset) < width * 0.5f * swipeThreshold) {
    SelectContent(current_);
    return;
  }
  SelectContent(offset < 0 ? current_ + 1 : current_ - 1);
}

void SnappedScrollView::OnDrag(const engine::PointerEvent& e) {
  const engine::RectTransform* box = content.Get();
  const engine::Canvas* canvas = box ? box->GetCanvas() : nullptr;
  // Pointer movement is divided by the canvas scale so the content keeps pace with the finger: 30
  // pixels at scale 2 are 15 canvas units. The floor of 0.001 prevents a division by zero.
  const float scale = canvas ? std::max(canvas->ScaleFactor(), 1e-3f) : 1.0f;
  dragOffset_ += e.delta.x / scale;
  PlaceContent(dragOffset_);
}

// Judged on the whole distance dragged, not the last movement, so dragging out and back again
// stays on the page.
void SnappedScrollView::OnEndDrag(const engine::PointerEvent&) { EndDragAt(dragOffset_, PageWidth()); }

// --- slot ------------------------------------------------------------------------------------

void GallerySlot::Reflect(engine::ClassBuilder<GallerySlot>& c) {
  c.Field("image", &GallerySlot::image)
      .Field("background", &GallerySlot::background)
      .Field("highlight", &GallerySlot::highlight)
      .Field("shine", &GallerySlot::shine)
      .Field("button", &GallerySlot::button)
      .Field("costPanel", &GallerySlot::costPanel)
      .Field("costText", &GallerySlot::costText)
      .Field("rvPanel", &GallerySlot::rvPanel)
      .Field("rvText", &GallerySlot::rvText)
      .Field("lockedMark", &GallerySlot::lockedMark)
      .Field("nameText", &GallerySlot::nameText)
      .Field("itemOwnedEvent", &GallerySlot::itemOwnedEvent)
      .Field("normalBackground", &GallerySlot::normalBackground)
      .Field("redBackground", &GallerySlot::redBackground)
      .Field("greenHighlight", &GallerySlot::greenHighlight)
      .Method("OnTap", &GallerySlot::OnTap)
      .Method("OnGetRvEnd", &GallerySlot::OnGetRvEnd)
      .Method("OnRvWatched", &GallerySlot::OnRvWatched)
      .Method("Select", &GallerySlot::Select)
      .Method("Refresh", &GallerySlot::Refresh);
}

// Binds the slot to an item and redraws it from the item's present state; it is called again after
// a purchase for that reason. A null item unbinds the slot, so taps do nothing, but leaves the
// last picture in place.
void GallerySlot::Setup(GalleryItem* item) {
  item_ = item;
  if (!item) return;
  const ItemLockState s = item->LockState();
  if (engine::Image* picture = image.Get()) {
    picture->SetSprite(item->Image());
    // A locked item is a black silhouette.
    picture->SetColor(s == ItemLockState::Locked ? glm::vec4(0, 0, 0, 1) : item->galleryImageColor);
  }
  // A price is shown just for items that can be obtained now. Locked and owned items hide both
  // price panels, whatever their cost type.
  const bool unlocked = s == ItemLockState::Unlocked;
  GallerySetShown(costPanel, unlocked && item->costType == GalleryCostType::Currency);
  GallerySetShown(rvPanel, unlocked && item->costType == GalleryCostType::RV);
  GallerySetShown(lockedMark, s == ItemLockState::Locked);
  const float cost = item->Cost();
  if (services::VL_RVButton* rv = button.Get()) {
    // An owned item's button stays active because tapping it selects the item.
    if (engine::Button* b = rv->Button()) b->SetInteractable(s != ItemLockState::Locked);
    // Video mode ends as soon as the item is owned; the Setup call after the grant switches it off
    // here.
    const bool byVideo = item->costType == GalleryCostType::RV && s == ItemLockState::Unlocked;
    rv->SetEnabled(byVideo);
    if (byVideo) {
      // The button counts towards the price from what this item has already seen.
      rv->rvToWatch = Vorlund::VL_IntReference(std::max(1, static_cast<int>(std::lround(cost))));
      rv->SetWatched(item->rvWatched);
    }
  }
  if (item->costType == GalleryCostType::RV) {
    if (engine::Text* t = rvText.Get()) t->SetText(GalleryRvLabel(*item));
  } else if (engine::Text* t = costText.Get()) {
    t->SetText("<sprite=0> " + GalleryCostLabel(cost));
  }
  if (engine::Text* t = nameText.Get()) t->SetText(s == ItemLockState::Locked ? "???" : item->displayName);
  if (engine::Image* back = background.Get()) back->SetColor(normalBackground);
  // Runs last so that the frame and rays follow the new item rather than the one the slot showed
  // before.
  CheckSelection();
}

// What a tap does depends on the item's lock state: try to buy, select, or nothing. A missing
// currency is treated like a failed payment and flashes red.
void GallerySlot::OnTap() {
  if (!item_) return;
  switch (item_->LockState()) {
    case ItemLockState::Unlocked:
      if (item_->costType != GalleryCostType::Currency) return;  // the video button handles it
      if (item_->currency && item_->currency->Pay(item_->Cost(), true)) {
        // Ownership is recorded before Setup, which reads the lock state to drop the price. The
        // event comes last, so its listeners find the item already owned and selected.
        item_->SetLockState(ItemLockState::Owned);
        GallerySetShown(costPanel, false);
        GallerySetShown(rvPanel, false);
        Setup(item_);
        Select();
        if (itemOwnedEvent) itemOwnedEvent->Raise(ItemOwnedEventData{item_, "gallery", "coins"});
      } else {
        RedAnimation();
      }
      return;
    case ItemLockState::Owned: Select(); return;
    case ItemLockState::Locked: return;
  }
}

// Counts one video towards the price. Calls are ignored unless the item is still unlocked and
// priced in videos, so a late one cannot add to an item already owned. The count is kept on the
// item, which lets Setup restore the progress later.
void GallerySlot::OnRvWatched(const std::string&) {
  if (!item_ || item_->costType != GalleryCostType::RV || item_->LockState() != ItemLockState::Unlocked) return;
  item_->AddRvWatched();
  if (engine::Text* t = rvText.Get()) t->SetText(GalleryRvLabel(*item_));
}

// Grants the item without looking at the number of videos watched, so it must be called only once
// the full price has been met. From there it follows the same order as a coin purchase: own,
// redraw, select, announce.
void GallerySlot::OnGetRvEnd(const std::string&) {
  if (!item_) return;
  item_->SetLockState(ItemLockState::Owned);
  Setup(item_);
  Select();
  if (itemOwnedEvent) itemOwnedEvent->Raise(ItemOwnedEventData{item_, "gallery", "rv"});
}

// The item is changed first because the callback makes the gallery's slots re-read the selection.
// The slot's own check afterwards covers a slot that has no callback set.
void GallerySlot::Select() {
  if (!item_) return;
  item_->Select();
  if (onSelect) onSelect();
  CheckSelection();
}

// Redraws the selection marks from the item, so it can be called at any time and repeatedly. The
// rays need both a selected item and a category with a shine sprite; without a category the empty
// name keeps them hidden.
void GallerySlot::CheckSelection() {
  const bool worn = item_ && item_->IsSelected();
  if (engine::Image* rays = shine.Get()) {
    const std::string sprite = item_ && item_->category ? item_->category->galleryShine : std::string();
    rays->GetObject().SetActive(worn && !sprite.empty());
    if (worn && !sprite.empty()) {
      rays->SetSprite(sprite);
      GalleryTurnShine(*rays);
    }
  }
  engine::Image* frame = highlight.Get();
  if (!frame) return;
  glm::vec4 colour = greenHighlight;
  // The frame is hidden by making it transparent, not by deactivating it, so RedAnimation can
  // still colour it on an unselected slot.
  colour.a = worn ? 1.0f : 0.0f;
  frame->SetColor(colour);
}

void GallerySlot::RedAnimation() {
  refused_ = true;
  if (engine::Image* back = background.Get()) back->SetColor(redBackground);
  if (engine::Image* frame = highlight.Get()) frame->SetColor(redBackground);
  // After 0.4 seconds the frame is restored by reading the selection again rather than a saved
  // colour, so a selection made during the flash is shown correctly.
  Invoke("GallerySlotRed", 0.4f, [this] {
    if (engine::Image* back = background.Get()) back->SetColor(normalBackground);
    CheckSelection();
  });
}

// --- gallery ---------------------------------------------------------------------------------

void Gallery::Reflect(engine::ClassBuilder<Gallery>& c) {
  c.Field("category", &Gallery::category)
      .Field("showAddCurrencyButton", &Gallery::showAddCurrencyButton)
      .Field("elementsPerView", &Gallery::elementsPerView)
      .Field("dotTemplate", &Gallery::dotTemplate)
      .Field("gridTemplate", &Gallery::gridTemplate)
      .Field("slotTemplate", &Gallery::slotTemplate)
      .Field("root", &Gallery::root)
      .Method("CheckSelections", &Gallery::CheckSelections)
      .Method("RefreshSlots", &Gallery::RefreshSlots);
}

// Must run before the pager's Refresh, which paints the dots with the sprites set here. A category
// that leaves a sprite name empty keeps the pager's own.
void Gallery::Init() {
  if (!root.Get()) root = GetObject().GetComponent<SnappedScrollView>();
  if (SnappedScrollView* pager = root.Get(); pager && category) {
    if (!category->galleryDotEmpty.empty()) pager->emptyDot = category->galleryDotEmpty;
    if (!category->galleryDotFull.empty()) pager->selectedDot = category->galleryDotFull;
  }
}

// Appends one slot, starting a new page and its dot whenever the slots so far fill whole pages:
// with 6 per page, at slots 0, 6 and 12. The pager does not know of a new page until it is
// refreshed, which Fill does once after adding everything.
void Gallery::AddItem(GalleryItem* item) {
  SnappedScrollView* pager = root.Get();
  engine::World& world = GetWorld();
  const int perPage = std::max(1, elementsPerView);
  if (slots_.size() % static_cast<size_t>(perPage) == 0) {
    // Without a pager or a content box, pages are placed directly under the gallery's own object.
    engine::Object* pages = pager && pager->content.Get() ? &pager->content.Get()->GetObject() : &GetObject();
    if (!gridTemplate) return;
    grids_.emplace_back(world.Instantiate(*gridTemplate, pages));
    if (dotTemplate && pager && pager->dotsContainer.Get()) world.Instantiate(*dotTemplate, pager->dotsContainer.Get());
  }
  engine::Object* page = grids_.empty() ? nullptr : grids_.back().Get();
  if (!slotTemplate || !page) return;
  engine::Object* made = world.Instantiate(*slotTemplate, page);
  GallerySlot* slot = made->GetComponent<GallerySlot>();
  if (!slot) return;
  // Slots are laid out in rows of three on their page.
  if (auto* rect = made->GetComponent<engine::RectTransform>()) {
    const int n = static_cast<int>(slots_.size() % static_cast<size_t>(perPage));
    const glm::vec2 size = rect->SizeDelta();
    // The column runs from -1 to 1 and rows go downwards from 0, with a gap of 30 between slots.
    // For slots of 200 by 200, the fifth on the page (n = 4) has column 0 and row -1 and lands at
    // (0, -230).
    const glm::vec2 cell(static_cast<float>(n % 3 - 1), static_cast<float>(-(n / 3)));
    rect->SetAnchoredPosition(cell * (size + glm::vec2(30)));
  }
  slot->Setup(item);
  // Every slot is redrawn, not just the tapped one, because the one selected before has to lose
  // its frame. The window's callback then comes with the selection marks up to date.
  slot->onSelect = [this, item] {
    CheckSelections();
    if (onItemSelected) onItemSelected(item);
  };
  slots_.emplace_back(slot);
}

void Gallery::CheckSelections() {
  for (auto& s : slots_)
    if (GallerySlot* slot = s.Get()) slot->CheckSelection();
}

void Gallery::RefreshSlots() {
  for (auto& s : slots_)
    if (GallerySlot* slot = s.Get()) slot->Refresh();
}

// --- window ----------------------------------------------------------------------------------

void GalleryManager::Reflect(engine::ClassBuilder<GalleryManager>& c) {
  c.Field("galleries", &GalleryManager::galleries)
      .Field("contentPacks", &GalleryManager::contentPacks)
      .Field("window", &GalleryManager::window)
      .Field("background", &GalleryManager::background)
      .Field("menu", &GalleryManager::menu)
      .Field("preview", &GalleryManager::preview)
      .Field("title", &GalleryManager::title)
      .Field("galleryButton", &GalleryManager::galleryButton)
      .Field("galleryButtonContent", &GalleryManager::galleryButtonContent)
      .Field("menuBackground", &GalleryManager::menuBackground)
      .Field("shineOut", &GalleryManager::shineOut)
      .Field("shineIn", &GalleryManager::shineIn)
      .Field("addCurrencyButton", &GalleryManager::addCurrencyButton)
      .Field("currentLevel", &GalleryManager::currentLevel)
      .Field("skinTryLevel", &GalleryManager::skinTryLevel)
      .Field("autoOpen", &GalleryManager::autoOpen)
      .Field("coinsRewardedPerRV", &GalleryManager::coinsRewardedPerRV)
      .Field("rewardedCurrency", &GalleryManager::rewardedCurrency)
      .Field("trySkin", &GalleryManager::trySkin)
      .Field("pauseRequest", &GalleryManager::pauseRequest)
      .Field("requestRenderZoneOpen", &GalleryManager::requestRenderZoneOpen)
      .Field("requestRenderZoneClose", &GalleryManager::requestRenderZoneClose)
      .Field("activeGallery", &GalleryManager::activeGallery)
      .Field("doPulsesOnClose", &GalleryManager::doPulsesOnClose)
      .Method("SetGallery", &GalleryManager::SetGallery)
      .Method("NextGallery", &GalleryManager::NextGallery)
      .Method("SelectNextPage", &GalleryManager::SelectNextPage)
      .Method("SelectPreviousPage", &GalleryManager::SelectPreviousPage)
      .Method("ShowButton", &GalleryManager::ShowButton)
      .Method("HideButton", &GalleryManager::HideButton)
      .Method("DoGalleryButtonContentAnimation", &GalleryManager::DoGalleryButtonContentAnimation)
      .Method("EarnRewardedCoins", &GalleryManager::EarnRewardedCoins);
}

// The default sprites must be saved before Fill, which ends in SetGallery and may replace them
// with a category's. Read later, they could be the wrong images to fall back on.
void GalleryManager::Start() {
  if (engine::Image* back = menuBackground.Get()) defaultBackground_ = back->sprite;
  if (engine::Image* shine = shineOut.Get()) defaultShine_ = shine->sprite;
  Fill();
}

// Called from both Start and OnOpen, whichever comes first; the flag makes the second call do
// nothing, as filling again would add every slot twice.
void GalleryManager::Fill() {
  if (filled_) return;
  filled_ = true;
  std::vector<GalleryItemCategory*> categories;
  for (auto& g : galleries) {
    Gallery* gallery = g.Get();
    if (gallery) {
      gallery->Init();
      gallery->onItemSelected = [this](GalleryItem* item) { ShowPreview(item); };
    }
    // A missing gallery still adds a null entry, because a position in this list is used below as
    // an index into galleries.
    categories.push_back(gallery ? gallery->category : nullptr);
  }
  for (GalleryItemsPack* pack : contentPacks) {
    if (!pack) continue;
    for (GalleryItem* item : pack->data) {
      if (!item || !item->Available()) continue;
      // The first gallery with the item's category receives it. Items whose category has no
      // gallery here are left out.
      auto at = std::find(categories.begin(), categories.end(), item->category);
      if (at == categories.end()) continue;
      if (Gallery* gallery = galleries[static_cast<size_t>(at - categories.begin())].Get()) gallery->AddItem(item);
    }
  }
  // Done after all items are in, as the pagers gather their pages and dots only on Refresh.
  for (auto& g : galleries)
    if (Gallery* gallery = g.Get())
      if (SnappedScrollView* pager = gallery->root.Get()) pager->Refresh();
  SetGallery(activeGallery);
}

// Clamps the index, shows that gallery alone and dresses the window in its category's look.
// Sprites the category leaves empty fall back to those saved in Start, so the look of the previous
// gallery does not linger.
void GalleryManager::SetGallery(int index) {
  if (galleries.empty()) return;
  activeGallery = std::clamp(index, 0, static_cast<int>(galleries.size()) - 1);
  for (size_t i = 0; i < galleries.size(); ++i)
    if (Gallery* gallery = galleries[i].Get()) gallery->GetObject().SetActive(static_cast<int>(i) == activeGallery);
  Gallery* gallery = galleries[static_cast<size_t>(activeGallery)].Get();
  const GalleryItemCategory* category = gallery ? gallery->category : nullptr;
  if (engine::Image* back = menuBackground.Get())
    back->SetSprite(category && !category->galleryBackground.empty() ? category->galleryBackground : defaultBackground_);
  const std::string& shine = category && !category->galleryShine.empty() ? category->galleryShine : defaultShine_;
  for (engine::Image* rays : {shineOut.Get(), shineIn.Get()})
    if (rays) rays->SetSprite(shine);
  if (Vorlund::VL_UIButtonSetter* add = addCurrencyButton.Get()) {
    engine::Object& o = add->GetObject();
    Vorlund::VL_UtilityAnimations* pop = add->Animations();
    // The button is animated only when its visibility has to change, so moving between two
    // galleries that both show it does not replay the pop. With no live gallery it is shown.
    if (gallery && !gallery->showAddCurrencyButton) {
      if (o.ActiveSelf()) pop ? pop->PopOut() : o.SetActive(false);
    } else if (!o.ActiveSelf()) {
      pop ? pop->PopIn() : o.SetActive(true);
    }
  }
  if (gallery) {
    if (engine::Text* t = title.Get(); t && category) t->SetText(category->title);
    gallery->CheckSelections();
  }
}

void GalleryManager::NextGallery() {
  const int count = static_cast<int>(galleries.size());
  // Wraps round, unlike the pager: with three galleries, 2 is followed by 0.
  if (count > 0) SetGallery((activeGallery + 1) % count);
}

void GalleryManager::SelectNextPage() {
  if (Gallery* gallery = galleries.empty() ? nullptr : galleries[static_cast<size_t>(activeGallery)].Get())
    if (SnappedScrollView* pager = gallery->root.Get()) pager->SelectNext();
}

void GalleryManager::SelectPreviousPage() {
  if (Gallery* gallery = galleries.empty() ? nullptr : galleries[static_cast<size_t>(activeGallery)].Get())
    if (SnappedScrollView* pager = gallery->root.Get()) pager->SelectPrevious();
}

// Brings the contents up to date before the pop-in starts, so the player does not see old states
// change on screen. The preview opens only when the animation has finished.
void GalleryManager::OnOpen() {
  Fill();
  // A second request while it is open changes nothing.
  if (shown_) return;
  shown_ = true;
  closing_ = false;
  // Opened again while popping out: the model of that close goes first, it comes back once in.
  ClosePreview();
  for (auto& g : galleries)
    if (Gallery* gallery = g.Get()) gallery->RefreshSlots();
  if (engine::Object* w = window.Get()) w->SetActive(true);
  if (Vorlund::VL_UIButtonSetter* add = addCurrencyButton.Get()) {
    const float coins = coinsRewardedPerRV ? coinsRewardedPerRV->Value() : 0.0f;
    add->SetText("+" + GalleryCostLabel(coins) + " <sprite=0>");
  }
  SetGallery(activeGallery);
  for (engine::Image* rays : {shineOut.Get(), shineIn.Get()})
    if (rays) GalleryTurnShine(*rays);
  if (pauseRequest) pauseRequest->Raise(true);
  // Render zones draw over the whole interface: the model waits until the menu stands.
  PopAll(true, [this] { OpenPreview(); });
}

// The pause is lifted at once, while the window stays active until its parts have popped out;
// hiding it here would cut the animation short.
void GalleryManager::OnClose() {
  if (!shown_) return;
  shown_ = false;
  closing_ = true;
  if (pauseRequest) pauseRequest->Raise(false);
  PopAll(false, [this] { Closed(); });
}

// Reached only if no reopening began during the pop-out. The pulses wait until now, when the
// window no longer covers the button, and the flag is cleared so they play once per request.
void GalleryManager::Closed() {
  closing_ = false;
  ClosePreview();
  if (engine::Object* w = window.Get()) w->SetActive(false);
  if (doPulsesOnClose) {
    doPulsesOnClose = false;
    PulseButton(3);
  }
}

// Starts the pops together and calls done once after the last has finished. With three pops the
// count rises from 1 to 4, the final step takes it to 3, and the callbacks bring it to 0. With
// none, that final step calls done straight away.
void GalleryManager::PopAll(bool in, std::function<void()> done) {
  // Each call takes a new number, and a completion whose number is no longer the latest is
  // dropped. Without this, a close overtaken by a reopening would still hide the window.
  const unsigned generation = ++pops_;
  engine::Handle<GalleryManager> self(this);
  // Shared by every copy of step, so they count down together. The extra one stops a pop that
  // completes immediately from calling done while others are still to be started.
  auto left = std::make_shared<int>(1);  // one more than the pops, for the loop below
  auto step = [self, generation, left, done = std::move(done)] {
    if (--*left > 0) return;
    if (GalleryManager* m = self.Get(); m && m->pops_ == generation && done) done();
  };
  for (Vorlund::VL_UtilityAnimations* pop : {background.Get(), menu.Get(), preview.Get()}) {
    if (!pop) continue;
    ++*left;
    if (in) {
      pop->GetObject().SetActive(true);
      pop->PopIn(step);
    } else {
      pop->PopOut(step);
    }
  }
  step();
}

void GalleryManager::OpenPreview() {
  // Set before ShowPreview, which refuses while it is false. It stays set even when nothing is
  // selected, so a later tap can still open the preview.
  zoneOpen_ = true;
  // The preview starts on what is worn now.
  GalleryItem* worn = nullptr;
  if (Gallery* gallery = galleries.empty() ? nullptr : galleries[static_cast<size_t>(activeGallery)].Get())
    for (auto& s : gallery->Slots())
      if (GallerySlot* slot = s.Get(); slot && slot->Item() && slot->Item()->IsSelected()) worn = slot->Item();
  ShowPreview(worn);
}

// Raises the close request once per opening; further calls do nothing, which lets both OnOpen and
// Closed call it freely.
void GalleryManager::ClosePreview() {
  if (!zoneOpen_) return;
  zoneOpen_ = false;
  if (requestRenderZoneClose) requestRenderZoneClose->Raise();
}

void GalleryManager::ShowPreview(GalleryItem* item) {
  // Selections made while the window pops in or out show no model. One made during the pop-in is
  // not lost, since OpenPreview looks up the selected item itself.
  if (!requestRenderZoneOpen || !item || !shown_ || !zoneOpen_) return;
  requestRenderZoneOpen->Raise(item->PreviewData());
}

void GalleryManager::ShowButton() {
  // The button appears two levels after the skin try level: for 3, from level 5 on. If either
  // variable is not set, it counts as reached.
  const bool reached = !currentLevel || !skinTryLevel || currentLevel->Value() >= skinTryLevel->Value() + 2;
  engine::Object* b = galleryButton.Get();
  if (!b || b->ActiveSelf() == reached) return;
  Vorlund::VL_UtilityAnimations* pop = Vorlund::VL_UtilityAnimationsExtensions::VLAnimations(*b);
  if (reached)
    pop ? pop->PopIn() : b->SetActive(true);
  else
    b->SetActive(false);
}

void GalleryManager::HideButton() {
  engine::Object* b = galleryButton.Get();
  if (!b || !b->ActiveSelf()) return;
  if (Vorlund::VL_UtilityAnimations* pop = Vorlund::VL_UtilityAnimationsExtensions::VLAnimations(*b))
    pop->PopOut();
  else
    b->SetActive(false);
}

// Acts at exactly two levels past the skin try level, where ShowButton accepts any level from
// there on, so the invitation does not repeat at higher levels.
void GalleryManager::DoGalleryButtonContentAnimation() {
  if (currentLevel && skinTryLevel && currentLevel->Value() == skinTryLevel->Value() + 2) {
    if (autoOpen && autoOpen->Value()) {
      doPulsesOnClose = true;
      // Open on the page set of the skin the player just tried.
      if (GalleryItem* tried = trySkin ? trySkin->Value() : nullptr)
        for (size_t i = 0; i < galleries.size(); ++i)
          if (Gallery* gallery = galleries[i].Get(); gallery && gallery->category == tried->category) {
            // Chosen before the window is asked to open, as OnOpen shows whatever activeGallery
            // holds.
            SetGallery(static_cast<int>(i));
            break;
          }
      SetHasToOpen(true);
    } else {
      // SetGallery clamps this, so with only two galleries the last one is chosen.
      SetGallery(2);
      PulseButton(3);
    }
  }
  // Checked at every level, separately from the invitation above. The comparison is exact: 99.9
  // does not pulse.
  if (ProgressStore::GetCurrentUnlock(GetWorld()) == 100.0f) PulseButton(3);
}

void GalleryManager::EarnRewardedCoins() {
  // Pays out the same variable that OnOpen writes on the button; nothing is earned unless both the
  // currency and the amount are set.
  if (rewardedCurrency && coinsRewardedPerRV) rewardedCurrency->Earn(coinsRewardedPerRV->Value(), true);
}

void GalleryManager::PulseButton(int count) {
  if (Vorlund::PulsingObject* pulse = galleryButtonContent.Get()) pulse->DoPulsations(count);
}

}  // namespace game
