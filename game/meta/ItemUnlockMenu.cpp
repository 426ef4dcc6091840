/*
 * Runs a screen that either fills the first locked item's unlock percentage or offers an item to
 * try for one level, and ends by requesting the next level. Open picks the item and the mode, then
 * shows the screen after a delay. Fill stores and animates the progress, leading to the buy screen
 * at 100 % or to the remaining buttons below it. Buying and claiming meet in Owned, which hands
 * over to the best-reward view if one is set. The later steps act on item_, so Open has to come
 * first.
 */
#include "game/meta/ItemUnlockMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "framework/sequences/VL_Sequence.h"
#include "framework/ui/VL_UtilityAnimations.h"
#include "game/meta/ItemOwnedEvent.h"
#include "game/meta/ProgressStore.h"
#include "game/meta/UIShowReward.h"

namespace game {

void ItemUnlockMenu::Reflect(engine::ClassBuilder<ItemUnlockMenu>& c) {
  c.Field("unlockPack", &ItemUnlockMenu::unlockPack)
      .Field("openDelay", &ItemUnlockMenu::openDelay)
      .Field("animationDuration", &ItemUnlockMenu::animationDuration)
      .Field("unlockPercentagePerLevel", &ItemUnlockMenu::unlockPercentagePerLevel)
      .Field("unlockPercentagePerRV", &ItemUnlockMenu::unlockPercentagePerRV)
      .Field("previewRenderMaterial", &ItemUnlockMenu::previewRenderMaterial)
      .Field("openSequence", &ItemUnlockMenu::openSequence)
      .Field("closeSequence", &ItemUnlockMenu::closeSequence)
      .Field("panel", &ItemUnlockMenu::panel)
      .Field("percentageText", &ItemUnlockMenu::percentageText)
      .Field("titleText", &ItemUnlockMenu::titleText)
      .Field("animatedTitle", &ItemUnlockMenu::animatedTitle)
      .Field("fakeButton", &ItemUnlockMenu::fakeButton)
      .Field("buyButton", &ItemUnlockMenu::buyButton)
      .Field("buyText", &ItemUnlockMenu::buyText)
      .Field("getWithRVButton", &ItemUnlockMenu::getWithRVButton)
      .Field("getWithRVText", &ItemUnlockMenu::getWithRVText)
      .Field("watchRVIncreasePercentageButton", &ItemUnlockMenu::watchRVIncreasePercentageButton)
      .Field("increasePercentageText", &ItemUnlockMenu::increasePercentageText)
      .Field("continueButton", &ItemUnlockMenu::continueButton)
      .Field("tryButton", &ItemUnlockMenu::tryButton)
      .Field("lastUnlockVariable", &ItemUnlockMenu::lastUnlockVariable)
      .Field("nextLevelRequest", &ItemUnlockMenu::nextLevelRequest)
      .Field("renderRequest", &ItemUnlockMenu::renderRequest)
      .Field("renderStopRequest", &ItemUnlockMenu::renderStopRequest)
      .Field("seePercentageScreenVI", &ItemUnlockMenu::seePercentageScreenVI)
      .Field("showContinueButtonVI", &ItemUnlockMenu::showContinueButtonVI)
      .Field("bestReward", &ItemUnlockMenu::bestReward)
      .Field("skinTryLevel", &ItemUnlockMenu::skinTryLevel)
      .Field("currentLevel", &ItemUnlockMenu::currentLevel)
      .Field("trySkin", &ItemUnlockMenu::trySkin)
      .Field("defaultSkin", &ItemUnlockMenu::defaultSkin)
      .Field("itemOwnedEvent", &ItemUnlockMenu::itemOwnedEvent)
      .Method("Open", &ItemUnlockMenu::Open)
      .Method("Close", &ItemUnlockMenu::Close)
      .Method("PlayUnlockAnimation", &ItemUnlockMenu::PlayUnlockAnimation)
      .Method("BoostUnlock", &ItemUnlockMenu::BoostUnlock)
      .Method("SetTryScreen", &ItemUnlockMenu::SetTryScreen)
      .Method("SetBuyScreen", &ItemUnlockMenu::SetBuyScreen)
      .Method("TryItem", &ItemUnlockMenu::TryItem)
      .Method("RemoveTryItem", &ItemUnlockMenu::RemoveTryItem)
      .Method("BuyItem", &ItemUnlockMenu::BuyItem)
      .Method("OnClaimRvEnd", &ItemUnlockMenu::OnClaimRvEnd)
      .Method("Continue", &ItemUnlockMenu::Continue);
}

namespace {

constexpr const char* kUnlockMask = "_Mask";
constexpr const char* kUnlockHeightRange = "_HeightRange";

engine::Object* UnlockButtonObject(const Vorlund::VL_UtilityAnimations* a) { return a ? &a->GetObject() : nullptr; }

// An object with utility animations pops; one without them is switched at once.
void UnlockPop(engine::Object* o, bool in) {
  if (!o) return;
  Vorlund::VL_UtilityAnimations* a = Vorlund::VL_UtilityAnimationsExtensions::VLAnimations(*o);
  if (!a) o->SetActive(in);
  else if (in) a->PopIn();
  else if (o->ActiveSelf()) a->PopOut();
}

}  // namespace

// ShowOnly and HideButtons work through this list, so a button missing from it would not be
// switched by either. Entries are null where a handle is empty, and both callers skip those.
std::vector<engine::Object*> ItemUnlockMenu::Buttons() const {
  return {UnlockButtonObject(fakeButton.Get()), buyButton.Get(), UnlockButtonObject(getWithRVButton.Get()),
          watchRVIncreasePercentageButton.Get(), continueButton.Get(), UnlockButtonObject(tryButton.Get())};
}

// Compares the wanted buttons with up_, the set left by the last call, and pops only the
// differences. With fakeButton up and buyButton and continueButton wanted, the first pops out and
// the other two pop in. A null among the wanted ones matches nothing.
void ItemUnlockMenu::ShowOnly(std::initializer_list<engine::Object*> shown) {
  std::vector<engine::Handle<engine::Object>> up;
  for (engine::Object* o : Buttons()) {
    if (!o) continue;
    const bool want = std::find(shown.begin(), shown.end(), o) != shown.end();
    const bool was = std::find(up_.begin(), up_.end(), engine::Handle<engine::Object>(o)) != up_.end();
    // A button already up stays as it is rather than popping again.
    if (want != was) UnlockPop(o, want);
    if (want) up.emplace_back(o);
  }
  // Replaced only after the loop, because the comparisons above need the previous set.
  up_ = std::move(up);
}

// Switches everything off at once, without pops. up_ is emptied too, so the next ShowOnly treats
// its buttons as new and pops them in.
void ItemUnlockMenu::HideButtons() {
  for (engine::Object* o : Buttons()) {
    if (!o) continue;
    if (Vorlund::VL_UtilityAnimations* a = Vorlund::VL_UtilityAnimationsExtensions::VLAnimations(*o)) a->Stop();
    o->SetActive(false);
  }
  up_.clear();
}

void ItemUnlockMenu::PlayTitle() {
  engine::SkeletonAnimation* title = animatedTitle.Get();
  const GalleryItemCategory* category = item_ ? item_->category : nullptr;
  // A category without a title animation leaves the title hidden, as Open set it.
  if (!title || !category || category->specialTitleAnimation.empty()) return;
  title->GetObject().SetActive(true);
  title->SetAnimation(0, category->specialTitleAnimation, false);
}

// The text is rounded while the material gets the exact fraction: 33.4 shows "33%" and sets the
// mask to 0.334.
void ItemUnlockMenu::ShowPercentage(float value) {
  shown_ = value;
  if (engine::Text* t = percentageText.Get()) t->SetText(std::to_string(static_cast<int>(std::lround(value))) + "%");
  if (previewRenderMaterial) previewRenderMaterial->SetFloat(kUnlockMask, value * 0.01f);
}

void ItemUnlockMenu::PreparePreview() {
  preview_ = {};
  if (!item_) return;
  const glm::vec2 range = item_->unlockPreviewMaskHeightRange;
  // Set first with a base height of 0, so the material has this item's range even if no model is
  // made; the last line of the method sets it again with the model's height.
  if (previewRenderMaterial) previewRenderMaterial->SetVector(kUnlockHeightRange, {range.x, range.y, 0, 0});
  if (!renderRequest) return;
  UIRenderZoneData data = item_->PreviewData();
  engine::Object* made = nullptr;
  // Wraps the item's own callback, which still runs first, and notes the model in a local of this
  // call. That relies on the listener making the model during Raise, as made is read right after
  // it.
  data.onInstantiate = [skin = data.onInstantiate, &made](engine::Object* preview) {
    if (skin) skin(preview);
    made = preview;
  };
  renderRequest->Raise(data);
  if (!made) return;
  preview_ = made;
  if (!previewRenderMaterial) return;
  std::vector<engine::Renderer*> renderers;
  made->GetComponentsInChildren(renderers, true);
  // A renderer that reports no materials still gets the unlock material in slot 0.
  for (engine::Renderer* r : renderers)
    for (size_t slot = 0; slot < std::max<size_t>(1, r->MaterialCount()); ++slot) r->SetSharedMaterial(previewRenderMaterial, slot);
  // The fill is measured from the model's feet wherever the zone stands.
  previewRenderMaterial->SetVector(kUnlockHeightRange, {range.x, range.y, made->GetTransform().Position().y, 0});
}

// Requests the model again with the item's plain preview data, so the unlock material is not put
// on its renderers.
void ItemUnlockMenu::ShowModel() {
  preview_ = {};
  if (item_ && renderRequest) renderRequest->Raise(item_->PreviewData());
}

void ItemUnlockMenu::Open() {
  // A second request while the screen is up opens nothing.
  if (open_) return;
  open_ = true;
  // Runs before the item is chosen, so the default skin is back even when this opening has nothing
  // to show.
  RemoveTryItem();
  unlocked_ = false;
  boosted_ = false;
  item_ = nullptr;
  preview_ = {};
  if (engine::SkeletonAnimation* title = animatedTitle.Get()) title->GetObject().SetActive(false);
  if (engine::Text* t = increasePercentageText.Get())
    t->SetText("<sprite=1> +" + std::to_string(static_cast<int>(std::lround(unlockPercentagePerRV.Value()))) + "%");
  if (engine::Text* t = getWithRVText.Get()) t->SetText("<sprite=1> CLAIM");
  // A negative try level means that no try is planned, and the percentage screen is then open to
  // every level.
  const int tryLevel = skinTryLevel ? skinTryLevel->Value() : -1;
  const int level = currentLevel ? currentLevel->Value() : 0;
  bool percentageScreen = false;
  // With a try level of 5, level 5 offers the try item and levels from 7 on show the percentage.
  // Level 6 and those before 5 leave item_ null, which leads straight to the next level after the
  // delay.
  if (tryLevel < 0 || level >= tryLevel + 2) {
    item_ = unlockPack ? unlockPack->GetFirstLocked() : nullptr;
    if (item_) {
      percentageScreen = true;
      float stored = ProgressStore::GetCurrentUnlock(GetWorld());
      // A full value comes from an earlier fill. It is reset in the store as well, because Fill
      // starts from the stored number and not from the one shown here.
      if (stored >= 100) {
        ProgressStore::SetCurrentUnlock(GetWorld(), 0);
        stored = 0;
      }
      ShowPercentage(stored);
    }
  } else if (level == tryLevel) {
    item_ = trySkin ? trySkin->Value() : nullptr;
  }
  if (engine::Text* t = percentageText.Get()) t->GetObject().SetActive(percentageScreen);
  if (engine::VariableInstancer<bool>* vi = seePercentageScreenVI.Get()) vi->SetValue(percentageScreen);
  if (engine::VariableInstancer<bool>* vi = showContinueButtonVI.Get()) vi->SetValue(percentageScreen);
  if (item_) {
    // Cleared before the delay, so no button from the previous opening is up when the screen
    // appears.
    HideButtons();
    if (engine::Text* t = titleText.Get())
      t->SetText(percentageScreen ? "New skin: " + item_->displayName : "Try " + item_->displayName + " for one level!");
  }
  // Close cancels this call by its name. percentageScreen is captured by value because it is a
  // local, while item_ is read when the call runs.
  Invoke("ItemUnlockOpen", openDelay.Value(), [this, percentageScreen] {
    if (!item_) {
      GoToNextLevel();
      return;
    }
    // The model appears with the screen, not over whatever was up before it.
    if (percentageScreen) PreparePreview();
    if (Vorlund::VL_Sequence* close = closeSequence.Get()) close->Stop();
    // With an open sequence, nothing here starts PlayUnlockAnimation or SetTryScreen; without one
    // the panel is switched on and the right one is called directly.
    if (Vorlund::VL_Sequence* open = openSequence.Get()) {
      open->Play();
      return;
    }
    if (engine::Object* p = panel.Get()) p->SetActive(true);
    if (percentageScreen) PlayUnlockAnimation();
    else SetTryScreen();
  });
}

// Cancels the pending delayed calls and the running fill first, so none of them acts on a closed
// screen. A fill cut short loses no progress, as its end value is stored before the animation.
void ItemUnlockMenu::Close() {
  CancelInvoke("ItemUnlockOpen");
  CancelInvoke("ItemUnlockNext");
  StopAllRoutines();
  if (Vorlund::VL_Sequence* open = openSequence.Get()) open->Stop();
  if (Vorlund::VL_Sequence* close = closeSequence.Get()) {
    // The close sequence and the render stop depend on open_, so a repeated Close does neither
    // again. That is why open_ is cleared last.
    if (open_) close->Play();
  } else if (engine::Object* p = panel.Get()) {
    p->SetActive(false);
  }
  if (renderStopRequest && open_) renderStopRequest->Raise();
  preview_ = {};
  open_ = false;
}

void ItemUnlockMenu::GoToNextLevel() {
  // Closing comes before the raise, so a listener that calls Open again is not turned away by
  // open_.
  Close();
  if (nextLevelRequest) nextLevelRequest->Raise();
}

void ItemUnlockMenu::PlayUnlockAnimation() {
  engine::Routine r = Fill(unlockPercentagePerLevel.Value(), false);
  StartRoutine(std::move(r));
}

void ItemUnlockMenu::BoostUnlock() {
  // One boost per opening; Open clears the flag.
  if (boosted_) return;
  boosted_ = true;
  engine::Routine r = Fill(unlockPercentagePerRV.Value(), true);
  StartRoutine(std::move(r));
}

// Adds increment to the stored percentage and animates the bar to the result. From 40 with an
// increment of 20 it ends at 60; from 90 it is capped at 100 and the item unlocks. boost tells the
// video's share from the level's, which decides what follows below 100.
engine::Routine ItemUnlockMenu::Fill(float increment, bool boost) {
  engine::World& world = GetWorld();
  const float start = ProgressStore::GetCurrentUnlock(world);
  float end = std::min(start + increment, 100.0f);
  unlocked_ = false;
  if (end >= 100) {
    end = 100;
    unlocked_ = true;
    if (lastUnlockVariable && item_) lastUnlockVariable->SetValue(item_);
  }
  // Stored before the animation, so leaving midway keeps the progress.
  ProgressStore::SetCurrentUnlock(world, end);
  // The boost and continue buttons go down while the bar moves and are offered again only by the
  // branches after the loop.
  ShowOnly({UnlockButtonObject(fakeButton.Get())});
  // The lower bound keeps the division below from dividing by zero when the duration is 0.
  const float duration = std::max(animationDuration.Value(), 1e-3f);
  float t = 0;
  while (t < 1) {
    co_await engine::NextFrame();
    // Unscaled time keeps the bar moving when the game's time is slowed or stopped. The last step
    // may take t past 1; the clamp makes the bar stop exactly at end.
    t += world.GetTime().unscaledDeltaTime / duration;
    ShowPercentage(start + (end - start) * std::clamp(t, 0.0f, 1.0f));
  }
  if (unlocked_) {
    // From here on GetFirstLocked passes this item over, so the next percentage screen picks
    // another one.
    if (item_) item_->SetLockState(ItemLockState::Unlocked);
    SetBuyScreen();
    if (Vorlund::VL_Sequence* open = openSequence.Get()) open->Continue();
    co_return;
  }
  if (!boost) {
    // The video can still add its share; otherwise the player goes on.
    ShowOnly({watchRVIncreasePercentageButton.Get(), continueButton.Get()});
    co_return;
  }
  // A boost that falls short offers no further choice: the screen stays for openDelay and then
  // goes on by itself.
  Invoke("ItemUnlockNext", openDelay.Value(), [this] { GoToNextLevel(); });
}

// Stores no progress and runs no fill: the model is shown whole, with the choice to try it or go
// on.
void ItemUnlockMenu::SetTryScreen() {
  if (!item_) return;
  PlayTitle();
  ShowModel();
  ShowOnly({UnlockButtonObject(tryButton.Get()), continueButton.Get()});
}

void ItemUnlockMenu::SetBuyScreen() {
  if (!item_) return;
  if (engine::Text* t = titleText.Get()) t->SetText("Unlocked: " + item_->displayName + "!");
  if (engine::Text* t = percentageText.Get()) UnlockPop(&t->GetObject(), false);
  PlayTitle();
  // Whole now: the model in its own colours.
  ShowModel();
  // A balance equal to the price is enough: 500 coins buy an item costing 500, while 499 lead to
  // the claim button. Items priced in videos or without a currency get the claim button too.
  const bool affordable = item_->costType == GalleryCostType::Currency && item_->currency &&
                          item_->currency->Value() >= item_->Cost();
  if (affordable) {
    if (engine::Text* t = buyText.Get())
      t->SetText("<sprite=0>  " + std::to_string(static_cast<int>(std::lround(item_->Cost()))));
    ShowOnly({buyButton.Get(), continueButton.Get()});
  } else {
    ShowOnly({UnlockButtonObject(getWithRVButton.Get()), continueButton.Get()});
  }
}

void ItemUnlockMenu::BuyItem() {
  // The result of Pay decides, not the check made when the buttons were chosen. If it fails, the
  // item is not owned and the next level follows.
  if (item_ && item_->costType == GalleryCostType::Currency && item_->currency &&
      item_->currency->Pay(item_->Cost(), true)) {
    Owned("coins");
    return;
  }
  GoToNextLevel();
}

// A watched video gives the item outright, whatever its price or cost type, and takes no currency.
void ItemUnlockMenu::OnClaimRvEnd() {
  if (item_) Owned("rv");
}

// Needs item_ to be set; both callers check it.
void ItemUnlockMenu::Owned(const char* payment) {
  GalleryItem* won = item_;
  // Stored before the event is raised, so listeners already find the item owned.
  won->SetLockState(ItemLockState::Owned);
  if (itemOwnedEvent) itemOwnedEvent->Raise(ItemOwnedEventData{won, "unlock", payment});
  UIBestReward* best = bestReward.Get();
  if (!best) {
    // With no view to present the item, it is worn at once.
    won->Select();
    GoToNextLevel();
    return;
  }
  // The best-reward view presents it; its Equip wears it, and the next level follows either way.
  Close();
  // Raises the request directly because Close has already run. The callback captures this, so the
  // menu must still exist when the view calls it.
  best->Show(won, [this] {
    if (nextLevelRequest) nextLevelRequest->Raise();
  });
}

void ItemUnlockMenu::TryItem() {
  // The item is worn without being owned; RemoveTryItem puts the default skin back one level
  // later.
  if (item_) item_->Select();
  GoToNextLevel();
}

void ItemUnlockMenu::RemoveTryItem() {
  if (!skinTryLevel || !currentLevel || skinTryLevel->Value() < 0) return;
  // With a try level of 5 this acts only at level 6, so a skin chosen on later levels is not
  // overwritten.
  if (currentLevel->Value() == skinTryLevel->Value() + 1 && defaultSkin && defaultSkin->Value()) defaultSkin->Value()->Select();
}

}  // namespace game
