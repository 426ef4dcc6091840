#pragma once
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "framework/levels/VL_LevelLabel.h"

namespace Vorlund {
class VL_LevelsSettings;
}

namespace game {

// The level label of this game: the label text and number ("Level 3", or the tutorial's own name
// for level 0), followed by the level's title when the level list gives one ("Level 3:
// Patrols"). Besides the loaded-level channel it follows every change of the level number.
class LevelLabel : public Vorlund::VL_LevelLabel {
 public:
  Vorlund::VL_LevelsSettings* levelsSettings = nullptr;  // optional: the titles
  std::string tutorialName = "Tutorial";

  LevelLabel() { labelText = "Level"; }

  static void Reflect(engine::ClassBuilder<LevelLabel>& c);
  void Refresh() { ShowLabel(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  std::string Compose(int level) const override;

 private:
  void OnLevelChanged(const int&) { Refresh(); }
  engine::EventChannel<int>* registered_ = nullptr;
};

}  // namespace game
