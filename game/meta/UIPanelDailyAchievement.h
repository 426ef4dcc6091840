#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"
#include "engine/tween/Tween.h"
#include "game/meta/DailyAchievementData.h"
#include "game/meta/UIPanelBase.h"

namespace engine {
class Button;
class Image;
class Object;
class RectTransform;
class Template;
class Text;
}  // namespace engine
namespace Vorlund {
class VL_Sequence;
class VL_UtilityAnimations;
}  // namespace Vorlund

namespace game {

class UIShowReward;

// A row of a spawned list, shown with the data of one item.
class UIItemSpawnBase : public engine::Component {
 public:
  virtual void Show(const ItemSpawBaseData& data) = 0;
  virtual void Hide();
  virtual void UpdateItem(const ItemSpawBaseData& data) = 0;
};

// Makes rows from a template under content, as many as the data needs, and keeps them for the
// next showing. Rows stand one under the other, rowSpacing apart (their own height included).
class UISpawnManagerBase : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> content;
  engine::Template* rowTemplate = nullptr;  // its root carries a UIItemSpawnBase
  float rowSpacing = 0;

  static void Reflect(engine::ClassBuilder<UISpawnManagerBase>& c);

  template <class Data>
  void SpawnItems(const std::vector<Data>& datas) {
    Warm(datas.size());
    for (auto& row : warmed) row->Hide();
    for (size_t i = 0; i < datas.size() && i < warmed.size(); ++i) warmed[i]->Show(datas[i]);
  }
  template <class Data>
  void UpadateItems(const std::vector<Data>& datas) {
    for (size_t i = 0; i < datas.size() && i < warmed.size(); ++i) warmed[i]->UpdateItem(datas[i]);
  }

  std::vector<UIItemSpawnBase*> warmed;

 private:
  void Warm(size_t count);
};

class UITaskSpawnManager : public UISpawnManagerBase {};

enum class DailyTaskState { Progress = 0, Completed = 1, Collected = 2 };

// One mission: title, icon, experience, progress bar, and the button of its state (replace by
// video while in progress, collect once completed, a mark once collected).
class UIDailyTask : public UIItemSpawnBase {
 public:
  engine::Handle<engine::Object> iconProgressState, iconCompletedState;
  engine::Handle<engine::Text> textAmount;
  engine::Handle<engine::Image> taskIcon;
  engine::Handle<engine::Text> titleText, barText;
  engine::Handle<engine::Image> barFill;
  std::string completedText = "completed";
  std::string progressText = "{0}/{1}";
  engine::Handle<engine::Object> buttonProgressState, buttonCompletedState, buttonCollectedState;
  engine::EventChannel<int>* onReplaceMission = nullptr;
  engine::EventChannel<int>* onCollectMissionReward = nullptr;
  engine::Handle<Vorlund::VL_UtilityAnimations> utilityAnimation;
  float fillSpeed = 1;  // fill units per second

  static void Reflect(engine::ClassBuilder<UIDailyTask>& c);

  void Show(const ItemSpawBaseData& data) override;
  void Hide() override;
  void UpdateItem(const ItemSpawBaseData& data) override;
  void OnClickCollect();
  void ReceiveRV(const std::string& id);

  static DailyTaskState StateOf(const DailyTaskData& data);
  int Index() const { return index_; }
  DailyTaskState State() const { return state_; }

 private:
  void Fill(const DailyTaskData& data);
  void Punch();
  engine::TweenHandle animationBar_;
  int index_ = 0;
  DailyTaskState state_ = DailyTaskState::Progress;
};

enum class RewardBarState { Progress = 0, Completed = 1, Collected = 2 };

// A reward marker on the experience bar, at its threshold.
class UIRewardBarItem : public engine::Component {
 public:
  bool final = false;
  engine::Handle<engine::Image> fill, icon;
  engine::Handle<engine::Text> textAmount;
  engine::Handle<engine::Object> progressState, completedState, collectedState, glow;
  engine::Handle<engine::Button> collectButton;  // in the completed state's object

  static void Reflect(engine::ClassBuilder<UIRewardBarItem>& c);

  void Show(float barWidth, int index, int amountMaxCollect, int amountToCollect, const std::string& iconPath,
            bool collected, std::function<void(int)> clickCollect, float showDelay);
  void FillFromBar(float fraction);
  void SetState(RewardBarState state);
  void ClickCollect();

