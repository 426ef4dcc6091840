#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routines/Routine.h"
#include "framework/events/VL_ValueReference.h"
#include "game/meta/DailyAchievementData.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine
namespace Vorlund {
class VL_Currency;
}  // namespace Vorlund
namespace services {
class AttributionDataEvent;
}

namespace game {

class AchievementManager;
class Mission;

// The missions button of the idle screen: opens the missions panel with data built from the
// manager, forwards the panel's buttons to the manager, marks the button while a reward waits,
// and counts down to the next refresh on network time. Without a network answer the button
// stays non-interactive, its label says it waits, and network time is asked again later.
class AchievementPanelAdapter : public engine::Component {
 public:
  static constexpr const char* firstTimeKey = "FirstTimeOpenAchievement";
  static constexpr float kRetryFirstSeconds = 15;
  static constexpr float kRetryMaxSeconds = 600;

  engine::Variable<bool>* inUse = nullptr;
  Vorlund::VL_IntReference startFromLevel{1};
  engine::Variable<int>* currentLevel = nullptr;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Object> alert;
  engine::Handle<engine::Text> waitingLabel;  // shown while network time has not answered
  std::string waitingText = "waiting for network time";
  AchievementManager* manager = nullptr;
  OpenPanelDataEvent* openEvent = nullptr;
  OpenPanelDataEvent* updateEvent = nullptr;
  Vorlund::VL_Currency* xpCurrency = nullptr;
  std::vector<std::string> variantSprites;
  std::vector<std::string> rewardsSprites;
  services::AttributionDataEvent* attributionDataEvent = nullptr;
  engine::EventChannel<int>* onReplaceMission = nullptr;
  engine::EventChannel<int>* onCollectMissionReward = nullptr;
  engine::EventChannel<int>* onCollectXpReward = nullptr;

  static void Reflect(engine::ClassBuilder<AchievementPanelAdapter>& c);

  void ShowButton();
  void HideButton();
  void OpenPanel();
  void UpdatePanel();
  void CheckAlert();
  OpenDailyAchievement BuildData() const;
  // Experience the mission's reward gives (its first element in xpCurrency).
  int MissionXP(const Mission& mission) const;

  bool CountdownActive() const { return active_; }
  double Time() const { return time_; }
  double RequiredTime() const { return requiredTime_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnReplace(const int& index);
  void OnCollectMission(const int& index);
  void OnCollectXp(const int& index);
  void StartCountdown();
  void StopCountdown();
  engine::Routine Countdown();
  void SetWaiting(bool waiting);

  bool active_ = false;
  double time_ = 0;
  double requiredTime_ = 0;
  bool networkTimed_ = false;
  std::chrono::sys_seconds countdownStart_{};  // network time when the countdown started
  bool registered_ = false;
  bool listening_ = false;
  int clickListener_ = 0;
  engine::RoutineHandle countdown_;
};

}  // namespace game
