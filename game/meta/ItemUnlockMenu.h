#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Instancers.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routines/Routine.h"
#include "framework/events/VL_ValueReference.h"
#include "game/hud/UIRenderZone.h"
#include "game/meta/GalleryItem.h"

namespace engine {
class Material;
class SkeletonAnimation;
class Text;
}  // namespace engine
namespace Vorlund {
class VL_Sequence;
class VL_UtilityAnimations;
}

namespace game {

class ItemOwnedEvent;
class UIBestReward;

// After a won level: the next locked item of the pack shows in the render zone as a dark model
// that fills from the feet up by a stored percentage (per level, and more after a video), drawn
// with the reveal material ("_Mask" the fill, "_HeightRange" the model's height range, its z
// the model's foot in the world). At 100 % the item is unlocked, shows in its own colours, and
// the screen offers to buy it with coins or claim it with a video; an item won so is presented
// by the best-reward view, whose Equip wears it. Around the try level it offers the try skin
// for one level instead. The open and close sequences are authored: the open one calls
// PlayUnlockAnimation (percentage screen) or SetTryScreen and waits for continue, which the
// fill gives on unlocking. Every way out goes on to the next level. Its buttons pop in and out
// (on real time, by their utility animations); the animated title plays the item's category's
// own animation once the item is unlocked or offered to try.
class ItemUnlockMenu : public engine::Component {
 public:
  static constexpr const char* currentUnlockPercentageKey = "CurrentUnlock";
  static constexpr const char* rvPercentageBonusString = "IncreasePercentage";

  GalleryItemsPack* unlockPack = nullptr;
  Vorlund::VL_FloatReference openDelay{0.6f};
  Vorlund::VL_FloatReference animationDuration{1.0f};
  Vorlund::VL_FloatReference unlockPercentagePerLevel{25.0f};
  Vorlund::VL_FloatReference unlockPercentagePerRV{50.0f};
  engine::Material* previewRenderMaterial = nullptr;
  engine::Handle<Vorlund::VL_Sequence> openSequence;
  engine::Handle<Vorlund::VL_Sequence> closeSequence;
  engine::Handle<engine::Object> panel;  // shown and hidden here when no sequences are wired
  engine::Handle<engine::Text> percentageText;
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::SkeletonAnimation> animatedTitle;
  engine::Handle<Vorlund::VL_UtilityAnimations> fakeButton;  // the greyed button shown while it fills
  engine::Handle<engine::Object> buyButton;
  engine::Handle<engine::Text> buyText;
  engine::Handle<Vorlund::VL_UtilityAnimations> getWithRVButton;
  engine::Handle<engine::Text> getWithRVText;
  engine::Handle<engine::Object> watchRVIncreasePercentageButton;
  engine::Handle<engine::Text> increasePercentageText;
  engine::Handle<engine::Object> continueButton;
  engine::Handle<Vorlund::VL_UtilityAnimations> tryButton;
  engine::Variable<GalleryItem*>* lastUnlockVariable = nullptr;
  engine::VoidEventChannel* nextLevelRequest = nullptr;
  UIRenderZoneDataEvent* renderRequest = nullptr;
  engine::VoidEventChannel* renderStopRequest = nullptr;
  engine::Handle<engine::VariableInstancer<bool>> seePercentageScreenVI;
  engine::Handle<engine::VariableInstancer<bool>> showContinueButtonVI;
  engine::Handle<UIBestReward> bestReward;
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
  // The model in the render zone while it fills; null otherwise.
  engine::Object* Preview() const { return preview_.Get(); }

 private:
  engine::Routine Fill(float increment, bool boost);
  void ShowPercentage(float value);
  void PreparePreview();
  void ShowModel();
  void Owned(const char* payment);
  void GoToNextLevel();
  void PlayTitle();
  std::vector<engine::Object*> Buttons() const;
  // Pops in the buttons given and pops out the others that are up.
  void ShowOnly(std::initializer_list<engine::Object*> shown);
  // Takes every button away at once, with no animation (the screen is not up).
  void HideButtons();

  GalleryItem* item_ = nullptr;
  engine::Handle<engine::Object> preview_;
  std::vector<engine::Handle<engine::Object>> up_;  // the buttons popped in
  bool unlocked_ = false;
  bool open_ = false;
  bool boosted_ = false;
  float shown_ = 0;
};

}  // namespace game
