#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Text;
}
namespace Vorlund {
class VL_LevelsSettings;
}

namespace game {

// Shows the level being played on a label ("Level 3", or the tutorial's own name for level 0),
// followed by the level's title when the level list gives one ("Level 3: Patrols"), and follows
// every change of the level number.
class LevelLabel : public engine::Component {
 public:
  engine::Variable<int>* levelIndex = nullptr;
  Vorlund::VL_LevelsSettings* levelsSettings = nullptr;  // optional: the titles
  engine::Handle<engine::Text> label;
  std::string prefix = "Level ";
  std::string tutorialName = "Tutorial";

  static void Reflect(engine::ClassBuilder<LevelLabel>& c);
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelChanged(const int&) { Refresh(); }
  engine::EventChannel<int>* registered_ = nullptr;
};

}  // namespace game
