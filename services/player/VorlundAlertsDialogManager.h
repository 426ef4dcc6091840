#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace services {

// Players from some acquisition campaigns get extra rules. Three seconds after start-up the
// manager reads the campaign keys the app's native side wrote (never writing them): a "reward"
// user gets the no-internet alert, one of four authored sets of ad and reward values, and either
// the "level50" flag or, on a playtime campaign, the idle-user alert. One per game, kept across
// scene loads.
class VorlundAlertsDialogManager : public engine::Component {
 public:
  static constexpr const char* kUserTypeKey = "ZKA_userType";
  static constexpr const char* kRequirementKey = "ZKA_requirement";
  static constexpr const char* kOverrideValuesKey = "ZKA_overrideValues";

  bool debugForceToShow = false;  // act as a "reward" user of the "level50" campaign with "override1"
  engine::Variable<bool>* canCheckNoInternetConnection = nullptr;
  engine::Variable<bool>* canCheckIdleUser = nullptr;
  engine::Variable<bool>* isLevel50User = nullptr;
  engine::Variable<std::string>* ZKA_override1 = nullptr;
  engine::Variable<std::string>* ZKA_override2 = nullptr;
  engine::Variable<std::string>* ZKA_override3 = nullptr;
  engine::Variable<std::string>* ZKA_override4 = nullptr;
  engine::Variable<int>* RC_firstAd = nullptr;
  engine::Variable<float>* RC_intervalAds = nullptr;
  engine::Variable<int>* RC_multiplyLVL = nullptr;
  engine::Variable<float>* RC_rewardKill = nullptr;
  engine::Variable<float>* RC_rewardbase = nullptr;

  static void Reflect(engine::ClassBuilder<VorlundAlertsDialogManager>& c);

  void CheckUserChannelAquisition();
  void OverrideValuesForZKAUsers(const std::string& overrideKey);
  void ApplyOverrideValues(const std::string& overrideValues);
  static bool IsPlaytime(const std::string& campaing);
  std::string UserSource() const { return "organic"; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool duplicate_ = false;
};

// The world's one manager (what the game calls its static instance).
struct VorlundAlertsState : engine::System {
  explicit VorlundAlertsState(engine::World& world) : System(world) {}
  engine::Handle<VorlundAlertsDialogManager> instance;
};

}  // namespace services
