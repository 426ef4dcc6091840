#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routines/Routine.h"
#include "framework/events/VL_ValueReference.h"
#include "game/meta/ItemOwnedEvent.h"
#include "game/meta/Mission.h"
#include "game/meta/Reward.h"

namespace Vorlund {
class VL_Currency;
}

namespace game {

struct MissionVariant {
  int variantIndex = 0;
  int quantity = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("variantIndex", &MissionVariant::variantIndex).Field("quantity", &MissionVariant::quantity);
  }
};

// The daily missions: a few missions of each difficulty drawn from a pack, an experience bar of
// rewards at thresholds, and a refresh every hoursResetTime hours of network time that draws a
// new set (avoiding each difficulty's previous one), sets the experience back to 0 and makes
// the bar's rewards collectable again. Refresh moments stay on the grid of the first pick.
// Everything is kept in the settings store; the device clock is never read, so a changed
// clock changes nothing, and without a network answer nothing is picked or refreshed.
class AchievementManager : public engine::Asset {
 public:
  static constexpr const char* missionsKey = "AchievementMissions";
  static constexpr const char* oldMissionsKey = "AchievementOldMissions";
  static constexpr const char* rewardsKey = "AchievementRewards";
  static constexpr const char* timerKey = "AchievementTimer";
  static constexpr const char* optionsKeyPrefix = "MissionOptions";

  MissionPack* pack = nullptr;
  std::vector<MissionVariant> variantAmounts{{0, 2}, {1, 2}, {2, 1}};
  Vorlund::VL_Currency* xp = nullptr;
  std::vector<RewardWithRequirement> rewards;  // the experience bar, in order
  Vorlund::VL_IntReference hoursResetTime{4};
  ItemOwnedEvent* itemOwnedEvent = nullptr;

  static void Reflect(engine::ClassBuilder<AchievementManager>& c);

  using Time = std::chrono::sys_seconds;

  std::optional<Time> NextRefreshTime() const { return nextRefreshTime_; }
  // Every active mission, difficulties in the order they were first made; the place in this
  // list is a mission's global index.
  std::vector<Mission*> Missions() const;
  std::vector<RewardWithRequirement>& Rewards() { return rewards; }
  // A set stands (picked or restored from the store in this run).
  bool HasSet() const { return haveSet_; }
  // The load routine is waiting for network time.
  bool Loading() const;

  void PickNewMissions();
  void ReplaceMission(int index);
  void ReplaceMission(int variant, int index);
  void CollectMissionReward(int index);
  void CollectXpReward(int index);
  void RefreshMissions();
  bool HasUncollectedMissions() const;
  void Save();
  engine::Routine Load();

  // Handlers without arguments, raised after every change of the set, a collect or a replace.
  engine::VoidEventChannel& DataChanged() { return dataChanged_; }

  // The variant and place within it of a global index; (-1, -1) when there is none.
  std::pair<int, int> GetVariantAndIndex(int index) const;
  int PeriodHours() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct VariantSet {
    int variant = 0;
    std::vector<std::unique_ptr<Mission>> missions;
    std::vector<int> indices;  // pack index of each mission
  };
  struct VariantIndices {
    int variant = 0;
    std::vector<int> indices;
  };

  VariantSet& SetOf(int variant);
  VariantSet* FindSet(int variant);
  const std::vector<int>* OldOf(int variant) const;
  void UnregisterAll();
  int PackSize() const;
  std::unique_ptr<Mission> Instance(int packIndex);
  void Fresh(Time now);
  void Warn(const std::string& text);

  std::vector<VariantSet> missions_;
  std::vector<VariantIndices> oldIndices_;
  std::optional<Time> nextRefreshTime_;
  engine::VoidEventChannel dataChanged_;
  engine::RoutineHandle loading_;
  bool haveSet_ = false;
  bool saveRegistered_ = false;
};

}  // namespace game
