#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class Image;
}

namespace game {

// One icon per distinct soldier type of the player's army, in the order the types first appear.
class SoldierIcons : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Image>> iconSlots;
  Vorlund::VL_FloatReference delay;  // seconds from Show until the army is read

  static void Reflect(engine::ClassBuilder<SoldierIcons>& c);

  void Show();
  void FindAllSoldierTypes();
  void Hide();
};

}  // namespace game
