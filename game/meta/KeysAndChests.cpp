/*
 * Runs the key and chest loop, from a key picked up on the board to the prizes of the chest panel.
 * A collected key raises the key currency at once and then flies to the point the adapter
 * computes. When asked to check and enough keys are held, the adapter has ChestRewards build a
 * fresh sequence and raises it together with a collect callback. The panel hands rewards out by
 * order of opening and reports each index back through that callback. Both sides therefore rely on
 * the same sequence, which must not be regenerated or resized while the panel is in use.
 */
#include "game/meta/KeysAndChests.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/economy/VL_Currency.h"
#include "game/perks/Perk.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviours/RandomUniqueNumbers.h"
#include "framework/economy/VL_Currency.h"
#include "framework/pools/VL_PoolObject.h"
#include "framework/sequences/VL_Sequence.h"
#include "game/hud/HudPop.h"
#include "game/meta/IntListStringReader.h"
#include "game/meta/RewardNote.h"
#include "game/meta/UIShowReward.h"
#include "game/meta/UISkeletonAnimator.h"

namespace game {

// --- key on the board ---

void KeyCollectible::Reflect(engine::ClassBuilder<KeyCollectible>& c) {
  c.Field("chestsInUse", &KeyCollectible::chestsInUse)
      .Field("keyCurrency", &KeyCollectible::keyCurrency)
      .Field("showPanelEvent", &KeyCollectible::showPanelEvent)
      .Field("pickupFx", &KeyCollectible::pickupFx)
      .Field("travelDuration", &KeyCollectible::travelDuration);
}

// With chests switched off the key removes itself from the board; an unset chestsInUse counts as
// switched on.
void KeyCollectible::Awake() {
  if (chestsInUse && !chestsInUse->Value()) GetWorld().Destroy(&GetObject());
}

// The count goes up here, before the flight, so a second key picked up meanwhile is already
// measured against the limit. With 2 held, the next key makes 3 and any further one is left
// uncollected.
void KeyCollectible::OnCollect() {
  if (!keyCurrency || keyCurrency->Value() >= static_cast<float>(kKeysForChests)) return;
  SetCollected(true);
  keyCurrency->SetValue(keyCurrency->Value() + 1);
  const glm::vec3 at = GetObject().GetTransform().Position();
  if (pickupFx) pickupFx->Get(at, glm::quat(1, 0, 0, 0));
  StartRoutine(Fly());
}

engine::Routine KeyCollectible::Fly() {
  engine::World& world = GetWorld();
  engine::Transform& t = GetObject().GetTransform();
  const glm::vec3 start = t.Position();
  // Keeps the division in the loop valid when the duration is zero or negative; the key then
  // arrives practically on the next frame.
  const float duration = travelDuration > 0 ? travelDuration : 0.0001f;
  float f = 0;
  while (f < 1) {
    co_await engine::NextFrame();
    f += world.GetTime().deltaTime / duration;
    // The target is worked out anew each frame, so the key still lands on the counter if the
    // camera or the panel moves during the flight.
    const glm::vec3 target = KeyChestPanelAdapter::GetTargetTravelPoint(world, t.Position());
    // Cubing the progress gives a slow start and a fast finish: halfway through the time the key
    // has covered only 0.125 of the way. The clamp stops a long last frame from carrying it past
    // the target.
    t.SetPosition(start + (target - start) * std::clamp(f * f * f, 0.0f, 1.0f));
  }
  // Announced before the key goes: hiding it ends this routine.
  if (showPanelEvent && keyCurrency) showPanelEvent->Raise(keyCurrency->IntValue());
  GetObject().SetActive(false);
}

// --- prizes ---

void ChestRewards::Reflect(engine::ClassBuilder<ChestRewards>& c) {
  c.Field("chances", &ChestRewards::chances)
      .Field("bestPrize", &ChestRewards::bestPrize)
      .Field("bestPrizeBackup", &ChestRewards::bestPrizeBackup)
      .Field("baseRewards", &ChestRewards::baseRewards)
      .Field("gaResourceEvent", &ChestRewards::gaResourceEvent)
      .Field("gaResourceId", &ChestRewards::gaResourceId)
      .Method("GenerateNewSequence", &ChestRewards::GenerateNewSequence)
      .Method("OnCollect", &ChestRewards::OnCollect)
      .Method("SetChancesFromRemoteConfigs", &ChestRewards::SetChancesFromRemoteConfigs);
}

// Fills n + 1 places from n shuffled base rewards plus one best prize, so eight base rewards serve
// nine chests. The sequence holds pointers into baseRewards and the two prize members, so changing
// the size of baseRewards afterwards would leave them dangling. Each reward is reset before it is
// handed out again.
void ChestRewards::GenerateNewSequence() {
  engine::Random& random = GetWorld().GetRandom();
  const int n = static_cast<int>(baseRewards.size());
  const std::vector<int> perm = Vorlund::RandomUniqueNumbers::Get(random, n, n);
  rewardSequence_.clear();
  bestPlace_ = -1;
  float chance = 0;
  size_t step = 0;
  for (int i = 0; i <= n; ++i) {
    // A step's chance holds until a later step replaces it, and at most one step is taken per
    // place, which is why the steps must be in ascending order. Before the first step applies the
    // chance is 0.
    if (step < chances.size() && i >= chances[step].openedChests) chance = chances[step++].chance;
    // The draw is repeated at each place until the prize is placed. The last place takes it
    // without regard to the draw, so every sequence has exactly one, and perm is never read at
    // index n.
    if (bestPlace_ < 0 && (random.Value() < chance || i == n)) {
      // The best prize is an item; once its pack has nothing locked left, the backup stands in.
      const RewardElement* first = bestPrize.elements.empty() ? nullptr : &bestPrize.elements.front();
      // Only the first element decides. A directly named item keeps the best prize in play, a pack
      // does so while it still has a locked item, and an empty prize counts as spent.
      const bool spent = !first || (!first->item && (!first->itemPack || !first->itemPack->GetFirstLocked()));
      Reward* prize = spent ? &bestPrizeBackup : &bestPrize;
      prize->Reset();
      rewardSequence_.push_back(prize);
      bestPlace_ = i;
      continue;
    }
    // Once the best prize has taken a place, the base rewards shift by one. With it at place 3,
    // places 0 to 2 use perm[0] to perm[2] and place 4 uses perm[3], so none is skipped or
    // repeated.
    const int k = perm[static_cast<size_t>(bestPlace_ < 0 ? i : i - 1)];
    Reward* reward = &baseRewards[static_cast<size_t>(k)];
    reward->Reset();
    rewardSequence_.push_back(reward);
  }
}

// The index is the place in the current sequence, the same number the panel used to pick the
// reward it showed. An index out of range is ignored. The backup prize is reported as an ordinary
// opened chest, since only bestPrize itself matches.
void ChestRewards::OnCollect(int index) {
  if (index < 0 || index >= static_cast<int>(rewardSequence_.size())) return;
  Reward* reward = rewardSequence_[static_cast<size_t>(index)];
  const std::string id = reward == &bestPrize ? "chestBestPrize" : "chestOpened";
  reward->Collect([this, &id](Vorlund::VL_Currency*) {
    // The id is written before the event is raised, so that listeners reading the variable find
    // this reward's value.
    if (gaResourceId) gaResourceId->SetValue(id);
    engine::RaiseIfSet(gaResourceEvent);
  });
}

void ChestRewards::SetChancesFromRemoteConfigs(const std::string& text) {
  const std::vector<int> values = IntListStringReader::ReadString(text, ',');
  for (size_t i = 0; i < values.size() && i < chances.size(); ++i) chances[i].chance = static_cast<float>(values[i]) / 100.0f;
}

// --- adapter ---

void KeyChestPanelAdapter::Reflect(engine::ClassBuilder<KeyChestPanelAdapter>& c) {
  c.Field("panel", &KeyChestPanelAdapter::panel)
      .Field("keyCurrency", &KeyChestPanelAdapter::keyCurrency)
      .Field("chests", &KeyChestPanelAdapter::chests)
      .Field("openEvent", &KeyChestPanelAdapter::openEvent)
      .Field("checkEvent", &KeyChestPanelAdapter::checkEvent)
      .Method("CheckKeyValue", &KeyChestPanelAdapter::CheckKeyValue)
      .Method("OpenChestPanel", &KeyChestPanelAdapter::OpenChestPanel);
}

// The adapter enabled last becomes the target of the flying keys, replacing any earlier one.
void KeyChestPanelAdapter::OnEnable() {
  GetWorld().Get<KeyChestPanels>().current = engine::Handle<KeyChestPanelAdapter>(this);
  cam_ = engine::Handle<engine::Camera>(engine::Camera::Main(GetWorld()));
  if (checkEvent) {
    checkEvent->Register<&KeyChestPanelAdapter::CheckKeyValue>(this);
    registered_ = true;
  }
}

void KeyChestPanelAdapter::OnDisable() {
  if (registered_ && checkEvent) checkEvent->Unregister<&KeyChestPanelAdapter::CheckKeyValue>(this);
  registered_ = false;
}

// Projects the centre of the counter back into the world on the plane through the piece that faces
// the camera, so the key travels without changing its depth. A missing adapter, camera or panel
// gives the origin.
glm::vec3 KeyChestPanelAdapter::GetTargetTravelPoint(engine::World& world, glm::vec3 piecePos) {
  KeyChestPanelAdapter* adapter = world.Get<KeyChestPanels>().current.Get();
  if (!adapter) return glm::vec3(0);
  engine::Camera* cam = adapter->cam_.Get();
  if (!cam) cam = engine::Camera::Main(world);
  engine::RectTransform* rect = adapter->panel.Get();
  if (!cam || !rect) return glm::vec3(0);
  const auto& corners = rect->ScreenCorners();
  // Corners 0 and 2 are taken as opposite ones, so their mean is the centre of the rectangle.
  const glm::vec2 screen = (corners[0] + corners[2]) * 0.5f;
  const engine::Transform& camera = cam->GetObject().GetTransform();
  const glm::vec3 forward = camera.Forward();
  const float depth = glm::dot(piecePos - camera.Position(), forward);
  const engine::Ray ray = cam->ScreenPointToRay(screen);
  const float along = glm::dot(ray.direction, forward);
  if (along <= 1e-4f) return glm::vec3(0);
  // Dividing by the ray's share along the camera's forward axis turns a depth into a distance on
  // the slanted ray: depth 10 with a share of 0.8 gives 12.5. The check above keeps out rays that
  // run sideways or backwards, where the quotient would blow up or turn negative.
  return ray.GetPoint(depth / along);
}

void KeyChestPanelAdapter::CheckKeyValue() {
  if (keyCurrency && keyCurrency->Value() >= static_cast<float>(kKeysForChests)) OpenChestPanel();
}

// The sequence has to be generated before it is copied into the data, or the panel would show the
// previous one. The callback captures the rewards asset and not this adapter, so collecting does
// not depend on the adapter still being there.
void KeyChestPanelAdapter::OpenChestPanel() {
  if (!chests || !openEvent) return;
  chests->GenerateNewSequence();
  OpenChest data;
  data.rewards = chests->RewardSequence();
  ChestRewards* model = chests;
  data.onCollect = [model](int index) { model->OnCollect(index); };
  openEvent->Raise(data);
}

// --- chest button ---

void UIButtonChest::Reflect(engine::ClassBuilder<UIButtonChest>& c) {
  c.Field("button", &UIButtonChest::button)
      .Field("closedObject", &UIButtonChest::closedObject)
      .Field("skeletonAnimation", &UIButtonChest::skeletonAnimation)
      .Field("panelRewardItem", &UIButtonChest::panelRewardItem)
      .Field("panelReward", &UIButtonChest::panelReward)
      .Field("textValue", &UIButtonChest::textValue)
      .Field("itemName", &UIButtonChest::itemName)
      .Field("icon", &UIButtonChest::icon)
      .Field("cameraHeight", &UIButtonChest::cameraHeight)
      .Field("cameraDistance", &UIButtonChest::cameraDistance)
      .Field("renderRequest", &UIButtonChest::renderRequest)
      .Field("previewRect", &UIButtonChest::previewRect)
      .Field("renderClose", &UIButtonChest::renderClose)
      .Method("Click", &UIButtonChest::Click);
}

void UIButtonChest::Start() {
  if (engine::Button* b = button.Get()) {
    // Whatever was wired to the button before is dropped, leaving Click as its one response.
    b->onClick.RemoveAllListeners();
    b->onClick.responses.clear();
    b->onClick.AddListener([this] { Click(); });
  }
}

// Returns the chest to its closed state for a new round. It must run before the chest can be
// clicked at all, because noKey_ starts out true. The old model is closed first, while modelShown_
// still tells whether there is one, and the old idle routine is stopped so that two loops never
// run on one chest.
void UIButtonChest::Show(std::function<void(UIButtonChest*)> onClick) {
  CloseModel();
  opened_ = false;
  noKey_ = false;
  isItem_ = false;
  shownItem_ = nullptr;
  onClick_ = std::move(onClick);
  if (engine::Object* o = panelRewardItem.Get()) o->SetActive(false);
  if (engine::Object* o = panelReward.Get()) o->SetActive(false);
  if (engine::Object* o = closedObject.Get()) o->SetActive(true);
  GetObject().SetActive(true);
  if (UISkeletonAnimator* a = skeletonAnimation.Get()) a->ResetState();
  StopRoutine(idleAnimation_);
  idleAnimation_ = StartRoutine(Idle());
}

// Each chest wakes at its own moment and then wobbles now and then.
engine::Routine UIButtonChest::Idle() {
  // All waits and tweens here use real time, so they go on while game time is slowed or stopped.
  // The pop-in comes at 0.4 s; the random wait only spreads the wobbles, the first falling between
  // 4.4 and 5.1 s after Show. The loop has no end of its own and runs until Click or Show stops
  // it.
  co_await engine::WaitRealSeconds(0.4f);
  auto& tweens = GetWorld().Get<engine::TweenSystem>();
  engine::Transform& t = GetObject().GetTransform();
  tweens.Kill(&t);
  t.SetLocalScale(glm::vec3(0));
  tweens.Scale(t, 1.0f, 0.3f).SetUnscaledTime().SetTarget(&t).SetEase(engine::Ease::OutBack);
  co_await engine::WaitRealSeconds(GetWorld().GetRandom().Range(0.0f, 0.7f));
  for (;;) {
    co_await engine::WaitRealSeconds(4);
    tweens.PunchRotation(t, glm::vec3(0, 0, 8), 0.5f).SetUnscaledTime().SetTarget(&t);
  }
}

void UIButtonChest::Click() {
  if (opened_ || noKey_) return;
  StopRoutine(idleAnimation_);
  // Set before the callback, so a second click during the delay before the reveal cannot spend
  // another key.
  opened_ = true;
  auto& tweens = GetWorld().Get<engine::TweenSystem>();
  engine::Transform& t = GetObject().GetTransform();
  // The click may land in the middle of the pop-in or a wobble. Killing that tween and restoring
  // scale and rotation lets the punch start from the rest pose instead of a half-grown or tilted
  // one.
  tweens.Kill(&t);
  t.SetLocalScale(glm::vec3(1));
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  tweens.PunchScale(t, glm::vec3(0.2f), 0.4f).SetUnscaledTime().SetTarget(&t);
  if (onClick_) onClick_(this);
}

// Looks at the element types only, so it can be true while GetRewardItem returns null, for
// instance when a pack has nothing locked left.
bool UIButtonChest::IsRewardItem(const Reward& reward) {
  return std::any_of(reward.elements.begin(), reward.elements.end(), [](const RewardElement& e) {
    return e.type == RewardElement::Type::Item || e.type == RewardElement::Type::ItemFromPack;
  });
}

// A pack element takes precedence over a directly named item wherever it stands in the list, and
// the first pack settles the result even when it yields null. The pack is asked afresh on each
// call, so the answer can change once an item is unlocked.
GalleryItem* UIButtonChest::GetRewardItem(const Reward& reward) {
  for (const RewardElement& e : reward.elements)
    if (e.type == RewardElement::Type::ItemFromPack) return e.itemPack ? e.itemPack->GetFirstLocked() : nullptr;
  for (const RewardElement& e : reward.elements)
    if (e.type == RewardElement::Type::Item) return e.item;
  return nullptr;
}

void UIButtonChest::ShowReward(const Reward& reward, bool withModel) {
  isItem_ = IsRewardItem(reward);
  if (isItem_) {
    GalleryItem* item = GetRewardItem(reward);
    // Remembered so that a later ShowModel shows this very item, even if the pack would by then
    // name another.
    shownItem_ = item;
    if (withModel) ShowModel();
    if (engine::Text* t = itemName.Get()) t->SetText(item ? ItemTitle(*item) : RewardText(reward));
  } else if (!reward.elements.empty()) {
    const RewardElement& first = reward.elements.front();
    if (engine::Text* t = textValue.Get()) t->SetText(RewardText(reward));
    if (engine::Image* i = icon.Get(); i && first.currency) i->SetSprite(first.currency->Icon());
  }
  auto uncover = [this] {
    if (engine::Object* o = closedObject.Get()) o->SetActive(false);
    if (engine::Object* o = panelRewardItem.Get()) o->SetActive(isItem_);
    if (engine::Object* o = panelReward.Get()) o->SetActive(!isItem_);
  };
  UISkeletonAnimator* a = skeletonAnimation.Get();
  // The panels are swapped from the animation's callback, which needs a running animator; without
  // one the swap is done directly, so the prize appears either way.
  if (a && a->IsActiveAndEnabled()) a->PlayAnimation("Open", uncover, false);
  else uncover();
}

void UIButtonChest::ShowModel() {
  if (!isItem_ || !renderRequest) return;
  UIRenderZoneData data = shownItem_ ? shownItem_->PreviewData() : UIRenderZoneData{};
  data.disableRotate = true;
  // The zone draws inside this chest's item panel, once the lid is off.
  data.zoneRect = previewRect;
  if (!data.zoneRect)
    if (engine::Object* o = panelRewardItem.Get()) data.zoneRect = o->GetComponent<engine::RectTransform>();
  // Records that a request was made, so that CloseModel raises the close event once for it and a
  // chest without a model raises none.
  modelShown_ = true;
  renderRequest->Raise(data);
}

void UIButtonChest::CloseModel() {
  if (!modelShown_) return;
  modelShown_ = false;
  if (renderClose) renderClose->Raise();
}

// A chest hidden with its panel gives up its render zone too; otherwise the model would have no
// one left to close it.
void UIButtonChest::OnDisable() { CloseModel(); }

// --- chest panel ---

void UIPanelChest::Reflect(engine::ClassBuilder<UIPanelChest>& c) {
  c.Field("chestsContent", &UIPanelChest::chestsContent)
      .Field("keysContent", &UIPanelChest::keysContent)
      .Field("showButtons", &UIPanelChest::showButtons)
      .Field("hideButtons", &UIPanelChest::hideButtons)
      .Field("showReward", &UIPanelChest::showReward)
      .Field("uIBestReward", &UIPanelChest::uIBestReward)
      .Field("keysCurrency", &UIPanelChest::keysCurrency)
      .Field("itemOwnedEvent", &UIPanelChest::itemOwnedEvent)
      .Field("onOpen", &UIPanelChest::onOpen)
      .Field("onClose", &UIPanelChest::onClose)
      .Field("chests", &UIPanelChest::chests)
      .Field("keys", &UIPanelChest::keys)
      .Method("ReceiveRV", &UIPanelChest::ReceiveRV);
}

// Data of any other panel kind is ignored and leaves this panel as it was. The rewards and the
// callback are copied, since the request need not outlive the call.
void UIPanelChest::Open(const OpenPanelData& data) {
  const auto* request = dynamic_cast<const OpenChest*>(&data);
  if (!request) return;
  onCollect_ = request->onCollect;
  rewards_ = request->rewards;
  if (UIShowReward* view = showReward.Get()) view->GetObject().SetActive(false);
  if (UIBestReward* best = uIBestReward.Get()) best->GetObject().SetActive(false);
  if (Vorlund::VL_Sequence* s = hideButtons.Get()) s->Play();
  amountOpened_ = 0;
  keysUsed_ = 0;
  // Lists filled in by hand are used as they are. Empty ones are filled from the content objects
  // on the first opening and kept for later ones.
  if (chests.empty())
    if (engine::Object* content = chestsContent.Get()) {
      std::vector<UIButtonChest*> found;
      content->GetComponentsInChildren(found, true);
      for (UIButtonChest* c : found) chests.emplace_back(c);
    }
  if (keys.empty())
    if (engine::Object* content = keysContent.Get())
      for (size_t i = 0; i < content->ChildCount(); ++i) keys.emplace_back(content->Child(i));
  UIPanelBase::Open(data);
  for (auto& c : chests)
    if (UIButtonChest* chest = c.Get()) chest->Show([this](UIButtonChest* clicked) { OnChestClicked(clicked); });
  ShowKeys();
}

// Brings every key icon back, each 0.3 s after the one before: three keys start at 0.3, 0.6 and
// 0.9 s. Earlier tweens on an icon are killed first, so that they do not work against the new
// scale.
void UIPanelChest::ShowKeys() {
  auto& tweens = GetWorld().Get<engine::TweenSystem>();
  for (size_t i = 0; i < keys.size(); ++i) {
    engine::Object* key = keys[i].Get();
    if (!key) continue;
    engine::Transform& t = key->GetTransform();
    tweens.Kill(&t);
    key->SetActive(true);
    t.SetLocalScale(glm::vec3(0));
    tweens.Scale(t, 1.0f, 0.3f).SetUnscaledTime().SetTarget(&t).SetEase(engine::Ease::OutBack).SetDelay(0.3f + 0.3f * static_cast<float>(i));
  }
}

void UIPanelChest::OnChestClicked(UIButtonChest* chest) {
  // The place in the sequence is the order of opening, not the chest's position: whichever chest
  // is clicked first gets rewards_[0]. It is taken before the counter moves on, because the reveal
  // runs later, when more chests may have been counted.
  const int index = amountOpened_;
  if (keysUsed_ >= 0 && static_cast<size_t>(keysUsed_) < keys.size())
    if (engine::Object* key = keys[static_cast<size_t>(keysUsed_)].Get()) HudPopOut(*key);
  engine::Handle<UIButtonChest> handle(chest);
  // The index makes the timer name different for each chest, so chests clicked in quick succession
  // keep separate reveals. The handle covers a chest that is destroyed during the delay.
  InvokeRealtime("reveal" + std::to_string(index), 0.4f, [this, handle, index] {
    if (UIButtonChest* c = handle.Get()) Reveal(c, index);
  });
  ++amountOpened_;
  ++keysUsed_;
  if (keysCurrency) keysCurrency->Pay(1, false);
  // True after the third and sixth chest, when the remaining chests are locked and the buttons
  // come in. The ninth is left out, as there is nothing more to open and CloseCheck ends the
  // panel.
  if (amountOpened_ <= kChests - 1 && amountOpened_ % kKeysForChests == 0) {
    for (auto& c : chests)
      if (UIButtonChest* other = c.Get()) other->SetNoKey(true);
    if (Vorlund::VL_Sequence* s = showButtons.Get()) s->Play();
  }
}

void UIPanelChest::Reveal(UIButtonChest* chest, int index) {
  if (amountOpened_ > kChests || index < 0 || static_cast<size_t>(index) >= rewards_.size()) return;
  Reward* reward = rewards_[static_cast<size_t>(index)];
  if (!reward) return;
  // Looked up before the reward is collected, since a pack names its first locked item and
  // unlocking that one would move the answer on to the next.
  GalleryItem* item = UIButtonChest::GetRewardItem(*reward);
  // An item gets the large view (closed or equipped by its buttons); the rest pops in and closes itself.
  UIBestReward* best = UIButtonChest::IsRewardItem(*reward) ? uIBestReward.Get() : nullptr;
  // Render zones draw over the whole interface, so the chest's model waits for the large view to close.
  chest->ShowReward(*reward, !best);
  engine::Handle<UIButtonChest> opened(chest);
  if (best)
    best->Show(*reward, [this, opened] {
      if (UIButtonChest* c = opened.Get()) c->ShowModel();
      CloseCheck();
    });
  else if (UIShowReward* view = showReward.Get())
    view->Open(*reward, 1.2f, [this] { CloseCheck(); });
  else
    CloseCheck();
  if (item && itemOwnedEvent) itemOwnedEvent->Raise(ItemOwnedEventData{item, "chest", "chest"});
  if (onCollect_) onCollect_(index);
  onOpen.Invoke();
}

// Runs when a prize view has finished, or directly when there is no view, so the last prize can be
// seen before the panel closes.
void UIPanelChest::CloseCheck() {
  if (amountOpened_ == kChests) Close();
}

// Starts a new round of keys on the same sequence: keysUsed_ goes back to the first icon while
// amountOpened_ goes on, so after three chests the next one gets rewards_[3]. Chests already open
// still refuse clicks through their own flag.
void UIPanelChest::ReceiveRV(const std::string&) {
  keysUsed_ = 0;
  for (auto& c : chests)
    if (UIButtonChest* chest = c.Get()) chest->SetNoKey(false);
  if (Vorlund::VL_Sequence* s = hideButtons.Get()) s->Play();
  ShowKeys();
}

void UIPanelChest::OnClose() {
  UIPanelBase::OnClose();
  onClose.Invoke();
}

// --- key counter ---

void UIGameKeysCollected::Reflect(engine::ClassBuilder<UIGameKeysCollected>& c) {
  c.Field("timeShowed", &UIGameKeysCollected::timeShowed)
      .Field("panelAnimation", &UIGameKeysCollected::panelAnimation)
      .Field("keys", &UIGameKeysCollected::keys)
      .Field("updateKeyCollected", &UIGameKeysCollected::updateKeyCollected)
      .Field("showGameKeysCollected", &UIGameKeysCollected::showGameKeysCollected)
      .Field("hideGamesKeysCollected", &UIGameKeysCollected::hideGamesKeysCollected)
      .Method("Show", &UIGameKeysCollected::Show)
      .Method("Hide", &UIGameKeysCollected::Hide);
}

// Registration lasts from Start to OnDestroy and not just while enabled, so a hidden counter still
// receives the events that bring it up.
void UIGameKeysCollected::Start() {
  if (updateKeyCollected) updateKeyCollected->Register<&UIGameKeysCollected::UpdateKeyCollected>(this);
  if (showGameKeysCollected) showGameKeysCollected->Register<&UIGameKeysCollected::Show>(this);
  if (hideGamesKeysCollected) hideGamesKeysCollected->Register<&UIGameKeysCollected::Hide>(this);
  registered_ = true;
}

void UIGameKeysCollected::OnDestroy() {
  // An object can be destroyed before its Start has run, and then there is nothing to unregister.
  if (!registered_) return;
  if (updateKeyCollected) updateKeyCollected->Unregister<&UIGameKeysCollected::UpdateKeyCollected>(this);
  if (showGameKeysCollected) showGameKeysCollected->Unregister<&UIGameKeysCollected::Show>(this);
  if (hideGamesKeysCollected) hideGamesKeysCollected->Unregister<&UIGameKeysCollected::Hide>(this);
  registered_ = false;
}

void UIGameKeysCollected::UpdateKeyCollected(const int& count) {
  amountKeys_ = count;
  // Show stops the pending hide timer before a new one is started, so each change gives the full
  // display time again. Swapping the two calls would cancel the new timer at once.
  Show();
  hideTime_ = StartRoutine(HideLater());
}

engine::Routine UIGameKeysCollected::HideLater() {
  co_await engine::WaitRealSeconds(timeShowed);
  hideTime_ = {};  // this routine ends here; Hide must not stop it midway
  Hide();
}

// Used alone, it leaves the counter up until Hide or the next key change, because it stops the
// timer without starting another. The icons follow the last announced count: 2 lights slots 0 and
// 1, and before any announcement none is lit.
void UIGameKeysCollected::Show() {
  StopRoutine(hideTime_);
  for (size_t i = 0; i < keys.size(); ++i)
    if (engine::Object* key = keys[i].Get()) key->SetActive(static_cast<int>(i) < amountKeys_);
  if (engine::Object* p = panelAnimation.Get()) HudPopIn(*p);
}

void UIGameKeysCollected::Hide() {
  StopRoutine(hideTime_);
  if (engine::Object* p = panelAnimation.Get()) HudPopOut(*p);
}

}  // namespace game