  RewardBarState State() const { return state_; }
  int AmountToCollect() const { return amountToCollect_; }
  bool Collected() const { return collected_; }
  float FillValue() const;

 protected:
  void Start() override;

 private:
  float Width() const;
  bool collected_ = false;
  float barWidth_ = 0, startFill_ = 0, finalFill_ = 0;
  int amountToCollect_ = 0, amountMaxCollect_ = 0, index_ = 0;
  float finalValue_ = 0;  // the final marker's fill: the bar's own
  std::function<void(int)> clickCollect_;
  RewardBarState state_ = RewardBarState::Progress;
  int clickListener_ = 0;
};

// Shows a bar reward being claimed, then has it collected through onCollectXpReward.
class UIBackReward : public engine::Component {
 public:
  engine::Handle<engine::Object> glow;
  engine::Handle<Vorlund::VL_Sequence> sequenceReward;  // its steps call StartReward and GetReward
  engine::Handle<UIShowReward> showReward;  // tells what the claim gave
  engine::EventChannel<int>* onCollectXpReward = nullptr;
  float claimSeconds = 0.65f;

  static void Reflect(engine::ClassBuilder<UIBackReward>& c);

  void Show(Reward* reward, int index);
  void StartReward();
  void GetReward();
  void Close();

 private:
  Reward* reward_ = nullptr;
  int index_ = 0;
};

// The experience bar: fills to the current experience and shows each reward at its threshold.
class UIRewardBar : public engine::Component {
 public:
  float speedAnimFill = 0.5f;
  float delayToFill = 0.2f;
  float delayToStart = 0.7f;
  float delayBetweenShowRewards = 0.3f;
  engine::ResponseList<> onCollectReward;
  engine::Handle<engine::RectTransform> content;
  engine::Handle<engine::Image> fill;
  engine::Template* rewardTemplate = nullptr;
  engine::Template* finalRewardTemplate = nullptr;
  engine::Handle<UIBackReward> uIBackReward;

  static void Reflect(engine::ClassBuilder<UIRewardBar>& c);

  void InitBar(int currentXP, int maxXP, const std::vector<BarRewardItemData>& datas);
  void UpdateBar(int currentXP, int maxXP);
  void CompletionCheck(int currentXP);
  void Collect(int index);

  const std::vector<UIRewardBarItem*>& Markers() const { return warmed_; }
  UIRewardBarItem* FinalMarker() const { return finalReward_; }

 private:
  void Animate(int currentXP, int maxXP, float delay);
  void Layout(int maxXP);
  void FillMarkers();
  float BarWidth() const;
  UIRewardBarItem* Make(engine::Template* from);

  engine::TweenHandle barAnim_;
  std::vector<UIRewardBarItem*> warmed_;
  UIRewardBarItem* finalReward_ = nullptr;
  std::vector<BarRewardItemData> barRewardItemDatas_;
};

// The daily tasks: the mission rows above the experience bar, and the time to the next set.
// The countdown counts from the network time the data carries, never from the device's clock;
// data without it shows waitingText instead.
class UIPanelDailyAchievement : public UIPanelBase {
 public:
  engine::Handle<engine::Text> textTitle, textTimer;
  engine::Handle<UIRewardBar> uIRewardBar;
  engine::Handle<UITaskSpawnManager> uITaskSpawn;
  std::string title = "Daily Tasks";
  std::string timer = "new task in: {0}:{1}:{2}";
  std::string waitingText = "waiting for network time";
  OpenPanelDataEvent* updatePanel = nullptr;

  static void Reflect(engine::ClassBuilder<UIPanelDailyAchievement>& c);

  void Open(const OpenPanelData& data) override;
  void OnClose() override;
  void Refresh(const OpenPanelData& data);
  bool Opened() const { return opened_; }
  // The countdown text for a number of seconds left.
  std::string TimerText(double secondsLeft) const;

 protected:
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void Take(const OpenDailyAchievement& data);
  std::chrono::sys_seconds nextTaskDate_{};
  std::optional<std::chrono::sys_time<std::chrono::duration<double>>> now_;
  double nowAt_ = 0;  // the world's running time when now_ was taken
  bool opened_ = false;
  bool listening_ = false;
};

// "{0}/{1}" with the places filled from args.
std::string FormatPlaces(const std::string& pattern, const std::vector<std::string>& args);

}  // namespace game
