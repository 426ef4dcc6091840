#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace Vorlund {
class VL_ThemeManager;
class VL_ThemeProperty;
}  // namespace Vorlund

namespace game {

// Places the floor of each theme the manager applies under the board, replacing the last one.
class EnvironmentSetter : public engine::Component {
 public:
  Vorlund::VL_ThemeManager* themeManager = nullptr;
  Vorlund::VL_ThemeProperty* floorPrefabProperty = nullptr;  // gives an object template
  Vorlund::VL_ThemeProperty* floorHeightProperty = nullptr;  // gives a float
  engine::Handle<engine::Object> floor;                      // the floor made last

  static void Reflect(engine::ClassBuilder<EnvironmentSetter>& c);

  void OnThemeSet();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vorlund::VL_ThemeManager* subscribed_ = nullptr;
  int listener_ = 0;
};

}  // namespace game
