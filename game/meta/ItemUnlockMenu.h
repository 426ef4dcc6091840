#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routines/Routine.h"
#include "framework/events/VL_ValueReference.h"
#include "game/meta/GalleryItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemOwnedEvent;

// After a won level: the next locked item of the pack shows as a silhouette that fills by a
// stored percentage (per level, and more after a video). At 100 % the item is unlocked and the
// screen offers to buy it with coins or claim it with a video. Around the try level it offers
// the try skin for one level instead. Every way out goes on to the next level.
class ItemUnlockMenu : public engine::Component {
 public:
  static constexpr const char* currentUnlockPercentageKey = "CurrentUnlock";
  static constexpr const char* rvPercentageBonusString = "IncreasePercentage";

  GalleryItemsPack* unlockPack = nullptr;
  Vorlund::VL_FloatReference openDelay{0.6f};
  Vorlund::VL_FloatReference animationDuration{1.0f};
  Vorlund::VL_FloatReference unlockPercentagePerLevel{25.0f};
  Vorlund::VL_FloatReference unlockPercentagePerRV{50.0f};
  engine::Handle<engine::Object> panel;
  engine::Handle<engine::Image> silhouette;  // the item in black
  engine::Handle<engine::Image> fill;        // the item in its colours, filled from the bottom
  engine::Handle<engine::Text> percentageText;
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Object> fakeButton;  // the greyed button shown while it fills
  engine::Handle<engine::Object> buyButton;
  engine::Handle<engine::Text> buyText;
  engine::Handle<engine::Object> getWithRVButton;
  engine::Handle<engine::Text> getWithRVText;
  engine::Handle<engine::Object> watchRVIncreasePercentageButton;
  engine::Handle<engine::Text> increasePercentageText;
  engine::Handle<engine::Object> continueButton;
  engine::Handle<engine::Object> tryButton;
  engine::Variable<GalleryItem*>* lastUnlockVariable = nullptr;
  engine::VoidEventChannel* nextLevelRequest = nullptr;
  engine::Variable<int>* skinTryLevel = nullptr;
  engine::Variable<int>* currentLevel = nullptr;
  engine::Variable<GalleryItem*>* trySkin = nullptr;
  engine::Variable<GalleryItem*>* defaultSkin = nullptr;
  ItemOwnedEvent* itemOwnedEvent = nullptr;

  static void Reflect(engine::ClassBuilder<ItemUnlockMenu>& c);

  void Open();
  void Close();
  void PlayUnlockAnimation();
  void BoostUnlock();
  void SetTryScreen();
  void SetBuyScreen();
  void TryItem();
  void RemoveTryItem();
  void BuyItem();
  void OnClaimRvEnd();
  // Leaves without boosting or buying.
  void Continue() { GoToNextLevel(); }

  GalleryItem* Item() const { return item_; }
  bool Unlocked() const { return unlocked_; }
  bool IsOpen() const { return open_; }
  // The percentage on screen.
  float Shown() const { return shown_; }

 protected:
  void Awake() override;

 private:
  engine::Routine Fill(float increment, bool boost);
  void ShowPercentage(float value);
  void GoToNextLevel();
  void ShowOnly(std::initializer_list<engine::Object*> shown);

  GalleryItem* item_ = nullptr;
  bool unlocked_ = false;
  bool open_ = false;
  bool boosted_ = false;
  float shown_ = 0;
};

}  // namespace game
