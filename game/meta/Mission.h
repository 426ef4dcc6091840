#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/meta/Reward.h"

namespace game {

class MissionObject;

// Behaviour of one kind of mission that the plain counter lacks (a target to reach, a title
// that names it). One options asset is shared by every copy of its mission template.
class MissionOptions : public engine::Asset {
 public:
  static void Reflect(engine::ClassBuilder<MissionOptions>& c);

  virtual void Init(int /*variant*/) {}
  virtual std::string GetTitle(const std::string& baseTitle, int /*variant*/) { return baseTitle; }
  virtual bool CheckAdvanceCondition(int /*variant*/) { return true; }
  virtual std::string Save() { return ""; }
  virtual void Load(const std::string& /*s*/) {}
};

// "Reach level N": counts only once the current level is at or past a target set when the
// mission is given, a few levels ahead by difficulty.
class ReachLevelOptions : public MissionOptions {
 public:
  engine::Variable<int>* currentLevel = nullptr;
  std::vector<int> levelIncrementsPerVariant;
  int targetLevel = 0;

  static void Reflect(engine::ClassBuilder<ReachLevelOptions>& c);

  void Init(int variant) override;
  std::string GetTitle(const std::string& baseTitle, int variant) override;
  bool CheckAdvanceCondition(int variant) override;
  std::string Save() override;
  void Load(const std::string& s) override;

 private:
  int CurrentLevel() const { return currentLevel ? currentLevel->Value() : 0; }
};

// A counter of something that happens in play: every raise of its trigger advances it, and
// once the requirement of its difficulty variant is reached its reward can be collected.
// Copies are made from a template (MissionObject) and registered with one variant; a copy
// listens on its triggers while it is registered, so it must stay at one address.
class Mission {
 public:
  std::string title;
  // Each raise advances by 1; any channel will do, whatever it carries (a key's arrival
  // announces the count of keys held, a win nothing).
  engine::AnyEventChannel* advanceTrigger = nullptr;
  engine::EventChannel<float>* advanceTriggerWithValue = nullptr;  // each raise advances by the payload
  engine::Variable<int>* advanceAmountInt = nullptr;  // when set, every advance adds its value instead
  MissionOptions* options = nullptr;
  bool integerValues = false;
  bool autoCollectRewards = false;
  std::vector<RewardWithRequirement> variants;  // 0 easy, 1 medium, 2 hard
  float required = 0;
  float achieved = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("title", &Mission::title)
        .Field("advanceTrigger", &Mission::advanceTrigger)
        .Field("advanceTriggerWithValue", &Mission::advanceTriggerWithValue)
        .Field("advanceAmountInt", &Mission::advanceAmountInt)
        .Field("options", &Mission::options)
        .Field("integerValues", &Mission::integerValues)
        .Field("autoCollectRewards", &Mission::autoCollectRewards)
        .Field("variants", &Mission::variants);
  }

  Mission() = default;
  // A copy takes the authored fields only: it starts unregistered.
  Mission(const Mission& other) { CopyAuthored(other); }
  Mission& operator=(const Mission& other);
  ~Mission() { Unregister(); }

  std::string Title() const { return options ? options->GetTitle(title, ActiveVariantIndex) : title; }
  float Progress() const;
  float Required() const { return required; }
  float Achieved() const { return achieved; }
  bool Completed() const { return Active && required == achieved; }
  // The active variant's requirement and reward; an empty one when not active.
  const RewardWithRequirement& Reward() const;

  void Register(int variant);
  void Unregister();
  void Advance() { Advance(1.0f); }
  void Advance(float amount);
  void CollectReward() { CollectReward(nullptr); }
  void CollectReward(const ItemOwnedCallback& onItemOwned);

  // Called after every advance that counted (the manager stores the progress with it).
  std::function<void()> onAdvanced;

  MissionObject* ReferenceObject = nullptr;
  bool Active = false;
  int ActiveVariantIndex = -1;
  bool Collected = false;

 private:
  void CopyAuthored(const Mission& other);
  void OnTriggerWithValue(const float& amount) { Advance(amount); }
};

// The asset a mission template is authored in.
class MissionObject : public engine::Asset {
 public:
  Mission mission;

  static void Reflect(engine::ClassBuilder<MissionObject>& c);

  // A fresh copy of the template (not registered), remembering this asset.
  std::unique_ptr<Mission> GetMissionInstance();
};

// The mission templates; a mission is known in the store by its place in this list.
class MissionPack : public engine::Asset {
 public:
  std::vector<MissionObject*> missions;

  static void Reflect(engine::ClassBuilder<MissionPack>& c);
};

}  // namespace game
