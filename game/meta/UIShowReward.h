#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/meta/Reward.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class UISkeletonAnimator;

// What the player just received, popping in: "$" and the amount with the currency's icon, or an
// item by its name. Coins also fly to the wallet as value-0 drops (the collect already paid).
class UIShowReward : public engine::Component {
 public:
  engine::Handle<UISkeletonAnimator> panel;  // plays "Start" then "Idle", "Close" on closing
  engine::Handle<engine::Object> panelRewardItem;
  engine::Handle<engine::Object> panelReward;
  engine::Handle<engine::Text> textValue;
  engine::Handle<engine::Text> itemName;
  engine::Handle<engine::Image> icon;
  bool rewardItem = false;
  Reward reward;
  std::function<void()> onClose;

  static constexpr int kDrops = 7;

  static void Reflect(engine::ClassBuilder<UIShowReward>& c);

  // The item a reward presents: the first pack that still has a locked item gives that item;
  // else the first Item element; else none.
  static GalleryItem* PreviewItem(const Reward& shown);
  static bool IsItemReward(const Reward& shown);

  void Open(const Reward& shown, std::function<void()> closed);
  void Open(glm::vec3 position, const Reward& shown) { Open(position, shown, -1, {}); }
  void Open(glm::vec3 position, const Reward& shown, std::function<void()> closed) {
    Open(position, shown, -1, std::move(closed));
  }
  void Open(glm::vec3 position, const Reward& shown, float closeAfterTime) { Open(position, shown, closeAfterTime, {}); }
  void Open(glm::vec3 position, const Reward& shown, float closeAfterTime, std::function<void()> closed);
  // Where it stands, closing by itself after closeAfterTime seconds (never when below 0).
  void Open(const Reward& shown, float closeAfterTime, std::function<void()> closed);
  void Close();

  // Called after the pop-in; sends the coins to the wallet.
  void AfterShow();

 private:
  bool open_ = false;
};

// A large presentation of a won item, with the choice to equip it.
class UIBestReward : public engine::Component {
 public:
  engine::Handle<UIShowReward> showReward;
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
};

}  // namespace game
