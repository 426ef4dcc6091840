#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"
#include "engine/routines/Routine.h"
#include "game/board/CollectiblePiece.h"
#include "game/hud/UIRenderZone.h"
#include "game/meta/ItemOwnedEvent.h"
#include "game/meta/Reward.h"
#include "game/meta/UIPanelBase.h"

namespace engine {
class Button;
class Camera;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine
namespace Vorlund {
class VL_Currency;
class VL_PoolObject;
class VL_Sequence;
}  // namespace Vorlund

namespace game {

class UIBestReward;
class UISkeletonAnimator;
class UIShowReward;

// The most keys a player holds; that many open the chest panel.
constexpr int kKeysForChests = 3;

// A key lying on a board cell. A soldier reaching it picks it up, unless the player already
// holds three; the key then flies to the key counter and announces the new count.
class KeyCollectible : public CollectiblePiece {
 public:
  engine::Variable<bool>* chestsInUse = nullptr;
  Vorlund::VL_Currency* keyCurrency = nullptr;
  engine::EventChannel<int>* showPanelEvent = nullptr;
  Vorlund::VL_PoolObject* pickupFx = nullptr;
  float travelDuration = 0.6f;

  static void Reflect(engine::ClassBuilder<KeyCollectible>& c);

 protected:
  void Awake() override;
  void OnCollect() override;

 private:
  engine::Routine Fly();
};

// From chest openedChests on, the best prize is placed with probability chance.
struct ChanceIncrement {
  float chance = 0;
  int openedChests = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("chance", &ChanceIncrement::chance).Field("openedChests", &ChanceIncrement::openedChests);
  }
};

// The prizes of the chest panel: the ordinary rewards in a fresh random order with the best
// prize at one place, more likely the more chests are opened.
class ChestRewards : public engine::Asset {
 public:
  std::vector<ChanceIncrement> chances;  // ascending openedChests
  Reward bestPrize;
  Reward bestPrizeBackup;  // when the best prize has nothing left to give
  std::vector<Reward> baseRewards;
  engine::VoidEventChannel* gaResourceEvent = nullptr;
  engine::Variable<std::string>* gaResourceId = nullptr;

  static void Reflect(engine::ClassBuilder<ChestRewards>& c);

  // One reward per chest: every base reward once and the best prize (or its backup) once.
  void GenerateNewSequence();
  void OnCollect(int index);
  // Percentages separated by commas ("5,20,40") for the chance steps in order.
  void SetChancesFromRemoteConfigs(const std::string& text);

  const std::vector<Reward*>& RewardSequence() const { return rewardSequence_; }
  // The place of the best prize (or its backup) in the current sequence; -1 before one is made.
  int BestPrizePlace() const { return bestPlace_; }

 private:
  std::vector<Reward*> rewardSequence_;
  int bestPlace_ = -1;
};

// What the chest panel opens with.
struct OpenChest : OpenPanelData {
  std::vector<Reward*> rewards;
  std::function<void(int)> onCollect;
};

class KeyChestPanelAdapter;

// The world's current chest adapter, the flying keys' target.
class KeyChestPanels : public engine::System {
 public:
  explicit KeyChestPanels(engine::World& world) : System(world) {}
  engine::Handle<KeyChestPanelAdapter> current;
};

// Opens the chest panel when asked and three keys are held; the key counter it holds is where
// picked-up keys fly to.
class KeyChestPanelAdapter : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> panel;
  Vorlund::VL_Currency* keyCurrency = nullptr;
  ChestRewards* chests = nullptr;
  OpenPanelDataEvent* openEvent = nullptr;
  engine::VoidEventChannel* checkEvent = nullptr;

  static void Reflect(engine::ClassBuilder<KeyChestPanelAdapter>& c);

  // Where a key at piecePos flies to: the world point under the key counter, at the key's own
  // depth from the camera; the origin without an adapter.
  static glm::vec3 GetTargetTravelPoint(engine::World& world, glm::vec3 piecePos);
  void CheckKeyValue();
  void OpenChestPanel();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::Camera> cam_;
  bool registered_ = false;
};

