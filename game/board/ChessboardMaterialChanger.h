#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace Vorlund {
class VL_ThemeManager;
class VL_ThemeProperty;
}  // namespace Vorlund

namespace game {

class Chessboard;

// Gives the board's cells and border the materials of each theme the manager applies.
class ChessboardMaterialChanger : public engine::Component {
 public:
  Vorlund::VL_ThemeManager* themeManager = nullptr;
  engine::Handle<game::Chessboard> chessboard;
  Vorlund::VL_ThemeProperty* whiteMaterialProperty = nullptr;
  Vorlund::VL_ThemeProperty* blackMaterialProperty = nullptr;
  Vorlund::VL_ThemeProperty* borderMaterialProperty = nullptr;

  static void Reflect(engine::ClassBuilder<ChessboardMaterialChanger>& c);

  void OnThemeSet();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vorlund::VL_ThemeManager* subscribed_ = nullptr;
  int listener_ = 0;
};

}  // namespace game
