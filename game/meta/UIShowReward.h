#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/hud/UIRenderZone.h"
#include "game/meta/Reward.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
namespace Vorlund {
class VL_Sequence;
}

namespace game {

class UISkeletonAnimator;

// What the player just received, popping in: "$" and the amount with the currency's icon, or an
// item's model turning in a render zone (its name beneath; the name alone where no zone is
// wired). Coins also fly to the wallet as value-0 drops (the collect already paid).
class UIShowReward : public engine::Component {
 public:
  engine::Handle<UISkeletonAnimator> panel;  // plays "Start" then "Idle", "Close" on closing
  engine::Handle<engine::Object> panelRewardItem;
  engine::Handle<engine::Object> panelReward;
  engine::Handle<engine::Text> textValue;
  engine::Handle<engine::Text> itemName;
  engine::Handle<engine::Image> icon;
  UIRenderZoneDataEvent* requestRenderZoneOpen = nullptr;  // shows an item's model
  engine::VoidEventChannel* requestRenderZoneClose = nullptr;  // takes it away on closing
  int drops = 7;  // value-0 drops sent to the wallet after a currency pops in
  bool rewardItem = false;
  Reward reward;
  std::function<void()> onClose;

  static void Reflect(engine::ClassBuilder<UIShowReward>& c);

  // The item a reward presents: the first pack that still has a locked item gives that item;
  // else the first Item element; else none.
  static GalleryItem* PreviewItem(const Reward& shown);
  // Where drops start from an object: the middle of its rectangle on screen, or its world
  // position seen by the main camera.
  static glm::vec3 DropPoint(engine::Object& from);
  static bool IsItemReward(const Reward& shown);
  // The reward as it reads once collected: collecting a pack's item owns it, after which the
  // pack would present its next locked one, so the item it gives now is put first in its place.
  static Reward AsGiven(const Reward& shown);

  void Open(const Reward& shown, std::function<void()> closed);
  void Open(glm::vec3 position, const Reward& shown) { Open(position, shown, -1, {}); }
  void Open(glm::vec3 position, const Reward& shown, std::function<void()> closed) {
    Open(position, shown, -1, std::move(closed));
  }
  void Open(glm::vec3 position, const Reward& shown, float closeAfterTime) { Open(position, shown, closeAfterTime, {}); }
  void Open(glm::vec3 position, const Reward& shown, float closeAfterTime, std::function<void()> closed);
  // Where it stands, closing by itself after closeAfterTime seconds (never when below 0).
  void Open(const Reward& shown, float closeAfterTime, std::function<void()> closed);
  // An item view of a model alone: no amount, no drops.
  void Open(const UIRenderZoneData& model, std::function<void()> closed);
  void Close();

  // Called after the pop-in; sends the coins to the wallet.
  void AfterShow();

 private:
  void ShowLayouts();
  void ShowModel(const UIRenderZoneData& model);

  bool open_ = false;
  bool modelShown_ = false;
};

// A large presentation of a won item, with the choice to equip it. The start sequence brings
// the view in and calls ShowReward; Equip and Close play the end sequence, which takes the
// reward view away and ends with OnClose. Without sequences each step follows at once.
class UIBestReward : public engine::Component {
 public:
  engine::Handle<UIShowReward> showReward;
  engine::Handle<Vorlund::VL_Sequence> startSequenceReward;
  engine::Handle<Vorlund::VL_Sequence> endSequenceReward;
  Reward reward;
  GalleryItem* galleryItem = nullptr;
  bool equip = false;
  bool isByReward = false;
  std::function<void()> onClose;

  static void Reflect(engine::ClassBuilder<UIBestReward>& c);

  void Show(const Reward& shown, std::function<void()> closed);
  void Show(GalleryItem* item, std::function<void()> closed);
  void ShowReward();
  void Equip();
  void Close();
  void OnClose();

 private:
  void PlayStart();
  void PlayEnd();
};

}  // namespace game