// One of the nine chests.
class UIButtonChest : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Object> closedObject;  // the chest's lid, hidden once opened
  engine::Handle<UISkeletonAnimator> skeletonAnimation;  // "Open" shakes it and lifts the lid
  engine::Handle<engine::Object> panelRewardItem;
  engine::Handle<engine::Object> panelReward;
  engine::Handle<engine::Text> textValue;
  engine::Handle<engine::Text> itemName;
  engine::Handle<engine::Image> icon;
  float cameraHeight = 0;
  float cameraDistance = 0;
  UIRenderZoneDataEvent* renderRequest = nullptr;  // the item won stands in the chest
  engine::Handle<engine::RectTransform> previewRect;  // where; the item panel when not set
  engine::VoidEventChannel* renderClose = nullptr;

  static void Reflect(engine::ClassBuilder<UIButtonChest>& c);

  void Show(std::function<void(UIButtonChest*)> onClick);
  void Click();
  // Opens the chest on its prize; an item stands in the chest's render zone at once, or once
  // ShowModel is called when withModel is false (a larger view of it is on top meanwhile).
  void ShowReward(const Reward& reward, bool withModel = true);
  void ShowModel();
  static bool IsRewardItem(const Reward& reward);
  static GalleryItem* GetRewardItem(const Reward& reward);

  bool Opened() const { return opened_; }
  bool NoKey() const { return noKey_; }
  void SetNoKey(bool value) { noKey_ = value; }
  bool IsItem() const { return isItem_; }

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine Idle();
  void CloseModel();

  GalleryItem* shownItem_ = nullptr;
  bool modelShown_ = false;
  std::function<void(UIButtonChest*)> onClick_;
  bool opened_ = false;
  bool noKey_ = true;
  bool isItem_ = false;
  engine::RoutineHandle idleAnimation_;
};

// Nine chests and three keys: each chest opened takes a key and shows its prize; after every
// third chest the player may watch a video for three more keys, or leave.
class UIPanelChest : public UIPanelBase {
 public:
  engine::Handle<engine::Object> chestsContent;
  engine::Handle<engine::Object> keysContent;
  engine::Handle<Vorlund::VL_Sequence> showButtons;
  engine::Handle<Vorlund::VL_Sequence> hideButtons;
  engine::Handle<UIShowReward> showReward;
  engine::Handle<UIBestReward> uIBestReward;
  Vorlund::VL_Currency* keysCurrency = nullptr;
  ItemOwnedEvent* itemOwnedEvent = nullptr;
  engine::ResponseList<> onOpen;
  engine::ResponseList<> onClose;
  std::vector<engine::Handle<UIButtonChest>> chests;
  std::vector<engine::Handle<engine::Object>> keys;  // one icon per key

  static constexpr int kChests = 9;

  static void Reflect(engine::ClassBuilder<UIPanelChest>& c);

  void Open(const OpenPanelData& data) override;
  void OnClose() override;
  // The video for more keys was watched.
  void ReceiveRV(const std::string& id);

  int AmountOpened() const { return amountOpened_; }
  int KeysUsed() const { return keysUsed_; }

 private:
  void OnChestClicked(UIButtonChest* chest);
  void Reveal(UIButtonChest* chest, int index);
  void CloseCheck();
  void ShowKeys();

  std::vector<Reward*> rewards_;
  std::function<void(int)> onCollect_;
  int amountOpened_ = 0;
  int keysUsed_ = 0;
};

// The key counter of a level: shows how many keys are held for a few seconds after each change.
class UIGameKeysCollected : public engine::Component {
 public:
  float timeShowed = 3;
  engine::Handle<engine::Object> panelAnimation;  // the panel that pops in and out
  std::vector<engine::Handle<engine::Object>> keys;  // one icon per key slot, in order
  engine::EventChannel<int>* updateKeyCollected = nullptr;
  engine::VoidEventChannel* showGameKeysCollected = nullptr;
  engine::VoidEventChannel* hideGamesKeysCollected = nullptr;

  static void Reflect(engine::ClassBuilder<UIGameKeysCollected>& c);

  void UpdateKeyCollected(const int& keys);
  void Show();
  void Hide();

  int AmountKeys() const { return amountKeys_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine HideLater();

  int amountKeys_ = 0;
  engine::RoutineHandle hideTime_;
  bool registered_ = false;
};

}  // namespace game
