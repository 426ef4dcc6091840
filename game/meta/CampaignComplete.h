#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Object;
}
namespace Vorlund {
class VL_LevelsSettings;
}

namespace game {

// The first time the last level of the list is won, shows a short "campaign complete" moment
// with the win screen, before play loops back. Remembered under "CampaignComplete".
class CampaignComplete : public engine::Component {
 public:
  static constexpr const char* key = "CampaignComplete";

  Vorlund::VL_LevelsSettings* levelsSettings = nullptr;
  engine::Variable<int>* currentLevel = nullptr;
  engine::VoidEventChannel* onLevelWinEvent = nullptr;
  engine::VoidEventChannel* onWinScreenOpen = nullptr;
  engine::VoidEventChannel* onWinScreenClose = nullptr;
  engine::Handle<engine::Object> panel;
  float showSeconds = 3;  // real time

  static void Reflect(engine::ClassBuilder<CampaignComplete>& c);

  bool Pending() const { return pending_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnWin();
  void OnOpen();
  void Hide();

  bool pending_ = false;
};

}  // namespace game
