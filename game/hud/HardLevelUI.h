#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Image;
}
namespace Vorlund {
class VL_LevelsSettings;
}

namespace game {

// A marker shown exactly while the current level is marked hard.
class HardLevelUI : public engine::Component {
 public:
  engine::Handle<engine::Image> image;
  engine::Variable<int>* currentLevelIndex = nullptr;
  Vorlund::VL_LevelsSettings* levelsSettings = nullptr;

  static void Reflect(engine::ClassBuilder<HardLevelUI>& c);

  void SetIcon();
};

}  // namespace game
