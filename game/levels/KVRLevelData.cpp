/*
 * Applies a level's settings as its component comes to life: enabling may hold the turn loop and
 * queue the soldier sheet, starting picks the theme, and the sheet's close event lets the loop go
 * again. Request and answer travel over two separate event channels, and a flag in the key-value
 * store carries "already shown" from one attempt to the next.
 */
#include "game/levels/KVRLevelData.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/themes/VL_ThemeData.h"
#include "framework/themes/VL_ThemeManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/pieces/SoldierSheetData.h"
#include "game/turns/CoreLoopManager.h"

namespace game {

void KVRLevelData::Reflect(engine::ClassBuilder<KVRLevelData>& c) {
  c.Field("levelTitle", &KVRLevelData::levelTitle)
      .Field("levelIcon", &KVRLevelData::levelIcon)
      .Field("sheetData", &KVRLevelData::sheetData)
      .Field("useTutorialSheetsVariable", &KVRLevelData::useTutorialSheetsVariable)
      .Field("sheetRequestEvent", &KVRLevelData::sheetRequestEvent)
      .Field("onSheetCloseEvent", &KVRLevelData::onSheetCloseEvent)
      .Field("sheetDelay", &KVRLevelData::sheetDelay)
      .Field("clm", &KVRLevelData::clm)
      .Field("themeOverride", &KVRLevelData::themeOverride)
      .Field("themeManager", &KVRLevelData::themeManager)
      .Field("hardLevel", &KVRLevelData::hardLevel)
      .Method("ShowTutorialSheet", &KVRLevelData::ShowTutorialSheet)
      .Method("OnSheetClose", &KVRLevelData::OnSheetClose);
}

// For a root named "Level 1-03" the key is "SoldierSheetShown_Level 1-03"; levels whose roots
// share a name would share the flag.
std::string KVRLevelData::SheetShownKey() { return std::string(sheetShownKey) + GetObject().Root()->Name(); }

void KVRLevelData::OnEnable() {
  // A retry of the level does not show its sheet again.
  if (sheetData && sheetData->ShowCondition() && useTutorialSheetsVariable && useTutorialSheetsVariable->Value() &&
      GetWorld().Store().GetInt(SheetShownKey(), 0) == 0) {
    // Held at once and not when the sheet appears, so that the wait of sheetDelay is covered too.
    if (CoreLoopManager* loop = clm.Get()) loop->SetCanStart(false);
    Invoke("ShowTutorialSheet", sheetDelay.Value(), [this] { ShowTutorialSheet(); });
  }
  if (onSheetCloseEvent) {
    // Remembers the channel registered with, so that OnDisable leaves that one even if the public
    // field has changed since.
    registered_ = onSheetCloseEvent;
    registered_->Register<&KVRLevelData::OnSheetClose>(this);
  }
}

void KVRLevelData::OnDisable() {
  if (registered_) registered_->Unregister<&KVRLevelData::OnSheetClose>(this);
  registered_ = nullptr;
}

void KVRLevelData::Start() {
  if (!themeManager) return;
  if (themeOverride)
    themeManager->SetTheme(themeOverride);
  else
    themeManager->SetThemeAuto();
}

void KVRLevelData::ShowTutorialSheet() {
  if (!sheetData || !sheetRequestEvent) return;
  // Set here and not in OnEnable, so the flag means that the sheet was asked for, not merely
  // planned.
  GetWorld().Store().SetInt(SheetShownKey(), 1);
  sheetRequestEvent->Raise(sheetData);
}

void KVRLevelData::OnSheetClose() {
  if (!sheetData) return;
  if (CoreLoopManager* loop = clm.Get()) loop->SetCanStart(true);
}

}  // namespace game
