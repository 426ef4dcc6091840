#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"
#include "framework/ui/VL_UISettings.h"

namespace engine {
class Text;
}

namespace Vorlund {

// Shows the level number after its label text when a level is loaded, and empties the label when
// gameplay ends if asked to. The text and the hiding come from the interface settings when set.
class VL_LevelLabel : public engine::Component {
 public:
  VL_UISettings* settings = nullptr;
  std::string labelText = "关卡";
  VL_BoolReference hideOnLevelEnd;
  engine::Handle<engine::Text> label;
  engine::Variable<int>* currentLevel = nullptr;
  engine::VoidEventChannel* onLevelLoadedEvent = nullptr;
  engine::VoidEventChannel* onGameplayEndEvent = nullptr;

  static void Reflect(engine::ClassBuilder<VL_LevelLabel>& c);

  const std::string& LabelText() const { return settings ? settings->levelLabelText : labelText; }
  bool HideOnLevelEnd() const { return settings ? settings->hideLevelLabelOnEndScreen : hideOnLevelEnd.Value(); }
  void ShowLabel();
  void HideLabel();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The label's text for a level number.
  virtual std::string Compose(int level) const { return LabelText() + " " + std::to_string(level); }

 private:
  engine::VoidEventChannel* loadedRegistered_ = nullptr;
  engine::VoidEventChannel* endRegistered_ = nullptr;
};

}  // namespace Vorlund
