/*
 * Presents a received reward in a pop-in view and, for a won item, in a larger view that offers to
 * equip it. Each Open overload that takes a reward ends up in the same one, which stores the
 * reward and closing callback, fills the item or currency layout, and starts the pop-in; AfterShow
 * then sends out the coins. Close takes the model away first and runs the callback once the view
 * is hidden. UIBestReward drives such a view between a start and an end sequence, and applies the
 * equip choice only in OnClose.
 */
#include "game/meta/UIShowReward.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "framework/sequences/VL_Sequence.h"
#include "game/meta/RewardNote.h"
#include "game/meta/UISkeletonAnimator.h"

namespace game {

void UIShowReward::Reflect(engine::ClassBuilder<UIShowReward>& c) {
  c.Field("panel", &UIShowReward::panel)
      .Field("panelRewardItem", &UIShowReward::panelRewardItem)
      .Field("panelReward", &UIShowReward::panelReward)
      .Field("textValue", &UIShowReward::textValue)
      .Field("itemName", &UIShowReward::itemName)
      .Field("icon", &UIShowReward::icon)
      .Field("requestRenderZoneOpen", &UIShowReward::requestRenderZoneOpen)
      .Field("requestRenderZoneClose", &UIShowReward::requestRenderZoneClose)
      .Field("drops", &UIShowReward::drops)
      .Method("Close", &UIShowReward::Close);
}

// Packs are searched in a pass of their own, so a pack wins even over an Item listed before it:
// with Item A followed by a pack whose first locked item is B, the result is B.
GalleryItem* UIShowReward::PreviewItem(const Reward& shown) {
  for (const RewardElement& e : shown.elements)
    if (e.type == RewardElement::Type::ItemFromPack && e.itemPack)
      if (GalleryItem* item = e.itemPack->GetFirstLocked()) return item;
  for (const RewardElement& e : shown.elements)
    if (e.type == RewardElement::Type::Item && e.item) return e.item;
  return nullptr;
}

glm::vec3 UIShowReward::DropPoint(engine::Object& from) {
  if (const auto* rect = from.GetComponent<engine::RectTransform>(); rect && rect->IsLaidOut()) {
    // The middle is the average of the four corners, hence the factor 0.25. Without a laid-out
    // rectangle or a main camera, the world position is returned unprojected.
    glm::vec2 sum(0);
    for (const glm::vec2& corner : rect->ScreenCorners()) sum += corner;
    return glm::vec3(sum * 0.25f, 0);
  }
  const glm::vec3 at = from.GetTransform().Position();
  const engine::Camera* camera = engine::Camera::Main(from.GetWorld());
  return camera ? camera->WorldToScreenPoint(at) : at;
}

// Call this before collecting, while the pack still reports the item it is about to give. Currency
// followed by a pack holding locked item B becomes Item B followed by the currency. With no such
// pack the copy is returned unchanged.
Reward UIShowReward::AsGiven(const Reward& shown) {
  Reward given = shown;
  for (size_t i = 0; i < given.elements.size(); ++i) {
    const RewardElement& e = given.elements[i];
    if (e.type != RewardElement::Type::ItemFromPack || !e.itemPack) continue;
    GalleryItem* item = e.itemPack->GetFirstLocked();
    if (!item) continue;
    RewardElement pinned;
    pinned.type = RewardElement::Type::Item;
    pinned.item = item;
    // The erase invalidates e, which refers into this vector, so the item is read beforehand and
    // the loop ends after the insert.
    given.elements.erase(given.elements.begin() + static_cast<std::ptrdiff_t>(i));
    given.elements.insert(given.elements.begin(), std::move(pinned));
    break;
  }
  return given;
}

bool UIShowReward::IsItemReward(const Reward& shown) {
  for (const RewardElement& e : shown.elements)
    if (e.type == RewardElement::Type::Item || e.type == RewardElement::Type::ItemFromPack) return true;
  return false;
}

void UIShowReward::Open(const Reward& shown, std::function<void()> closed) {
  reward = shown;
  onClose = std::move(closed);
  rewardItem = IsItemReward(reward);
  if (rewardItem) {
    GalleryItem* item = PreviewItem(reward);
    // An item reward with nothing to preview still opens in the item layout, showing the reward's
    // text and no model.
    if (engine::Text* t = itemName.Get()) t->SetText(item ? ItemTitle(*item) : RewardText(reward));
    ShowModel(item ? item->PreviewData() : UIRenderZoneData{});
  } else if (!reward.elements.empty()) {
    // Only the first element is presented here. A currency amount is rounded to a whole number, so
    // 24.6 reads "$25"; other types keep the reward's text.
    const RewardElement& first = reward.elements.front();
    std::string text = RewardText(reward);
    if (first.type == RewardElement::Type::Currency)
      text = "$" + std::to_string(static_cast<long long>(std::lround(first.amount.Value())));
    if (engine::Text* t = textValue.Get()) t->SetText(text);
    if (engine::Image* i = icon.Get()) {
      i->GetObject().SetActive(first.currency != nullptr);
      if (first.currency && !first.currency->Icon().empty()) i->SetSprite(first.currency->Icon());
    }
  }
  ShowLayouts();
}

void UIShowReward::Open(const UIRenderZoneData& model, std::function<void()> closed) {
  reward = {};
  onClose = std::move(closed);
  // The reward was emptied above, so this flag is set by hand; it picks the item layout and makes
  // AfterShow return without drops.
  rewardItem = true;
  if (engine::Text* t = itemName.Get()) t->SetText("");
  ShowModel(model);
  ShowLayouts();
}

void UIShowReward::ShowModel(const UIRenderZoneData& model) {
  // Remembers whether a model was requested, so that Close raises the matching close event only
  // then.
  modelShown_ = requestRenderZoneOpen && model.modelTemplate;
  if (!modelShown_) return;
  // A presented reward stands still, facing the player; only the gallery's preview turns.
  UIRenderZoneData still = model;
  still.disableRotate = true;
  requestRenderZoneOpen->Raise(still);
}

void UIShowReward::ShowLayouts() {
  if (engine::Object* o = panelRewardItem.Get()) o->SetActive(rewardItem);
  if (engine::Object* o = panelReward.Get()) o->SetActive(!rewardItem);
  GetObject().SetActive(true);
  open_ = true;
  if (UISkeletonAnimator* a = panel.Get()) {
    a->PlayAnimation("Start", [this] { AfterShow(); }, false);
    a->AddAnimationLoop("Idle");
  } else {
    AfterShow();
  }
}

void UIShowReward::AfterShow() {
  if (rewardItem) return;
  engine::Object* at = panelReward.Get() ? panelReward.Get() : &GetObject();
  // Only the first element with a usable currency sends drops; later currencies are ignored.
  for (const RewardElement& e : reward.elements) {
    if (e.type != RewardElement::Type::Currency || !e.currency) continue;
    const glm::vec3 point = DropPoint(*at);
    for (int i = 0; i < drops; ++i) e.currency->SpawnDrop(0, point);
    return;
  }
}

void UIShowReward::Open(glm::vec3 position, const Reward& shown, float closeAfterTime, std::function<void()> closed) {
  CancelInvoke();
  GetObject().GetTransform().SetPosition(position);
  Open(shown, closeAfterTime, std::move(closed));
}

void UIShowReward::Open(const Reward& shown, float closeAfterTime, std::function<void()> closed) {
  // Cancels the timed close of an earlier showing, which would otherwise shut this one early.
  CancelInvoke();
  Open(shown, std::move(closed));
  // Zero still schedules a close; only a negative time leaves the view open until Close is called.
  if (closeAfterTime >= 0) InvokeRealtime("close", closeAfterTime, [this] { Close(); });
}

void UIShowReward::Close() {
  CancelInvoke();
  // The model is not part of the interface: it leaves before the view shrinks away.
  if (modelShown_ && requestRenderZoneClose) requestRenderZoneClose->Raise();
  modelShown_ = false;
  auto done = [this] {
    GetObject().SetActive(false);
    // Moving the callback into a local lets it assign a new onClose without destroying the
    // function being run.
    if (auto call = std::move(onClose)) call();
  };
  UISkeletonAnimator* a = panel.Get();
  // A view that is not open, or has no active animator, finishes closing within this call instead
  // of waiting for an animation.
  if (open_ && a && a->IsActiveAndEnabled()) a->PlayAnimation("Close", done, false);
  else done();
  open_ = false;
}

void UIBestReward::Reflect(engine::ClassBuilder<UIBestReward>& c) {
  c.Field("showReward", &UIBestReward::showReward)
      .Field("startSequenceReward", &UIBestReward::startSequenceReward)
      .Field("endSequenceReward", &UIBestReward::endSequenceReward)
      .Method("ShowReward", &UIBestReward::ShowReward)
      .Method("Equip", &UIBestReward::Equip)
      .Method("Close", &UIBestReward::Close)
      .Method("OnClose", &UIBestReward::OnClose);
}

void UIBestReward::Show(const Reward& shown, std::function<void()> closed) {
  isByReward = true;
  reward = shown;
  galleryItem = UIShowReward::PreviewItem(shown);
  onClose = std::move(closed);
  PlayStart();
}

void UIBestReward::Show(GalleryItem* item, std::function<void()> closed) {
  isByReward = false;
  galleryItem = item;
  onClose = std::move(closed);
  PlayStart();
}

void UIBestReward::PlayStart() {
  equip = false;
  GetObject().SetActive(true);
  // Stops an end sequence still running from the previous showing, so that its steps cannot close
  // this one.
  if (Vorlund::VL_Sequence* end = endSequenceReward.Get()) end->Stop();
  if (Vorlund::VL_Sequence* start = startSequenceReward.Get()) start->Play();
  else ShowReward();
}

void UIBestReward::ShowReward() {
  UIShowReward* view = showReward.Get();
  if (!view) return;
  if (isByReward) {
    view->Open(reward, {});
    return;
  }
  if (galleryItem) view->Open(galleryItem->PreviewData(), {});
  else view->Open(UIRenderZoneData{}, {});
  // Set after Open, because opening with a model alone clears the name.
  if (engine::Text* t = view->itemName.Get(); t && galleryItem) t->SetText(ItemTitle(*galleryItem));
}

void UIBestReward::Equip() {
  equip = true;
  PlayEnd();
}

void UIBestReward::Close() {
  equip = false;
  PlayEnd();
}

void UIBestReward::PlayEnd() {
  if (Vorlund::VL_Sequence* start = startSequenceReward.Get()) start->Stop();
  if (Vorlund::VL_Sequence* end = endSequenceReward.Get()) {
    end->Play();
    return;
  }
  if (UIShowReward* view = showReward.Get()) {
    // Must be set before Close, which may run the callback at once. It replaces the empty callback
    // given in ShowReward.
    view->onClose = [this] { OnClose(); };
    view->Close();
  } else {
    OnClose();
  }
}

void UIBestReward::OnClose() {
  // Selection waits until the presentation has ended. Clearing equip afterwards keeps a repeated
  // call from selecting the item again.
  if (equip && galleryItem) galleryItem->Select();
  equip = false;
  GetObject().SetActive(false);
  if (auto call = std::move(onClose)) call();
}

}  // namespace game
