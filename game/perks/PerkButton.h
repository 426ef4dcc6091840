#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Button;
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine
namespace Vorlund {
class VL_CurrencyTransactionEvent;
}
namespace services {
class VL_RVButton;
}

namespace game {

class EnergyLevelStarter;
class Faction;
class PayButton;
class Perk;

// What all perk buttons of a world share: whether a perk that must complete is running, and the
// request that makes every button refresh.
class PerkButtons : public engine::System {
 public:
  using System::System;
  bool mustWait = false;
  engine::VoidEventChannel requestUpdate;
};

// A perk's button in the level's interface: it shows whether the perk is locked (and the level
// that unlocks it), the owned uses or the price, takes payment through its pay button and
// activates the perk. Perks are used on the player's turn, before the move, while no perk that
// must complete runs.
class PerkButton : public engine::Component {
 public:
  Perk* perk = nullptr;
  EnergyLevelStarter* levelStarter = nullptr;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> icon;
  engine::Handle<engine::Text> lockText;
  engine::Handle<engine::Text> costText;
  engine::Handle<engine::Text> countText;
  engine::Variable<int>* levelIndex = nullptr;
  engine::VoidEventChannel* levelEndEvent = nullptr;
  engine::EventChannel<int>* onPlayerMoveEvent = nullptr;
  engine::EventChannel<Faction*>* turnChangeEvent = nullptr;
  Vorlund::VL_CurrencyTransactionEvent* onEnergyChange = nullptr;
  engine::Handle<engine::SkeletonAnimation> skeleton;
  engine::Handle<engine::Image> background;  // tinted by the look when there is no skeleton art
  engine::Handle<PayButton> payButton;
  engine::Handle<services::VL_RVButton> rvButton;
  std::string lockedAnim = "locked", lockedtryAnim = "lockedtry", normalCountAnim = "normalCount",
              normalCoinsAnim = "normalCoins", normalRVAnim = "normalRV", activeAnim = "active",
              greyCoinsAnim = "greyCoins", waitCountAnim = "waitCount", waitCoinsAnim = "waitCoins",
              waitRVAnim = "waitRV", unlockCountAnim = "unlockCount", unlockCoinsAnim = "unlockCoins",
              unlockRVAnim = "unlockRV", buyCountAnim = "buyCount", buyCoinsAnim = "buyCoins", buyRVAnim = "buyRV",
              noCoinsAnim = "noCoins";

  static void Reflect(engine::ClassBuilder<PerkButton>& c);

  Perk* GetPerk() const { return perk; }
  bool PlayerTurn() const { return playerTurn_; }
  bool LevelRequirement() const { return levelRequirement_; }
  // The look shown now (the last animation set), and the one queued after it.
  const std::string& Look() const { return look_; }
  const std::string& QueuedLook() const { return queued_; }

  void Reset();
  void UpdateState();
  void SetFree(bool value);
  void ActivatePerk();
  void OnClick();
  void OnRVComplete();
  void OnFailedPay();
  void SetTurn(Faction* const& faction);
  void OnPlayerMove();
  void OnEndLevel();
  void OnPerkStateChange(const bool& value);
  void OnCurrencyAmountChange(const float& amount);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play(const std::string& anim, bool loop = false, const std::string& then = {});
  void ShowUnlockLook();
  void ShowReadyPriceLook();
  bool OwnsUses() const;
  bool CanAfford() const;
  void EnablePurchase(bool on);
  static void SetActive(engine::Component* c, bool on);
  void SetPurchaseActive(bool pay, bool rv);

  bool levelRequirement_ = false;
  bool playerTurn_ = false;
  bool payWithRV_ = false;
  int rvWatched_ = 0;
  std::string look_;
  std::string queued_;
  int clickListener_ = -1;
  Perk* registeredPerk_ = nullptr;
  void* registeredCurrency_ = nullptr;
};

}  // namespace game
