#include "game/meta/ItemUnlockMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "game/meta/ItemOwnedEvent.h"
#include "game/meta/ProgressStore.h"

namespace game {

void ItemUnlockMenu::Reflect(engine::ClassBuilder<ItemUnlockMenu>& c) {
  c.Field("unlockPack", &ItemUnlockMenu::unlockPack)
      .Field("openDelay", &ItemUnlockMenu::openDelay)
      .Field("animationDuration", &ItemUnlockMenu::animationDuration)
      .Field("unlockPercentagePerLevel", &ItemUnlockMenu::unlockPercentagePerLevel)
      .Field("unlockPercentagePerRV", &ItemUnlockMenu::unlockPercentagePerRV)
      .Field("panel", &ItemUnlockMenu::panel)
      .Field("silhouette", &ItemUnlockMenu::silhouette)
      .Field("fill", &ItemUnlockMenu::fill)
      .Field("percentageText", &ItemUnlockMenu::percentageText)
      .Field("titleText", &ItemUnlockMenu::titleText)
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

void ItemUnlockMenu::Awake() {
  // The item fills from the bottom as the percentage grows.
  if (engine::Image* f = fill.Get()) {
    f->type = engine::ImageType::Filled;
    f->fillMethod = engine::FillMethod::Vertical;
    f->fillOrigin = 0;
  }
}

void ItemUnlockMenu::ShowOnly(std::initializer_list<engine::Object*> shown) {
  for (auto* handle : {&fakeButton, &buyButton, &getWithRVButton, &watchRVIncreasePercentageButton, &continueButton,
                       &tryButton})
    if (engine::Object* o = handle->Get()) o->SetActive(std::find(shown.begin(), shown.end(), o) != shown.end());
}

void ItemUnlockMenu::ShowPercentage(float value) {
  shown_ = value;
  if (engine::Text* t = percentageText.Get()) t->SetText(std::to_string(static_cast<int>(std::lround(value))) + "%");
  if (engine::Image* f = fill.Get()) f->SetFillAmount(value * 0.01f);
}

void ItemUnlockMenu::Open() {
  // A second request while the screen is up opens nothing.
  if (open_) return;
  open_ = true;
  RemoveTryItem();
  unlocked_ = false;
  boosted_ = false;
  item_ = nullptr;
  if (engine::Text* t = increasePercentageText.Get())
    t->SetText("<sprite=1> +" + std::to_string(static_cast<int>(std::lround(unlockPercentagePerRV.Value()))) + "%");
  if (engine::Text* t = getWithRVText.Get()) t->SetText("<sprite=1> CLAIM");
  const int tryLevel = skinTryLevel ? skinTryLevel->Value() : -1;
  const int level = currentLevel ? currentLevel->Value() : 0;
  bool tryScreen = false;
  if (tryLevel < 0 || level >= tryLevel + 2) {
    item_ = unlockPack ? unlockPack->GetFirstLocked() : nullptr;
    if (item_) {
      float stored = ProgressStore::GetCurrentUnlock(GetWorld());
      if (stored >= 100) {
        ProgressStore::SetCurrentUnlock(GetWorld(), 0);
        stored = 0;
      }
      ShowPercentage(stored);
    }
  } else if (level == tryLevel) {
    item_ = trySkin ? trySkin->Value() : nullptr;
    tryScreen = item_ != nullptr;
  }
  if (item_) {
    const std::string& picture = item_->Image();
    if (engine::Image* s = silhouette.Get()) {
      s->SetSprite(picture);
      s->SetColor({0, 0, 0, 1});
    }
    if (engine::Image* f = fill.Get()) {
      f->SetSprite(picture);
      f->SetColor(item_->galleryImageColor);
      if (tryScreen) f->SetFillAmount(1);
    }
    if (engine::Text* t = titleText.Get())
      t->SetText(tryScreen ? "Try " + item_->displayName + " for one level!" : "New skin: " + item_->displayName);
  }
  Invoke("ItemUnlockOpen", openDelay.Value(), [this, tryScreen] {
    if (!item_) {
      GoToNextLevel();
      return;
    }
    if (engine::Object* p = panel.Get()) p->SetActive(true);
    if (tryScreen) {
      SetTryScreen();
      return;
    }
    ShowOnly({fakeButton.Get()});
    PlayUnlockAnimation();
  });
}

void ItemUnlockMenu::Close() {
  CancelInvoke("ItemUnlockOpen");
  CancelInvoke("ItemUnlockNext");
  StopAllRoutines();
  if (engine::Object* p = panel.Get()) p->SetActive(false);
  open_ = false;
}

void ItemUnlockMenu::GoToNextLevel() {
  Close();
  if (nextLevelRequest) nextLevelRequest->Raise();
}

void ItemUnlockMenu::PlayUnlockAnimation() {
  engine::Routine r = Fill(unlockPercentagePerLevel.Value(), false);
  StartRoutine(std::move(r));
}

void ItemUnlockMenu::BoostUnlock() {
  if (boosted_) return;
  boosted_ = true;
  engine::Routine r = Fill(unlockPercentagePerRV.Value(), true);
  StartRoutine(std::move(r));
}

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
  ShowOnly({fakeButton.Get()});
  const float duration = std::max(animationDuration.Value(), 1e-3f);
  float t = 0;
  while (t < 1) {
    co_await engine::NextFrame();
    t += world.GetTime().unscaledDeltaTime / duration;
    ShowPercentage(start + (end - start) * std::clamp(t, 0.0f, 1.0f));
  }
  if (unlocked_) {
    if (item_) item_->SetLockState(ItemLockState::Unlocked);
    SetBuyScreen();
    co_return;
  }
  if (!boost) {
    // The video can still add its share; otherwise the player goes on.
    ShowOnly({watchRVIncreasePercentageButton.Get(), continueButton.Get()});
    co_return;
  }
  Invoke("ItemUnlockNext", openDelay.Value(), [this] { GoToNextLevel(); });
}

void ItemUnlockMenu::SetTryScreen() {
  if (!item_) return;
  ShowOnly({tryButton.Get(), continueButton.Get()});
}

void ItemUnlockMenu::SetBuyScreen() {
  if (!item_) return;
  if (engine::Text* t = titleText.Get()) t->SetText("Unlocked: " + item_->displayName + "!");
  const bool affordable = item_->costType == GalleryCostType::Currency && item_->currency &&
                          item_->currency->Value() >= item_->Cost();
  if (affordable) {
    if (engine::Text* t = buyText.Get())
      t->SetText("<sprite=0>  " + std::to_string(static_cast<int>(std::lround(item_->Cost()))));
    ShowOnly({buyButton.Get(), continueButton.Get()});
  } else {
    ShowOnly({getWithRVButton.Get(), continueButton.Get()});
  }
}

void ItemUnlockMenu::BuyItem() {
  if (item_ && item_->costType == GalleryCostType::Currency && item_->currency &&
      item_->currency->Pay(item_->Cost(), true)) {
    item_->SetLockState(ItemLockState::Owned);
    item_->Select();
    if (itemOwnedEvent) itemOwnedEvent->Raise(ItemOwnedEventData{item_, "unlock", "coins"});
  }
  GoToNextLevel();
}

void ItemUnlockMenu::OnClaimRvEnd() {
  if (!item_) return;
  item_->SetLockState(ItemLockState::Owned);
  item_->Select();
  if (itemOwnedEvent) itemOwnedEvent->Raise(ItemOwnedEventData{item_, "unlock", "rv"});
  GoToNextLevel();
}

void ItemUnlockMenu::TryItem() {
  if (item_) item_->Select();
  GoToNextLevel();
}

void ItemUnlockMenu::RemoveTryItem() {
  if (!skinTryLevel || !currentLevel || skinTryLevel->Value() < 0) return;
  if (currentLevel->Value() == skinTryLevel->Value() + 1 && defaultSkin && defaultSkin->Value()) defaultSkin->Value()->Select();
}

}  // namespace game
