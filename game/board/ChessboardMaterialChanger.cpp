/*
 * Hands the current theme's white, black and border materials to the board whenever the theme
 * manager raises ThemeSet. It listens only between OnEnable and OnDisable, which share the
 * remembered manager and listener id.
 */
#include "game/board/ChessboardMaterialChanger.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/themes/VL_ThemeManager.h"
#include "framework/themes/VL_ThemeProperty.h"
#include "game/board/Chessboard.h"

namespace game {
namespace {

// An unset property gives a null material, which is still passed on to the board.
Material* MaterialOf(const Vorlund::VL_ThemeProperty* property) {
  return property ? property->MaterialReferenceValue() : nullptr;
}

}  // namespace

void ChessboardMaterialChanger::Reflect(engine::ClassBuilder<ChessboardMaterialChanger>& c) {
  c.Field("themeManager", &ChessboardMaterialChanger::themeManager)
      .Field("chessboard", &ChessboardMaterialChanger::chessboard)
      .Field("whiteMaterialProperty", &ChessboardMaterialChanger::whiteMaterialProperty)
      .Field("blackMaterialProperty", &ChessboardMaterialChanger::blackMaterialProperty)
      .Field("borderMaterialProperty", &ChessboardMaterialChanger::borderMaterialProperty)
      .Method("OnThemeSet", &ChessboardMaterialChanger::OnThemeSet);
}

void ChessboardMaterialChanger::OnEnable() {
  if (!themeManager) return;
  // themeManager is a public field and may be reassigned while enabled; the listener id is only
  // meaningful to the manager that issued it.
  subscribed_ = themeManager;
  listener_ = themeManager->ThemeSet.AddListener([this] { OnThemeSet(); });
}

void ChessboardMaterialChanger::OnDisable() {
  if (subscribed_) subscribed_->ThemeSet.RemoveListener(listener_);
  // Clearing this makes a repeated disable do nothing.
  subscribed_ = nullptr;
}

void ChessboardMaterialChanger::OnThemeSet() {
  if (Chessboard* board = chessboard.Get())
    board->ChangeMaterials(MaterialOf(whiteMaterialProperty), MaterialOf(blackMaterialProperty),
                           MaterialOf(borderMaterialProperty));
}

}  // namespace game
