#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"
#include "engine/routines/Routine.h"
#include "framework/events/VL_ValueReference.h"
#include "game/hud/UIRenderZone.h"
#include "game/meta/DailyRewards.h"
#include "game/meta/UIPanelBase.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class UIShowReward;
class UISkeletonAnimator;

// Opens the reward view for a reward: at a position, closing by itself after seconds.
using GetRewardCallback = std::function<void(glm::vec3, const Reward&, float)>;

// One of days 1 to 6: locked, collectable, or collected, each a look of its skeleton ("Locked",
// "Unlocked" looping, "Opened"); a click on a collectable day plays "Claim" and collects it.
class UIDailyRewardButton : public engine::Component {
 public:
  enum class ButtonState { Locked = 0, Unlocked = 1, Opened = 2 };

  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Text> amountText;  // what the day gives
  engine::Handle<engine::Image> image;      // tinted by the state
  engine::Handle<engine::Object> openedMark;
  engine::Handle<UISkeletonAnimator> skeletonAnimation;
  engine::Handle<engine::Button> button;
  engine::ResponseList<> onCollectEvent;
  float claimRewardDelay = 0.65f;  // seconds into "Claim" when the reward view opens
  glm::vec4 lockedColor{0.35f, 0.38f, 0.45f, 1};
  glm::vec4 unlockedColor{1.0f, 0.78f, 0.2f, 1};
  glm::vec4 openedColor{0.24f, 0.55f, 0.35f, 1};
  int index = 0;

  static void Reflect(engine::ClassBuilder<UIDailyRewardButton>& c);

  void Show(const std::string& title, bool unlocked, bool opened, Reward* reward, GetRewardCallback getReward,
            float delay = 0);
  void Click();

  ButtonState State() const { return state_; }
  std::function<void(int)> onCollectReward;

 protected:
  void Start() override;

 private:
  void Look();
  void PlayLook();

  ButtonState state_ = ButtonState::Locked;
  Reward* reward_ = nullptr;
  GetRewardCallback getReward_;
};

// The seventh day, the large one: its progress through the week, then its button; the skin it
// gives stands in its render zone.
class UIDailyRewardDay7 : public engine::Component {
 public:
  engine::Handle<engine::Image> buttonImage;
  std::string lockedSprite;
  std::string unlockedSprite;
  glm::vec4 lockedColor{0.35f, 0.38f, 0.45f, 1};
  glm::vec4 unlockedColor{1.0f, 0.78f, 0.2f, 1};
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Object> rewardObject;
  engine::Handle<engine::Object> progressObject;
  engine::Handle<engine::Image> fillProgress;
  engine::Handle<engine::Text> amountText;
  UIRenderZoneDataEvent* requestRenderZoneOpen = nullptr;
  engine::VoidEventChannel* requestRenderZoneClose = nullptr;
  int index = 6;

  static void Reflect(engine::ClassBuilder<UIDailyRewardDay7>& c);

  void Init(const DailyRewardItemData& data, GetRewardCallback getReward, int day);
  // What the render zone shows for a reward: its item standing still, or nothing.
  static UIRenderZoneData PreviewOf(const Reward* reward);
  void Click();

  std::function<void(int)> onCollectReward;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  Reward* reward_ = nullptr;
  GetRewardCallback getReward_;
};

// The week of daily rewards: six day buttons, the seventh day, and a line saying when the next
// reward comes (or that network time is awaited).
class UIPanelDailyReward : public UIPanelBase {
 public:
  engine::Handle<engine::Object> rewardsContent;
  engine::Handle<UIDailyRewardDay7> dailyRewardDay7;
  engine::Handle<UIShowReward> uIShowReward;
  engine::Handle<engine::Text> statusText;
  std::vector<engine::Handle<UIDailyRewardButton>> rewardButtons;

  static void Reflect(engine::ClassBuilder<UIPanelDailyReward>& c);

  void Open(const OpenPanelData& data) override;
};

// Checks the daily reward when told to and opens its panel at the next level start once the
// reward is due, from startFromLevel on.
class DailyRewardAdapter : public engine::Component {
 public:
  engine::Variable<bool>* inUse = nullptr;
  Vorlund::VL_IntReference startFromLevel;
  engine::Variable<int>* currentLevel = nullptr;
  DailyRewards* dailyRewards = nullptr;
  engine::VoidEventChannel* checkEvent = nullptr;
  engine::VoidEventChannel* levelStartEvent = nullptr;
  OpenPanelDataEvent* openPanelEvent = nullptr;
  bool pendingOpen = false;

  static void Reflect(engine::ClassBuilder<DailyRewardAdapter>& c);

  void Check();
  void TryOpenPanel();
  void OpenPanel();
  void SetPending() { pendingOpen = true; }
  // A check is waiting for network time.
  bool Checking() const { return checking_.IsRunning(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine OpenWhenFree();

  engine::RoutineHandle checking_;
  engine::RoutineHandle opening_;
  bool registered_ = false;
};

}  // namespace game
