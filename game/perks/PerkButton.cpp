/*
 * Shows and runs one perk's button during a level. Turn, move, level-end, currency, energy and
 * perk events lead to UpdateState, which works out the look, the texts and the payment buttons
 * again from the perk, playerTurn_ and levelRequirement_. Reset puts the button back to locked;
 * levelRequirement_ then turns true on the first player's turn at a high enough level and stays
 * true until the next Reset. Owned and free uses start from OnClick, which goes on to
 * ActivatePerk. The buttons of a world share mustWait through PerkButtons, so a running perk that
 * must complete holds back the others.
 */
#include "game/perks/PerkButton.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "framework/economy/VL_CurrencyTransactionEvent.h"
#include "game/board/Faction.h"
#include "game/economy/EnergyLevelStarter.h"
#include "game/economy/PayButton.h"
#include "game/perks/Perk.h"
#include "services/ads/VL_RVButton.h"

namespace game {

namespace {
// %g drops trailing zeros and keeps six significant digits: 50 gives "50", 2.5 gives "2.5" and
// 1234567 gives "1.23457e+06".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The tint of each look when the button has no skeleton art.
glm::vec4 LookColor(const std::string& look, const PerkButton& b) {
  // The first match wins. The buy and wait looks are matched by the start of the animation's name,
  // not by their fields, so names set from data need those prefixes to get their tint. A look that
  // matches nothing, such as normalCount or unlockRV, gets the last colour.
  if (look == b.lockedAnim || look == b.lockedtryAnim) return {0.35f, 0.35f, 0.4f, 0.9f};
  if (look == b.activeAnim || look.rfind("buy", 0) == 0) return {0.25f, 0.55f, 0.95f, 1};
  if (look.rfind("wait", 0) == 0 || look == b.greyCoinsAnim || look == b.noCoinsAnim) return {0.4f, 0.4f, 0.45f, 0.8f};
  return {0.2f, 0.6f, 0.35f, 1};
}
}  // namespace

void PerkButton::Reflect(engine::ClassBuilder<PerkButton>& c) {
  c.Field("perk", &PerkButton::perk)
      .Field("levelStarter", &PerkButton::levelStarter)
      .Field("button", &PerkButton::button)
      .Field("icon", &PerkButton::icon)
      .Field("lockText", &PerkButton::lockText)
      .Field("costText", &PerkButton::costText)
      .Field("countText", &PerkButton::countText)
      .Field("levelIndex", &PerkButton::levelIndex)
      .Field("levelEndEvent", &PerkButton::levelEndEvent)
      .Field("onPlayerMoveEvent", &PerkButton::onPlayerMoveEvent)
      .Field("turnChangeEvent", &PerkButton::turnChangeEvent)
      .Field("onEnergyChange", &PerkButton::onEnergyChange)
      .Field("skeleton", &PerkButton::skeleton)
      .Field("background", &PerkButton::background)
      .Field("payButton", &PerkButton::payButton)
      .Field("rvButton", &PerkButton::rvButton)
      .Field("lockedAnim", &PerkButton::lockedAnim)
      .Field("lockedtryAnim", &PerkButton::lockedtryAnim)
      .Field("normalCountAnim", &PerkButton::normalCountAnim)
      .Field("normalCoinsAnim", &PerkButton::normalCoinsAnim)
      .Field("normalRVAnim", &PerkButton::normalRVAnim)
      .Field("activeAnim", &PerkButton::activeAnim)
      .Field("greyCoinsAnim", &PerkButton::greyCoinsAnim)
      .Field("waitCountAnim", &PerkButton::waitCountAnim)
      .Field("waitCoinsAnim", &PerkButton::waitCoinsAnim)
      .Field("waitRVAnim", &PerkButton::waitRVAnim)
      .Field("unlockCountAnim", &PerkButton::unlockCountAnim)
      .Field("unlockCoinsAnim", &PerkButton::unlockCoinsAnim)
      .Field("unlockRVAnim", &PerkButton::unlockRVAnim)
      .Field("buyCountAnim", &PerkButton::buyCountAnim)
      .Field("buyCoinsAnim", &PerkButton::buyCoinsAnim)
      .Field("buyRVAnim", &PerkButton::buyRVAnim)
      .Field("noCoinsAnim", &PerkButton::noCoinsAnim)
      .Method("UpdateState", &PerkButton::UpdateState)
      .Method("SetFree", &PerkButton::SetFree)
      .Method("ActivatePerk", &PerkButton::ActivatePerk)
      .Method("OnClick", &PerkButton::OnClick)
      .Method("OnRVComplete", &PerkButton::OnRVComplete)
      .Method("OnFailedPay", &PerkButton::OnFailedPay)
      .Method("OnPlayerMove", &PerkButton::OnPlayerMove)
      .Method("OnEndLevel", &PerkButton::OnEndLevel)
      .Method("Reset", &PerkButton::Reset);
}

// Tolerates an unset component and skips an object already in the wanted state, so frequent
// refreshes don't switch it again.
void PerkButton::SetActive(engine::Component* c, bool on) {
  if (c && c->GetObject().ActiveSelf() != on) c->GetObject().SetActive(on);
}

void PerkButton::SetPurchaseActive(bool pay, bool rv) {
  SetActive(payButton.Get(), pay);
  SetActive(rvButton.Get(), rv);
}

// Can only show a payment button, the one that fits payWithRV_. Passing false does nothing, as
// hiding goes through SetPurchaseActive, and a free use shows neither button.
void PerkButton::EnablePurchase(bool on) {
  if (!on || (perk && perk->FreeUse())) return;
  if (payWithRV_)
    SetActive(rvButton.Get(), true);
  else
    SetActive(payButton.Get(), true);
}

// Records both looks even when there is no skeleton, so Look and QueuedLook answer the same for
// either kind of art.
void PerkButton::Play(const std::string& anim, bool loop, const std::string& then) {
  look_ = anim;
  queued_ = then;
  if (engine::SkeletonAnimation* s = skeleton.Get()) {
    s->SetAnimation(0, anim, loop);
    if (!then.empty()) s->AddAnimation(0, then, false, 0);
  }
  // An image can't play a sequence, so it takes the tint of the look that will remain: unlockCoins
  // followed by greyCoins turns grey at once.
  if (engine::Image* image = background.Get()) image->SetColor(LookColor(then.empty() ? anim : then, *this));
}

// A free use hides the owned ones: a perk with 2 uses and a free use shows the cost text, not the
// count.
bool PerkButton::OwnsUses() const { return perk && perk->UsesCount() > 0 && !perk->FreeUse(); }

// With no currency set, or with a free use, nothing has to be paid, so the look is never greyed
// for lack of money.
bool PerkButton::CanAfford() const {
  if (!perk || !perk->currency || perk->FreeUse()) return true;
  return perk->currency->Value() >= perk->Cost();
}

void PerkButton::Awake() { Reset(); }

// Copies the perk's price and kind of payment into the texts and both payment buttons, then starts
// again from the locked look. payWithRV_ is read from the perk only here, so a changed useRV or
// cost shows up after the next Reset.
void PerkButton::Reset() {
  if (!perk) return;
  perk->Deactivate();
  payWithRV_ = perk->useRV.Value();
  if (engine::Text* t = icon.Get()) t->SetText(perk->icon);
  if (engine::Text* t = costText.Get())
    t->SetText(payWithRV_ ? "<sprite=1> 0/" + std::to_string(perk->RvCost()) : "<sprite=0> " + Number(perk->Cost()));
  if (engine::Text* t = lockText.Get()) t->SetText("关卡 " + std::to_string(perk->unlockLevel.Value()));
  if (PayButton* pay = payButton.Get()) {
    pay->currency = perk->currency;
    pay->cost = Vorlund::VL_FloatReference(perk->Cost());
  }
  // The video button's counter and rvWatched_ restart together, so the progress text written
  // above, such as "0/3", agrees with both.
  if (services::VL_RVButton* rv = rvButton.Get()) {
    rv->rvToWatch = Vorlund::VL_IntReference(perk->RvCost());
    rv->RestartCounter();
  }
  rvWatched_ = 0;
  SetPurchaseActive(false, false);
  SetActive(countText.Get(), false);
  Play(lockedAnim);
  SetActive(lockText.Get(), true);
  SetActive(costText.Get(), false);
  SetActive(icon.Get(), false);
  // Cleared before UpdateState so that it takes the unlocking branch. playerTurn_ is kept, so a
  // Reset during the player's turn can unlock the button at once.
  levelRequirement_ = false;
  UpdateState();
}

void PerkButton::ShowUnlockLook() {
  if (payWithRV_) {
    Play(unlockRVAnim, false, normalRVAnim);
  } else {
    Play(unlockCoinsAnim, false, CanAfford() ? normalCoinsAnim : greyCoinsAnim);
  }
}

void PerkButton::ShowReadyPriceLook() {
  if (payWithRV_)
    Play(normalRVAnim);
  else
    Play(CanAfford() ? normalCoinsAnim : greyCoinsAnim);
}

// Safe to repeat: it reads the current state and sets everything from it. The first part handles a
// button still locked, the rest one already unlocked, where a perk in use comes before waiting,
// and waiting before price or count.
void PerkButton::UpdateState() {
  if (!perk) return;
  if (!levelRequirement_) {
    const int level = levelIndex ? levelIndex->Value() : 0;
    if (level < perk->unlockLevel.Value()) {
      Play(lockedAnim);
      // A high enough level isn't sufficient: off the player's turn no branch is taken, so the
      // look and the lock text stay until SetTurn brings the player's turn. With unlockLevel 5,
      // level 4 stays locked and level 5 unlocks on that turn.
      SetPurchaseActive(false, false);
    } else if (playerTurn_) {
      levelRequirement_ = true;
      if (OwnsUses()) {
        Play(unlockCountAnim, false, normalCountAnim);
        if (engine::Text* t = countText.Get()) t->SetText(std::to_string(perk->UsesCount()));
        SetActive(countText.Get(), true);
      } else {
        ShowUnlockLook();
        EnablePurchase(true);
        SetActive(costText.Get(), true);
      }
    }
    SetActive(lockText.Get(), !levelRequirement_);
    SetActive(icon.Get(), levelRequirement_);
    return;
  }
  SetActive(lockText.Get(), false);
  SetActive(icon.Get(), true);
  // A perk that isn't available is shown just like one in use, with no price, count or payment.
  if (perk->InUse() || !perk->IsAvailable()) {
    Play(activeAnim);
    SetActive(costText.Get(), false);
    SetActive(countText.Get(), false);
    // Waiting looks loop, unlike the others, and keep the count visible for owned uses but hide
    // the price.
    SetPurchaseActive(false, false);
  } else if (!playerTurn_ || GetWorld().Get<PerkButtons>().mustWait) {
    const bool owns = OwnsUses();
    Play(owns ? waitCountAnim : payWithRV_ ? waitRVAnim : waitCoinsAnim, true);
    SetActive(costText.Get(), false);
    SetActive(countText.Get(), owns);
    SetPurchaseActive(false, false);
  } else if (!OwnsUses()) {
    ShowReadyPriceLook();
    EnablePurchase(true);
    SetActive(costText.Get(), true);
    SetActive(countText.Get(), false);
  } else {
    Play(normalCountAnim);
    if (engine::Text* t = countText.Get()) t->SetText(std::to_string(perk->UsesCount()));
    SetActive(countText.Get(), true);
    SetActive(costText.Get(), false);
    SetPurchaseActive(false, false);
  }
  // Must follow the branches above, since it takes back the payment button they may have shown
  // when the level's energy can't be paid.
  if (levelStarter && !levelStarter->CanPayEnergy()) SetPurchaseActive(false, false);
}

void PerkButton::OnClick() {
  if (!perk) return;
  if (!levelRequirement_) {
    Play(lockedtryAnim, false, lockedAnim);
    return;
  }
  // With no owned or free use a click does nothing here, as payment has its own buttons.
  // TryStartWithEnergy stands last in the condition, so a click refused for another reason never
  // tries to start the level.
  const bool usable = perk->UsesCount() > 0 || perk->FreeUse();
  if (usable && !perk->InUse() && playerTurn_ && !GetWorld().Get<PerkButtons>().mustWait &&
      (!levelStarter || levelStarter->TryStartWithEnergy()))
    ActivatePerk();
}

void PerkButton::ActivatePerk() {
  if (!perk) return;
  // Chosen before Activate, so it reflects the uses held at the moment of the tap. Owned uses come
  // first, then payWithRV_ decides: 2 uses give buyCount, 0 uses with videos give buyRV.
  const std::string& buy = perk->UsesCount() > 0 ? buyCountAnim : payWithRV_ ? buyRVAnim : buyCoinsAnim;
  Play(buy, false, activeAnim);
  // A use bought on the first turn starts the level, as an owned use does through OnClick.
  if (levelStarter) levelStarter->TryStartWithEnergy();
  perk->Activate();
}

// Counts only for the text. With 3 videos needed it shows 1/3, then 2/3, then 0/3, because a
// completed set wraps to zero at once; with 1 needed it stays at 0/1.
void PerkButton::OnRVComplete() {
  if (!perk) return;
  const int needed = perk->RvCost();
  if (++rvWatched_ >= needed) rvWatched_ = 0;
  if (engine::Text* t = costText.Get())
    t->SetText("<sprite=1> " + std::to_string(rvWatched_) + "/" + std::to_string(needed));
}

// A passing look: the next UpdateState replaces it with whatever the state calls for.
void PerkButton::OnFailedPay() { Play(noCoinsAnim, false, greyCoinsAnim); }

void PerkButton::SetFree(bool value) {
  if (!value) {
    Reset();
    return;
  }
  // UpdateState only shows or hides this text and never rewrites it, so "Free" survives refreshes;
  // Reset writes the price again.
  if (engine::Text* t = costText.Get()) t->SetText("Free");
  SetPurchaseActive(false, false);
  Play(payWithRV_ ? normalRVAnim : normalCoinsAnim);
  if (perk) perk->SetFreeUse(true);
}

// No faction counts as not the player's turn.
void PerkButton::SetTurn(Faction* const& faction) {
  playerTurn_ = faction && faction->IsPlayer();
  UpdateState();
}

// The move ends the time for perks at once, without waiting for the turn to change.
void PerkButton::OnPlayerMove() {
  playerTurn_ = false;
  UpdateState();
}

void PerkButton::OnEndLevel() {
  if (perk) perk->Deactivate();
  playerTurn_ = false;
  UpdateState();
}

// Works out whether the others must wait. If that changes, the shared request refreshes every
// registered button, this one included; if not, only this button needs a refresh. Turning on a
// targeted perk sets mustWait and puts the other buttons in their waiting looks; a second notice
// with the same value refreshes just this one.
void PerkButton::OnPerkStateChange(const bool& value) {
  PerkButtons& shared = GetWorld().Get<PerkButtons>();
  const bool wait = value && perk && perk->MustComplete();
  if (wait == shared.mustWait) {
    UpdateState();
    return;
  }
  shared.mustWait = wait;
  shared.requestUpdate.Raise();
}

// Off the player's turn no look depends on the balance, and SetTurn refreshes when the turn comes
// back.
void PerkButton::OnCurrencyAmountChange(const float&) {
  if (playerTurn_) UpdateState();
}

void PerkButton::OnEnable() {
  if (!button) button = engine::Handle<engine::Button>(GetObject().GetComponent<engine::Button>());
  if (engine::Button* b = button.Get(); b && clickListener_ < 0)
    clickListener_ = b->onClick.AddListener([this] { OnClick(); });
  // registeredPerk_ guards against registering twice and remembers which perk was joined, since
  // the public perk field may change before OnDisable. The event fields aren't remembered, so they
  // must stay the same while the button is enabled.
  if (registeredPerk_ || !perk) return;
  registeredPerk_ = perk;
  perk->OnActiveStateChange().Register<&PerkButton::OnPerkStateChange>(this);
  perk->OnUsesChange().Register<&PerkButton::UpdateState>(this);
  if (levelEndEvent) levelEndEvent->Register<&PerkButton::OnEndLevel>(this);
  if (onPlayerMoveEvent) onPlayerMoveEvent->Register<&PerkButton::OnPlayerMove>(this);
  if (turnChangeEvent) turnChangeEvent->Register<&PerkButton::SetTurn>(this);
  GetWorld().Get<PerkButtons>().requestUpdate.Register<&PerkButton::UpdateState>(this);
  if (onEnergyChange) onEnergyChange->Register<&PerkButton::UpdateState>(this);
  // Only a price in currency makes the look depend on the balance, so a video perk doesn't listen.
  if (!perk->useRV.Value() && perk->currency) {
    perk->currency->AmountChangedEvent().Register<&PerkButton::OnCurrencyAmountChange>(this);
    registeredCurrency_ = perk->currency;
  }
}

void PerkButton::OnDisable() {
  if (engine::Button* b = button.Get(); b && clickListener_ >= 0) b->onClick.RemoveListener(clickListener_);
  clickListener_ = -1;
  Perk* p = registeredPerk_;
  if (!p) return;
  registeredPerk_ = nullptr;
  p->OnActiveStateChange().Unregister<&PerkButton::OnPerkStateChange>(this);
  p->OnUsesChange().Unregister<&PerkButton::UpdateState>(this);
  if (levelEndEvent) levelEndEvent->Unregister<&PerkButton::OnEndLevel>(this);
  if (onPlayerMoveEvent) onPlayerMoveEvent->Unregister<&PerkButton::OnPlayerMove>(this);
  if (turnChangeEvent) turnChangeEvent->Unregister<&PerkButton::SetTurn>(this);
  // Find may give null, and then there is no channel left to leave.
  if (auto* shared = GetWorld().Find<PerkButtons>()) shared->requestUpdate.Unregister<&PerkButton::UpdateState>(this);
  if (onEnergyChange) onEnergyChange->Unregister<&PerkButton::UpdateState>(this);
  if (registeredCurrency_) {
    static_cast<Vorlund::VL_Currency*>(registeredCurrency_)
        ->AmountChangedEvent()
        .Unregister<&PerkButton::OnCurrencyAmountChange>(this);
    registeredCurrency_ = nullptr;
  }
}

}  // namespace game
